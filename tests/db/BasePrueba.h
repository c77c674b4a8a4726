#pragma once

// Small databases for the session's tests: a SQLite file made from a few statements in a
// temporary program folder, and the sessions opened on it.

#include "db/DB_Dll.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace prueba {

// The configuration table as the ERP has it, and the users table.
inline const QStringList& esquemaBasico() {
    static const QStringList sentencias = {
        "CREATE TABLE TA_CONFIGURACION (CLAVE TEXT COLLATE NOCASE NOT NULL, Grupo TEXT COLLATE "
        "NOCASE, VALOR TEXT COLLATE NOCASE, valoraux TEXT COLLATE NOCASE DEFAULT '', "
        "PoliticaNegocio BOOLEAN NOT NULL DEFAULT 0)",
        "CREATE TABLE TA_USUARIOS (NOMBRE TEXT COLLATE NOCASE PRIMARY KEY, CLAVE TEXT, "
        "Administrador TEXT)",
    };
    return sentencias;
}

// Runs `sentencias` on the SQLite file `ruta` (created) through a connection of its own.
inline void crearSqlite(const QString& ruta, const QStringList& sentencias) {
    const QString nombre = QStringLiteral("prueba-") + ruta;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(ruta);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        for (const QString& sentencia : sentencias) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sentencia), qPrintable(sentencia + u' ' + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// One value read from the SQLite file through a connection of its own.
inline QVariant leerSqlite(const QString& ruta, const QString& sentencia) {
    const QString nombre = QStringLiteral("lectura-") + ruta;
    QVariant valor;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(ruta);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sentencia) && q.next())
                valor = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return valor;
}

// Closes the session if it is open and clears what a previous test left in it.
inline void reiniciar(DB_Dll& sesion) {
    if (sesion.gCnn.State() == Conexion::adStateOpen)
        sesion.gCnn.Close();
    sesion.gCnn.Errors.clear();
    sesion.gOpenFlag = false;
    sesion.gEsAdmin = false;
    sesion.gProveedor.clear();
    sesion.gLogErr.clear();
    sesion.gExtended.clear();
}

// Opens the session on the SQLite database `archivo` of the program folder, without the
// administrator check and without dialogs.
inline void abrirSqlite(DB_Dll& sesion, const QString& archivo) {
    reiniciar(sesion);
    sesion.gServidor = QStringLiteral("sqlite");
    sesion.gDBName = archivo;
    sesion.gUsuario = archivo;
    sesion.gUserPassWord = archivo;
    sesion.OpenServerADODB(false, 3, QString(), false, false);
}

// A temporary folder made the program folder while it lives.
class CarpetaPrograma {
public:
    CarpetaPrograma() {
        mAnterior = qgetenv("VERIFICADOR_CARPETA");
        qputenv("VERIFICADOR_CARPETA", mDir.path().toUtf8());
    }
    ~CarpetaPrograma() {
        if (mAnterior.isEmpty())
            qunsetenv("VERIFICADOR_CARPETA");
        else
            qputenv("VERIFICADOR_CARPETA", mAnterior);
    }
    QString ruta(const QString& nombre) const { return mDir.filePath(nombre); }

private:
    QTemporaryDir mDir;
    QByteArray mAnterior;
};

} // namespace prueba
