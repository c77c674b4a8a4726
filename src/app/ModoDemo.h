#pragma once

#include "core/startup/OrdenPrograma.h"

// `--crear-demo CARPETA [--articulos N] [--reemplazar] [--si-falta]`: writes the demo ERP.
// Exit status 0 when the demo is there, 1 when it cannot be made (or one exists and neither
// --reemplazar nor --si-falta is given), 2 for a bad command line.
int ModoCrearDemo(const OrdenPrograma& orden);

// `--demo [CARPETA]`: the kiosk on the demo in CARPETA (default ./demo), created when missing.
int ModoDemo(const OrdenPrograma& orden);
