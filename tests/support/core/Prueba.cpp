#include "support/core/Prueba.h"

#include <QFileInfo>
#include <QMap>
#include <cstdio>

namespace {

QMap<QString, EjecucionPrueba>& Registradas() {
    static QMap<QString, EjecucionPrueba> registradas;
    return registradas;
}

QString& Nombre() {
    static QString nombre;
    return nombre;
}

} // namespace

bool RegistrarPrueba(const char* archivo, EjecucionPrueba ejecutar) {
    Registradas().insert(QFileInfo(QString::fromLocal8Bit(archivo)).completeBaseName(), ejecutar);
    return true;
}

QString NombrePrueba() {
    return Nombre();
}

int main(int argc, char* argv[]) {
    const auto& registradas = Registradas();
    const auto prueba =
        argc > 1 ? registradas.find(QString::fromLocal8Bit(argv[1])) : registradas.cend();
    if (prueba == registradas.cend()) {
        std::fprintf(stderr, "Uso: %s PRUEBA [opciones de Qt Test]\nPruebas:", argv[0]);
        for (const QString& nombre : registradas.keys())
            std::fprintf(stderr, " %s", qPrintable(nombre));
        std::fputc('\n', stderr);
        return 2;
    }
    Nombre() = prueba.key();
    // Qt Test reads the arguments after the test's name as its own.
    argv[1] = argv[0];
    return prueba.value()(argc - 1, argv + 1);
}
