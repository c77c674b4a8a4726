#pragma once

#include "core/startup/OrdenPrograma.h"

// Runs the mode the command line asks for (`--crear-demo`, `--consultar`, `--demo`, or the
// kiosk itself) with the connection line the command line gave (markers, file or
// credential); returns the process exit status.
int EjecutarModo(const OrdenPrograma& orden, const QString& lineaConexion);

// True for a mode that shows no window and must also run where there is no display (it still
// paints pictures, offscreen).
bool ModoSinPantalla(const OrdenPrograma& orden);
