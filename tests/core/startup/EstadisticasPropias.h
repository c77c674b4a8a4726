#pragma once

// A PostgreSQL server of the test's own with the demo ERP and its own TL_ESTADISTICAS, which a
// test may lock, change or cut off without touching the statistics database the other tests
// share. Both configuration tables have `varchar` keys, as an ERP without citext has them:
// they compare with the letters' case. The main session is open on the ERP; a temporary folder
// is the program folder (logs).

#include "EntornoInicio.h"

#include "support/core/ServidorPostgresPropio.h"

#include <memory>

class EstadisticasPropias {
public:
    EstadisticasPropias()
        : mCarpetaAnterior(qgetenv("VERIFICADOR_CARPETA")) {
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
        if (!mServidor.disponible())
            return;
        mDemo = std::make_unique<PostgresDemo>(mServidor.servidor(), 5);
        mDemo->crearLoginDeLaBase();
        mErp = mDemo->erp();
        mEstadisticas = mDemo->estadisticas();
        const QString aVarchar = QStringLiteral(
            "ALTER TABLE TA_CONFIGURACION ALTER COLUMN CLAVE TYPE varchar(100), ALTER COLUMN "
            "Grupo TYPE varchar(100), ALTER COLUMN VALOR TYPE varchar(255), ALTER COLUMN "
            "valoraux TYPE varchar(255)");
        ejecutar(mErp, aVarchar);
        ejecutar(mEstadisticas, aVarchar);
        ejecutar(mEstadisticas, QStringLiteral("CREATE ROLE \"TL_ESTADISTICAS\" LOGIN"));
        ejecutar(mEstadisticas,
                 QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO \"TL_ESTADISTICAS\""));
        cerrarSesiones();
        DB_Dll& sesion = gDB();
        sesion.gServidor = mDemo->servidor();
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = mDemo->nombreBase();
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        mDisponible = sesion.gOpenFlag;
    }
    ~EstadisticasPropias() {
        cerrarSesiones();
        if (mCarpetaAnterior.isNull())
            qunsetenv("VERIFICADOR_CARPETA");
        else
            qputenv("VERIFICADOR_CARPETA", mCarpetaAnterior);
    }

    bool disponible() const { return mDisponible; }
    // The command line of the ERP's demo user.
    QString lineaComandos() const {
        return QStringLiteral("@Server=%1; @DbName=%2; @Usuario=DEMO; @Password=demo;")
            .arg(mDemo->servidor(), mDemo->nombreBase());
    }
    ServidorPostgresPropio& servidor() { return mServidor; }
    QSqlDatabase erp() const { return mErp; }
    QSqlDatabase estadisticas() const { return mEstadisticas; }

    // The statistics table's rows, "CLAVE=VALOR" in key order.
    QStringList filasEstadisticas() {
        QStringList filas;
        for (const QStringList& fila :
             FilasSql(mEstadisticas, QStringLiteral("SELECT CLAVE, VALOR FROM TA_CONFIGURACION "
                                                    "ORDER BY CLAVE, VALOR")))
            filas << fila.join(u'=');
        return filas;
    }
    // The statistics table holds `filas` ("CLAVE=VALOR") and nothing else.
    void ponerEstadisticas(const QStringList& filas) {
        ejecutar(mEstadisticas, QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        for (const QString& fila : filas) {
            QSqlQuery consulta(mEstadisticas);
            consulta.prepare(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) "
                                            "VALUES (?, 'BaseDeDatos', ?)"));
            consulta.addBindValue(fila.section(u'=', 0, 0));
            consulta.addBindValue(fila.section(u'=', 1));
            QVERIFY2(consulta.exec(), qPrintable(consulta.lastError().text()));
        }
    }

    static void ejecutar(QSqlDatabase base, const QString& sentencia) {
        QSqlQuery consulta(base);
        QVERIFY2(consulta.exec(sentencia),
                 qPrintable(sentencia + QLatin1Char(' ') + consulta.lastError().text()));
    }

private:
    QTemporaryDir mCarpeta;
    QByteArray mCarpetaAnterior;
    ServidorPostgresPropio mServidor;
    std::unique_ptr<PostgresDemo> mDemo;
    QSqlDatabase mErp;
    QSqlDatabase mEstadisticas;
    bool mDisponible = false;
};
