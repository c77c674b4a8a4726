#include "core/demo/DemoPostgres.h"

#include "core/common/ErrorVerificador.h"
#include "core/demo/CargaDemo.h"
#include "core/demo/ConexionPostgres.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

const QString DemoPostgres::kBaseEstadisticas = QStringLiteral("TL_ESTADISTICAS");

namespace {

const QString kFuente = QStringLiteral("DemoPostgres");
// Serialises the statistics database's first load between processes.
constexpr qint64 kCerrojoEstadisticas = 748103;

[[noreturn]] void fallar(const QSqlError& error, const QString& que) {
    throw ErrorVerificador(error.nativeErrorCode().toLong(),
                           QStringLiteral("%1: %2").arg(que, error.text()), kFuente);
}

// A database name as an SQL identifier: between double quotes, its own doubled.
QString identificador(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

bool DemoPostgres::leerServidor(const QString& texto, Servidor& servidor) {
    static const QRegularExpression forma(QStringLiteral("^pg:([^:/]+)(?::(\\d{1,5}))?$"));
    const QRegularExpressionMatch partes = forma.match(texto);
    if (!partes.hasMatch())
        return false;
    servidor.host = partes.captured(1);
    if (partes.hasCaptured(2))
        servidor.puerto = partes.captured(2).toInt();
    return servidor.puerto > 0 && servidor.puerto < 65536;
}

QSqlDatabase DemoPostgres::conectar(const Servidor& servidor, const QString& base,
                                    const QString& conexion) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
    db.setHostName(servidor.host);
    db.setPort(servidor.puerto);
    db.setDatabaseName(base);
    if (!servidor.usuario.isEmpty())
        db.setUserName(servidor.usuario);
    if (!servidor.clave.isEmpty())
        db.setPassword(servidor.clave);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexion);
        fallar(error, QStringLiteral("No se puede conectar con la base «%1» de %2:%3")
                          .arg(base, servidor.host)
                          .arg(servidor.puerto));
    }
    // The notices of "IF NOT EXISTS" are no news for whoever runs the load.
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
    return db;
}

void DemoPostgres::crearBaseSiFalta(const Servidor& servidor, const QString& nombre) {
    const ConexionPostgres mantenimiento(servidor, QStringLiteral("postgres"));
    QSqlQuery consulta(mantenimiento.base());
    // No check first: two processes may both find it missing. The loser of that race is told
    // 42P04 (it exists) or, while the winner has not committed, 23505 on pg_database's names;
    // either way the database is there once the statement has returned.
    if (consulta.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                          .arg(identificador(nombre))))
        return;
    const QSqlError error = consulta.lastError();
    QSqlQuery existe(mantenimiento.base());
    existe.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    existe.addBindValue(nombre);
    const QStringList carrera{QStringLiteral("42P04"), QStringLiteral("23505")};
    if (!carrera.contains(error.nativeErrorCode()) || !existe.exec() || !existe.next())
        fallar(error, QStringLiteral("No se puede crear la base «%1»").arg(nombre));
}

namespace {

// The tables the demo's scripts create.
QStringList tablasDemo(const QSqlDatabase& base) {
    static const QRegularExpression tabla(QStringLiteral("^CREATE TABLE (\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList tablas;
    for (const QString& script : {QStringLiteral("erp"), QStringLiteral("configuracion")}) {
        for (const QString& sentencia : CargaDemo::sentenciasEsquema(base, script)) {
            const QRegularExpressionMatch nombre = tabla.match(sentencia);
            if (nombre.hasMatch())
                tablas << nombre.captured(1).toLower();
        }
    }
    return tablas;
}

} // namespace

DemoPostgres::Contenido DemoPostgres::contenido(QSqlDatabase& base) {
    const QStringList existentes = base.tables();
    bool alguna = false;
    for (const QString& tabla : tablasDemo(base))
        alguna = alguna || existentes.contains(tabla, Qt::CaseInsensitive);
    if (!alguna)
        return Contenido::Vacia;
    QSqlQuery marca(base);
    const bool esDemo =
        existentes.contains(QStringLiteral("ta_configuracion"), Qt::CaseInsensitive) &&
        marca.exec(QStringLiteral("SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = '%1'")
                       .arg(CargaDemo::kClaveMarca)) &&
        marca.next();
    return esDemo ? Contenido::Demo : Contenido::Ajena;
}

void DemoPostgres::quitarDemo(QSqlDatabase& base) {
    QSqlQuery consulta(base);
    for (const QString& tabla : tablasDemo(base)) {
        if (!consulta.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabla)))
            fallar(consulta.lastError(), QStringLiteral("No se puede quitar la demostración"));
    }
}

void DemoPostgres::prepararEstadisticas(const Servidor& servidor) {
    crearBaseSiFalta(servidor, kBaseEstadisticas);
    const ConexionPostgres estadisticas(servidor, kBaseEstadisticas);
    QSqlDatabase base = estadisticas.base();
    QSqlQuery cerrojo(base);
    if (!cerrojo.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kCerrojoEstadisticas)))
        fallar(cerrojo.lastError(),
               QStringLiteral("No se puede preparar %1").arg(kBaseEstadisticas));
    try {
        if (!base.tables().contains(QStringLiteral("ta_configuracion"), Qt::CaseInsensitive))
            CargaDemo::cargarEstadisticas(base);
    } catch (...) {
        cerrojo.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kCerrojoEstadisticas));
        throw;
    }
    cerrojo.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kCerrojoEstadisticas));
}

bool DemoPostgres::crear(const Servidor& servidor, const QString& base, qint64 articulos,
                         SiExiste siExiste) {
    crearBaseSiFalta(servidor, base);
    bool creada = true;
    {
        const ConexionPostgres erp(servidor, base);
        QSqlDatabase db = erp.base();
        switch (contenido(db)) {
        case Contenido::Vacia:
            break;
        case Contenido::Ajena:
            throw ErrorVerificador(0,
                                   QStringLiteral("La base «%1» ya tiene tablas del ERP que no "
                                                  "son de una demostración; no se modifica.")
                                       .arg(base),
                                   kFuente);
        case Contenido::Demo:
            if (siExiste == SiExiste::Rechazar)
                throw ErrorVerificador(0,
                                       QStringLiteral("La base «%1» ya contiene una demostración. "
                                                      "Use --reemplazar para crearla de nuevo.")
                                           .arg(base),
                                       kFuente);
            creada = siExiste == SiExiste::Reemplazar;
            if (creada)
                quitarDemo(db);
        }
        if (creada)
            CargaDemo::cargarErp(db, articulos);
    }
    prepararEstadisticas(servidor);
    return creada;
}
