#pragma once

#include <QString>
#include <QStringList>

// The record of each program entry in Control_Acceso, and the transaction script runner it
// writes through.

// Records who entered which program from which computer under which menu task. An empty
// form name stands for the executable's name. Failures are skipped silently; a refused
// insert is reported by GActualizarDatoScript.
void RegistrarAcceso(const QString& formulario);

// The process name and task rule that a form name selects.
struct ProcesoDeFormulario {
    enum Regla { ConTarea, SinTarea, NoRegistrar };
    QString proceso;
    Regla regla = ConTarea;
};
ProcesoDeFormulario ProcesoDe(const QString& formulario);

// Runs the non-blank lines of the script as one transaction. When the database refuses it,
// rolls back, writes an AUX_ERR row and, with `mostrarMensaje`, shows the database's messages
// under "Aviso al Operador!". Returns whether it committed.
bool GActualizarDatoScript(const QStringList& script, bool mostrarMensaje);

// Writes one row of AUX_ERR. Failures are skipped silently.
void RegistrarErrorAux(const QString& texto, long numeroError, const QString& mensaje);
