#pragma once

// A small demo ERP on SQLite, made the program folder and opened as the program's main
// session (`gDB`) for the life of the object, with its configuration table emptied so that
// each test writes only the rows it means.

#include "core/db/DB_Dll.h"
#include "support/core/DemoTemporal.h"

#include <QMap>
#include <QSqlQuery>
#include <QString>

class BaseConfiguracion {
public:
    BaseConfiguracion()
        : mDemo(5, false) {
        mDemo.usarComoCarpetaPrograma();
        mErp = mDemo.erp();
        QSqlQuery(mErp).exec(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        DB_Dll& sesion = gDB();
        sesion.gServidor = QStringLiteral("sqlite");
        sesion.gDBName = mDemo.rutaErp();
        sesion.gUsuario = mDemo.rutaErp();
        sesion.gUserPassWord = mDemo.rutaErp();
        sesion.OpenServerADODB(false, 3, QString(), false, false);
    }
    ~BaseConfiguracion() {
        if (gDB().gCnn.State() == Conexion::adStateOpen)
            gDB().gCnn.Close();
        gDB().gOpenFlag = false;
    }

    bool abierta() const { return gDB().gOpenFlag; }
    // The program folder, ending with `/`.
    QString carpeta() const { return mDemo.carpeta(); }

    // A row as the ERP holds it.
    void poner(const QString& clave, const QString& valor) {
        QSqlQuery consulta(mErp);
        consulta.prepare(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) "
                                        "VALUES (?, 'DATOS', ?)"));
        consulta.addBindValue(clave);
        consulta.addBindValue(valor);
        consulta.exec();
    }

    // Every row, CLAVE to VALOR, read past the session.
    QMap<QString, QString> filas() {
        QMap<QString, QString> resultado;
        QSqlQuery consulta(mErp);
        consulta.exec(QStringLiteral("SELECT CLAVE, VALOR FROM TA_CONFIGURACION"));
        while (consulta.next())
            resultado.insert(consulta.value(0).toString(), consulta.value(1).toString());
        return resultado;
    }

private:
    DemoTemporal mDemo;
    QSqlDatabase mErp;
};
