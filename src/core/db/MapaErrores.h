#pragma once

#include "core/common/ErrorVerificador.h"
#include "core/db/Dialecto.h"
#include "core/db/ErrorConexion.h"

#include <QSqlError>

// The ADO numbers the session's failure paths test, and the one place where each driver's
// conditions become them.
namespace ErroresAdo {
inline constexpr long kNoAbierto = 3704;               // object closed
inline constexpr long kYaAbierto = 3705;               // object already open
inline constexpr long kConexionInvalida = 3709;        // connection closed or invalid
inline constexpr long kOperacionNoPermitida = 3219;    // e.g. closing with a pending edit
inline constexpr long kSinFilaActual = 3021;           // BOF or EOF
inline constexpr long kCampoInexistente = 3265;        // no field of that name
inline constexpr long kNoAdmitido = 3251;              // not supported (update of a read-only set)
inline constexpr long kFallo = -2147467259;            // E_FAIL: connect failure, lost connection
inline constexpr long kErrorEnSentencia = -2147217900; // the database refused the statement
inline constexpr long kFilaNoUbicada = -2147217864;    // optimistic update found no row
inline constexpr long kAutenticacion = -2147217843;    // login refused
inline constexpr long kNativoRed = 11;                 // native: network failure (lost connection)
inline constexpr long kNativoTruncado = 8152;          // native: data would be truncated
} // namespace ErroresAdo

// What a failed driver call amounts to.
struct FalloDriver {
    ErrorConexion entrada; // goes into the connection's error collection
    bool conexionPerdida = false;
    // The error the failing operation raises.
    ErrorVerificador comoError() const {
        return ErrorVerificador(entrada.Number, entrada.Description, entrada.Source);
    }
};

// A failed statement. `sqlState` is the ODBC diagnostic state when the driver gave one;
// `sigueAbierta` tells whether the driver still holds the connection after the failure.
FalloDriver MapearFalloSentencia(Dialecto dialecto, const QString& driver, const QSqlError& error,
                                 const QString& sqlState, bool sigueAbierta);
// A failed connect.
FalloDriver MapearFalloConexion(Dialecto dialecto, const QString& driver, const QSqlError& error,
                                const QString& sqlState, long nativo);

// The errors ADO raises itself (3704, 3705, 3709, 3219, 3021, 3265, 3251, row not found),
// with their texts; they never enter the error collection.
ErrorVerificador ErrorAdo(long numero);
