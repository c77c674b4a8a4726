#include "app/Modos.h"

#include "app/ModoConsulta.h"
#include "app/ModoDemo.h"

#include <cstdio>

int EjecutarModo(const QStringList& argumentos) {
    const QString modo = argumentos.value(0);
    if (modo == QLatin1String("--crear-demo"))
        return ModoCrearDemo(argumentos.mid(1));
    if (modo == QLatin1String("--consultar"))
        return ModoConsulta(argumentos.mid(1));
    if (modo == QLatin1String("--demo"))
        return ModoDemo(argumentos.mid(1));
    std::fprintf(stderr, "verificador: todavía no hay ningún modo disponible.\n");
    return 2;
}

bool ModoSinPantalla(int argc, char* argv[]) {
    return argc > 1 &&
           (qstrcmp(argv[1], "--crear-demo") == 0 || qstrcmp(argv[1], "--consultar") == 0);
}
