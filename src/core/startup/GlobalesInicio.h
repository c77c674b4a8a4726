#pragma once

#include <QString>

// Values the start-up sets once and every part of the program reads for the rest of the run.

// The ERP user of the run (TA_USUARIOS.NOMBRE) and the password typed for it, or the marker
// "* *" that stands for the password stored for that user.
extern QString gUsuarioSistema;
extern QString gClaveSistema;
// Free text of "@ParametroAdicional", appended to the process name in the action log.
extern QString gParametroAdicional;
// ODBC connection text handed to the label printer.
extern QString gConexionReportes;
// Command time-out of the main session, in seconds.
extern qint16 gTimeOutConsultas;

// The marker that makes start-up fetch the stored password of the user.
inline constexpr char kClaveGuardada[] = "* *";

// The text the process was started with, after the executable's name: its arguments joined
// with blanks, so markers may come as one argument or several. The program's modes may fix
// another text (the demo passes its own markers).
QString LineaComandoProceso();
void FijarLineaComando(const QString& linea);

// The executable's name without folder or extension, as the ERP's tables record it.
QString NombreEjecutable();

// The program's title as its windows show it; the executable's name when it has none.
QString TituloPrograma();
