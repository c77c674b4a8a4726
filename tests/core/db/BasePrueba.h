#pragma once

// Small databases for the session's tests: a SQLite file made from a few statements in a
// temporary program folder, and the sessions opened on it.

#include "core/db/DB_Dll.h"
#include "support/core/ServidorPostgresPropio.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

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
class CarpetaProgramaTemporal {
public:
    CarpetaProgramaTemporal() {
        mAnterior = qgetenv("VERIFICADOR_CARPETA");
        qputenv("VERIFICADOR_CARPETA", mDir.path().toUtf8());
    }
    ~CarpetaProgramaTemporal() {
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

// The PostgreSQL server of the test run (VERIFICADOR_PG_*), or a private one this object
// creates (for tests that stop it), and a fresh database on it with a login of the same name
// (login = password = database name, the ERP's convention) holding the given tables.
class BasePostgres {
public:
    // `propio`: a server of its own, which the test may stop and start.
    explicit BasePostgres(const QStringList& sentencias, bool propio = false) {
        if (qEnvironmentVariable("VERIFICADOR_PG_PUERTO").isEmpty() ||
            qEnvironmentVariable("VERIFICADOR_PG_SCRIPT").isEmpty())
            return;
        mPuerto = qEnvironmentVariable("VERIFICADOR_PG_PUERTO");
        if (propio) {
            mPropio = std::make_unique<ServidorPostgresPropio>();
            if (!mPropio->disponible())
                return;
            mPuerto = mPropio->puerto();
        }
        static int numero = 0;
        mNombre =
            QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
        ejecutar(QStringLiteral("postgres"),
                 {"CREATE ROLE " + mNombre + " LOGIN PASSWORD '" + mNombre + "'",
                  "CREATE DATABASE " + mNombre + " OWNER " + mNombre});
        ejecutar(mNombre, QStringList{"CREATE EXTENSION IF NOT EXISTS citext",
                                      "CREATE FUNCTION ltrim(citext) RETURNS citext AS 'SELECT "
                                      "pg_catalog.ltrim($1::text)::citext' LANGUAGE sql "
                                      "IMMUTABLE STRICT",
                                      "CREATE FUNCTION rtrim(citext) RETURNS citext AS 'SELECT "
                                      "pg_catalog.rtrim($1::text)::citext' LANGUAGE sql "
                                      "IMMUTABLE STRICT",
                                      "SET ROLE " + mNombre} +
                              sentencias);
    }
    ~BasePostgres() {
        // A server of its own goes with its databases.
        if (!mPropio && !mNombre.isEmpty()) {
            ejecutar(
                QStringLiteral("postgres"),
                {"DROP DATABASE IF EXISTS " + mNombre + " WITH (FORCE)", "DROP ROLE " + mNombre});
        }
    }
    bool disponible() const { return !mNombre.isEmpty(); }
    QString nombre() const { return mNombre; }
    QString servidor() const { return QStringLiteral("pg:127.0.0.1:") + mPuerto; }

    // Runs statements as the server's superuser on database `base`; false on the first error.
    bool ejecutar(const QString& base, const QStringList& sentencias) const {
        const QString conexion = QStringLiteral("admin-") + base;
        bool bien = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(mPuerto.toInt());
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(base);
            bien = db.open();
            for (const QString& sentencia : sentencias) {
                QSqlQuery q(db);
                if (bien && !q.exec(sentencia)) {
                    qWarning("%s: %s", qPrintable(sentencia), qPrintable(q.lastError().text()));
                    bien = false;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion);
        return bien;
    }
    QVariant leer(const QString& sentencia) const {
        const QString conexion = QStringLiteral("lectura-") + mNombre;
        QVariant valor;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(mPuerto.toInt());
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(mNombre);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sentencia) && q.next())
                    valor = q.value(0);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion);
        return valor;
    }
    // Ends the session's backends from a second connection.
    bool terminarSesiones() const {
        return ejecutar(
            QStringLiteral("postgres"),
            {"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + mNombre +
             "' AND pid <> pg_backend_pid()"});
    }
    // Stops or starts the private server.
    bool parar() const { return mPropio && mPropio->parar(); }
    bool iniciar() const { return mPropio && mPropio->iniciar(); }

    void abrir(DB_Dll& sesion) const {
        reiniciar(sesion);
        sesion.gServidor = servidor();
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = mNombre;
        sesion.OpenServerADODB(false, 3, QString(), false, false);
    }

private:
    QString mPuerto;
    QString mNombre;
    std::unique_ptr<ServidorPostgresPropio> mPropio;
};

} // namespace prueba
