#pragma once

#include "core/startup/OrdenPrograma.h"

// `--consultar CODIGO [--json] [--demo [CARPETA] | --conexion ARCHIVO | markers]`: what the
// kiosk would show for a code, without any window, log line or access record. `lineaConexion`
// holds the markers however they were given. Exit status 0 when an article is shown, 1 for the
// not-found display, 2 on any error.
int ModoConsulta(const OrdenPrograma& orden, const QString& lineaConexion);
