#pragma once

// An ERP database on a SQLite file holding TA_CONFIGURACION, opened as the program's main
// session (`gDB`) for the life of the object, so that `Cfg` and `GrabaCfg` work on it.

#include "db/DB_Dll.h"

#include <QDir>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class BaseConfiguracion {
public:
    explicit BaseConfiguracion(const QString& carpeta)
        : mRuta(QDir(carpeta).filePath(QStringLiteral("erp.db"))) {
        ejecutar(QStringLiteral(
            "CREATE TABLE TA_CONFIGURACION (CLAVE TEXT COLLATE NOCASE NOT NULL, Grupo TEXT "
            "COLLATE NOCASE, VALOR TEXT COLLATE NOCASE, valoraux TEXT COLLATE NOCASE DEFAULT '', "
            "PoliticaNegocio BOOLEAN NOT NULL DEFAULT 0)"));
        DB_Dll& sesion = gDB();
        sesion.gServidor = QStringLiteral("sqlite");
        sesion.gDBName = mRuta;
        sesion.gUsuario = mRuta;
        sesion.gUserPassWord = mRuta;
        sesion.OpenServerADODB(false, 3, QString(), false, false);
    }
    ~BaseConfiguracion() {
        if (gDB().gCnn.State() == Conexion::adStateOpen)
            gDB().gCnn.Close();
        gDB().gOpenFlag = false;
    }

    bool abierta() const { return gDB().gOpenFlag; }

    // A row as the ERP holds it.
    void poner(const QString& clave, const QString& valor) {
        ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) VALUES "
                                "(?, 'DATOS', ?)"),
                 {clave, valor});
    }

    // Every row, CLAVE to VALOR, read past the session.
    QMap<QString, QString> filas() {
        QMap<QString, QString> resultado;
        ejecutar(QStringLiteral("SELECT CLAVE, VALOR FROM TA_CONFIGURACION"), {},
                 [&resultado](QSqlQuery& consulta) {
                     while (consulta.next())
                         resultado.insert(consulta.value(0).toString(),
                                          consulta.value(1).toString());
                 });
        return resultado;
    }

private:
    template <typename Leer = void (*)(QSqlQuery&)>
    void ejecutar(
        const QString& sentencia, const QVariantList& valores = {}, Leer leer = [](QSqlQuery&) {}) {
        const QString nombre = QStringLiteral("fixture-configuracion");
        {
            QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            base.setDatabaseName(mRuta);
            base.open();
            QSqlQuery consulta(base);
            consulta.prepare(sentencia);
            for (const QVariant& valor : valores)
                consulta.addBindValue(valor);
            consulta.exec();
            leer(consulta);
        }
        QSqlDatabase::removeDatabase(nombre);
    }

    QString mRuta;
};
