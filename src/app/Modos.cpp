#include "app/Modos.h"

#include <cstdio>

int EjecutarModo(const QStringList& argumentos)
{
    Q_UNUSED(argumentos)
    std::fprintf(stderr, "verificador: todavía no hay ningún modo disponible.\n");
    return 2;
}
