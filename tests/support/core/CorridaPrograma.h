#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program a test ran gave: its exit code (-1 when it crashed or did not end in time) and
// what it wrote on its standard output and error (both in `salida` when they were merged).
struct Corrida {
    int estado = -1;
    QString salida;
    QString errores;
};

// How the program runs: its environment (the test's own by default), its working folder (the
// test's when empty), whether its error output joins the standard one, and how long it may take.
struct OpcionesCorrida {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    QString carpetaTrabajo;
    bool mezclada = false;
    int plazoMs = 120000;
};

// Runs `programa` with `argumentos` to its end; its output is read as UTF-8.
Corrida CorrerPrograma(const QString& programa, const QStringList& argumentos,
                       const OpcionesCorrida& opciones = {});
