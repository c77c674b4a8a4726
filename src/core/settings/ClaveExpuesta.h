#pragma once

#include <QString>
#include <QStringList>

// The database passwords a store writes in cn000pr.ini (ClaveBase, ClaveEstadisticas) are for
// the kiosk's user alone: a file holding one that other users may read is said at start-up, on
// standard error and in the module's log, with the command that mends it. The password itself is
// never said.
class ClaveExpuesta {
public:
    // The workstation files (the program folder's and the system's) holding a non-empty
    // ClaveBase or ClaveEstadisticas that others may read (mode & 0004).
    static QStringList ArchivosExpuestos();
    // Warns once for each of ArchivosExpuestos().
    static void Avisar();
};
