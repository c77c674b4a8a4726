#pragma once

#include "core/demo/DemoPostgres.h"

#include <QSqlDatabase>
#include <QStringList>

// A fresh database on the tests' PostgreSQL server (VERIFICADOR_PG_HOST, VERIFICADOR_PG_PUERTO,
// VERIFICADOR_PG_USUARIO), named uniquely for this test process, loaded with the demo ERP; and
// the shared statistics database TL_ESTADISTICAS, created and loaded when missing (parallel
// tests may do it at the same moment). The database is dropped with the object.
class PostgresDemo {
public:
    // False when no server is configured (the tests then skip).
    static bool disponible();
    static DemoPostgres::Servidor servidorDePruebas();

    explicit PostgresDemo(qint64 articulos = 40);
    // The same on another server (one a test stops and starts).
    PostgresDemo(const DemoPostgres::Servidor& servidor, qint64 articulos);
    ~PostgresDemo();

    PostgresDemo(const PostgresDemo&) = delete;
    PostgresDemo& operator=(const PostgresDemo&) = delete;

    QString nombreBase() const { return mBase; }
    // The server text the program takes: "pg:HOST:PUERTO".
    QString servidor() const;

    // The ERP's login convention on this database: a login named like the database, with the
    // same password and every right on its tables.
    void crearLoginDeLaBase();

    // Connections of its own, open; closed and removed with the object.
    QSqlDatabase erp();
    QSqlDatabase estadisticas();

private:
    QSqlDatabase abrir(const QString& base);

    DemoPostgres::Servidor mServidor;
    QString mBase;
    QStringList mConexiones;
};
