#pragma once

#include "core/demo/DemoPostgres.h"

// A connection to one database of a PostgreSQL server, open while the object lives.
class ConexionPostgres {
public:
    // Throws ErrorVerificador when the server refuses.
    ConexionPostgres(const DemoPostgres::Servidor& servidor, const QString& base);
    ~ConexionPostgres();

    ConexionPostgres(const ConexionPostgres&) = delete;
    ConexionPostgres& operator=(const ConexionPostgres&) = delete;

    QSqlDatabase base() const;

private:
    QString mNombre;
};
