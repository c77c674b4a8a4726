#pragma once

#include <QString>
#include <optional>

// Where the connection line (and with it the ERP password) comes from, and how the process
// keeps it from other local users.

struct LineaConexion {
    QString texto; // the markers; empty: none given (the kiosk asks through its dialog)
    QString error; // not empty: the line cannot be had, said in Spanish
};

// The markers of the command line; or the first line of `archivo` (--conexion), read only
// from a regular file of at most 64 KiB that belongs to this user and that neither its group
// nor others may read or write (anything else is refused, and nothing waits on a FIFO); or,
// when neither is given, the systemd credential "conexion" ($CREDENTIALS_DIRECTORY/conexion).
LineaConexion ResolverLineaConexion(const QString& marcas, const QString& archivo);

// Overwrites, in the process's own argument memory, the value of every "@Password" marker
// with "***" (shorter values with as many "*"), so that the process list stops showing it.
// Each argument keeps its length; a value split from its marker into the next argument (as a
// shell splits `@Password= CLAVE;`) is hidden too.
void OcultarClaves(int argc, char** argv);

// No core file, no ptrace by other users' tools: the process holds passwords in clear.
void ProtegerMemoria();
