#pragma once

#include "core/startup/OrdenPrograma.h"

// `--informe [--desde FECHA] [--hasta FECHA] [--salida ARCHIVO] [--demo [CARPETA]]`: writes
// the report of the scan record. Exit status 0 when written, 1 when the record cannot be read
// or the file cannot be written.
int ModoInforme(const OrdenPrograma& orden);
