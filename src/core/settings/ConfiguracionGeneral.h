#pragma once

#include <QString>

// ERP-wide settings, loaded once at start-up; false until then.
extern bool gConfidencialidad;        // SS_CONFIDENCIALIDAD: synonym tables in use
extern bool gUsarFechaDia;            // UTILIZARFECHADIA
extern bool gLoteAutomaticoIngreso;   // AsignacionAutomaticaDeLoteING
extern bool gLoteAutomaticoIngresoOP; // AsignacionAutomaticaDeLoteINGOP

// Loads the settings above through Cfg; a step that fails leaves its setting false. The
// folder is accepted for the callers' sake.
void CargarConfiguracionGeneral(const QString& carpeta);

// True when the file exists and can be opened for reading. Double quotes in the path are
// ignored; `\` separates folders; a name that differs only in letter case is found.
bool ExisteArchivo(const QString& ruta);
