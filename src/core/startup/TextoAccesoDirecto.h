#pragma once

#include <QString>
#include <QStringList>

// The text of a desktop launcher (freedesktop .desktop file) that starts the program on one
// connection: its name, its command line and the whole file. AccesoDirecto writes it.
class TextoAccesoDirecto {
public:
    // The launcher's name: the program's title, which names a file and so may not name a
    // folder ("/" becomes "-").
    static QString Nombre();

    // The command the launcher runs: the program with the connection's markers, preceded by
    // the program folder of the environment when one is set, so that the kiosk started from
    // the launcher works in the same folder. The password is never written.
    static QStringList Comando(const QString& servidor, const QString& baseDatos,
                               const QString& usuario);

    // The Exec value that runs `argumentos` (the program first) exactly as given: every
    // argument holding a reserved character is quoted, `%` is doubled so no field code can
    // appear, and the value is escaped as a desktop-entry string. No text can add a command.
    static QString ValorExec(const QStringList& argumentos);

    // The whole file of a launcher named `nombre` that runs `argumentos`.
    static QString Contenido(const QString& nombre, const QStringList& argumentos);

private:
    static QString ValorTexto(const QString& texto);
};
