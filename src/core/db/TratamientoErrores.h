#pragma once

#include "core/common/ErrorVerificador.h"
#include "core/service/EcoBitacora.h"

#include <QString>

// Error treatment: shows the error to the operator and appends a line to "TLERR.LOG". The
// answer code goes back to the caller, which retries (4), ignores (5) or ends (anything
// else). A number 0 shows nothing and returns 0.

// The module variant, for module routines; its log lives in the temporary folder.
int TratamientoErroresGlobal(const ErrorVerificador& error, int botones = -1,
                             const QString& rutina = {});

// The shared work of both variants (the session's is DB_Dll::TratamientoErrores): the dialog
// titled with `sufijoTitulo`, and the line appended to `rutaLog`. `global`: the module
// variant, whose log is private (see CarpetaLogGlobal) and made empty when the number is 0.
int MostrarYRegistrarError(const ErrorVerificador& error, int botones, const QString& rutina,
                           const QString& sufijoTitulo, const QString& rutaLog, bool global);

// A failure nobody is there to answer: the log line, with no answer, goes to standard error and
// to the module variant's log. For failures that would otherwise end or degrade the program
// without a trace.
// `prioridad` is the journal's: an error unless the program goes on unharmed.
void AvisarFalla(const ErrorVerificador& error, const QString& rutina,
                 EcoBitacora::Prioridad prioridad = EcoBitacora::Prioridad::Error);

// The pieces every error treatment shares: the message "Ha ocurrido el Siguiente Error (n) ..."
// and the logged text of an answer ("Reintentar", "Sí", ...; "" for OK).
QString MensajeError(const ErrorVerificador& error);
QString TextoRespuesta(int respuesta);

// The temporary folder the module variant starts from, ending with "/".
QString CarpetaTemporalGlobal();
// The log folder of the module variant, ending with "/": this user's own folder inside the
// temporary folder (ArchivoPrivado::Carpeta); empty when none can be had safely.
QString CarpetaLogGlobal();
