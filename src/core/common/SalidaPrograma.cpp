#include "core/common/SalidaPrograma.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::function<void(int)> gManejador;
}

void TerminarPrograma(int codigo) {
    if (gManejador)
        gManejador(codigo);
    std::fflush(nullptr);
    std::_Exit(codigo);
}

void instalarSalidaPrograma(std::function<void(int)> manejador) {
    gManejador = std::move(manejador);
}
