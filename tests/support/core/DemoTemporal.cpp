#include "support/core/DemoTemporal.h"

#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"

#include <QSqlError>
#include <QUuid>
#include <stdexcept>

DemoTemporal::DemoTemporal(qint64 articulos, bool imagenes, bool detallesComprador) {
    if (!mDir.isValid())
        throw std::runtime_error("no temporary folder for the demo");
    // Throws ErrorVerificador when the demo cannot be made: the test fails loudly.
    DemoErp::crear(mDir.path(), {articulos, imagenes, detallesComprador});
}

DemoTemporal::~DemoTemporal() {
    for (const QString& conexion : std::as_const(mConexiones)) {
        QSqlDatabase::database(conexion, false).close();
        QSqlDatabase::removeDatabase(conexion);
    }
    if (mCarpetaPrograma) {
        if (mCarpetaAnterior.isNull())
            qunsetenv("VERIFICADOR_CARPETA");
        else
            qputenv("VERIFICADOR_CARPETA", mCarpetaAnterior);
    }
}

QString DemoTemporal::carpeta() const {
    return mDir.path() + QLatin1Char('/');
}

QString DemoTemporal::rutaErp() const {
    return carpeta() + DemoErp::kArchivoErp;
}

QString DemoTemporal::rutaEstadisticas() const {
    return carpeta() + DemoErp::kArchivoEstadisticas;
}

QSqlDatabase DemoTemporal::erp() {
    return abrir(rutaErp());
}

QSqlDatabase DemoTemporal::estadisticas() {
    return abrir(rutaEstadisticas());
}

void DemoTemporal::usarComoCarpetaPrograma() {
    if (!mCarpetaPrograma) {
        mCarpetaAnterior = qgetenv("VERIFICADOR_CARPETA");
        if (!qEnvironmentVariableIsSet("VERIFICADOR_CARPETA"))
            mCarpetaAnterior = QByteArray();
        mCarpetaPrograma = true;
    }
    qputenv("VERIFICADOR_CARPETA", carpeta().toUtf8());
}

bool DemoTemporal::iniciarPrograma() const {
    FijarLineaComando(DemoErp::lineaComandos(carpeta()));
    QString textoConexion;
    IniciarSistema(textoConexion, 3);
    return gDB().gOpenFlag;
}

QSqlDatabase DemoTemporal::abrir(const QString& ruta) {
    const QString conexion = QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    base.setDatabaseName(ruta);
    if (!base.open())
        throw std::runtime_error(base.lastError().text().toStdString());
    mConexiones << conexion;
    return base;
}
