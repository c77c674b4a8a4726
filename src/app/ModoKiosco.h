#pragma once

#include <QString>

// The kiosk: start-up on the ERP the command line names (or the connection dialog), then the
// price-check screen until the program ends. Returns the process exit status.
int EjecutarKiosco();

// The kiosk on the demo ERP of `carpeta`, which is the program folder for the run. The demo's
// layout follows the screen it runs on ("1920x1080" on a 1920 × 1080 screen, the other layout
// otherwise).
int EjecutarKioscoDemo(const QString& carpeta);
