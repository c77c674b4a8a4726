#pragma once

#include <QString>

class Recordset;

// Opens a recordset on the main session's connection (with the session's synonym and Oracle
// translation) but without its error dialog, for the routines that skip their failures
// silently. Throws ErrorVerificador when the database refuses the statement.
void AbrirSinAviso(const QString& sentencia, Recordset& filas, int cursor, int bloqueo);
