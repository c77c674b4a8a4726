#pragma once

#include <QStringList>

// Picks the mode the command line asks for (`--crear-demo`, `--consultar`, `--demo`, or the
// kiosk itself) and runs it; returns the process exit status.
int EjecutarModo(const QStringList& argumentos);

// True when the command line asks for a mode that shows no window and must also run where
// there is no display (it still paints pictures, offscreen).
bool ModoSinPantalla(int argc, char* argv[]);
