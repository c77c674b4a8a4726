#pragma once

#include <QString>
#include <QStringList>

// A desktop launcher (freedesktop .desktop file) that starts a program with its arguments.
class AccesoDirecto {
public:
    // The Exec value that runs `argumentos` (the program first) exactly as given: every
    // argument holding a reserved character is quoted, `%` is doubled so no field code can
    // appear, and the value is escaped as a desktop-entry string. No text can add a command.
    static QString ValorExec(const QStringList& argumentos);

    // Writes the launcher at `ruta` (made executable, as desktops require to trust it).
    // Raises ErrorVerificador when it cannot be written.
    static void Escribir(const QString& ruta, const QString& nombre, const QStringList& argumentos);

private:
    static QString ValorTexto(const QString& texto);
};
