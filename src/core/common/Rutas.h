#pragma once

#include <QString>

// The program folder, ending with `/`: the environment variable VERIFICADOR_CARPETA when set,
// otherwise the executable's folder (for a program installed under /usr or in a read-only
// folder: ~/.local/share/verificador). Logs, BASES.TXT, consultas.tlv, pictures and cn000pr.ini
// are found there.
QString CarpetaPrograma();
// The program folder of an executable in `carpetaEjecutable`, when VERIFICADOR_CARPETA is not
// set: that folder, or ~/.local/share/verificador (created) for an installed program.
QString CarpetaProgramaDe(const QString& carpetaEjecutable);

// The system-wide settings folder, ending with `/`: the environment variable VERIFICADOR_ETC
// when set, otherwise /etc/verificador/. Its cn000pr.ini lies beneath the program folder's.
QString CarpetaSistema();

// A path text as stored in the ERP (`\` or `/` as separators) made a local path. A relative
// path is taken from the program folder.
QString RutaLocal(const QString& ruta);

// `ruta` itself when the file exists; otherwise the path whose folders and name match it without
// regard to letter case (stores move their picture folders from Windows); otherwise `ruta`
// unchanged.
QString ResolverArchivo(const QString& ruta);
