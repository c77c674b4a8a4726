#pragma once

#include "core/db/Dialecto.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The ODBC diagnostic record Qt does not expose (its SQLSTATE above all), read from the
// driver manager directly.
struct DiagnosticoOdbc {
    QString sqlState;
    long nativo = 0;
    QString mensaje;

    // The first record of a failed statement, read from its statement handle.
    static DiagnosticoOdbc deSentencia(const QSqlQuery& consulta);
    // The record of the last failed connect made in this thread, read from the handle of
    // that very attempt (see SQLDriverConnectW in the source: Qt frees the handle of a failed
    // connect before returning), and forgotten once read. Empty when the last connect
    // succeeded or none was made.
    static DiagnosticoOdbc deUltimaConexion();
    // The product behind an open ODBC connection, as the driver names it.
    static Dialecto dialectoDe(const QSqlDatabase& db, Dialecto porDefecto);
};
