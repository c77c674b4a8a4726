#pragma once

#include <QStringList>

// Picks the mode the command line asks for (`--crear-demo`, `--consultar`, `--demo`, or the
// kiosk itself) and runs it; returns the process exit status.
int EjecutarModo(const QStringList& argumentos);
