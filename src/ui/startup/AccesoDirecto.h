#pragma once

#include <QString>
#include <QStringList>

// A desktop launcher (freedesktop .desktop file) that starts a program with its arguments; its
// text is TextoAccesoDirecto's.
class AccesoDirecto {
public:
    // Writes the launcher at `ruta` (made executable, as desktops require to trust it).
    // Raises ErrorVerificador when it cannot be written.
    static void Escribir(const QString& ruta, const QString& nombre, const QStringList& argumentos);
};
