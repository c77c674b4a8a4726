#pragma once

#include "db/Dialecto.h"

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
    // Qt frees the handle of a failed connect before its record can be read: connects again
    // with the same text and reads the record of that attempt.
    static DiagnosticoOdbc deConexion(const QString& textoOdbc, int segundos);
    // The product behind an open ODBC connection, as the driver names it.
    static Dialecto dialectoDe(const QSqlDatabase& db, Dialecto porDefecto);
};
