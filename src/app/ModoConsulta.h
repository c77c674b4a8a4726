#pragma once

#include <QStringList>

// `--consultar CODIGO [--json] [--demo [CARPETA] | markers]`: what the kiosk would show for a
// code, without any window, log line or access record. Exit status 0 when an article is shown,
// 1 for the not-found display, 2 on any error.
int ModoConsulta(const QStringList& argumentos);
