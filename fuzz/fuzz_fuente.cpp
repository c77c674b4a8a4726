#include "Entrada.h"
#include "core/screen/EspecificacionFuente.h"
#include "ui/config/DescripcionFuente.h"

#include <cmath>
#include <cstdlib>

namespace {

// What the kiosk reads from a stored font; a size it cannot take is skipped as on the screen.
EspecificacionFuente Leer(const QString& valor) {
    return EspecificacionFuente::Leer(valor, EjecutorPasos::saltarSilencioso());
}

} // namespace

// The stored font of a kiosk field, and the dialog's caption it is written back from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);

    // Whatever face and size were read, the dialog writes them back so that they read the same.
    const EspecificacionFuente leida = Leer(texto);
    const QString tamano = QString::number(leida.tamano);
    for (const QString& estilo : {EspecificacionFuente::EstiloDe(true, false),
                                  EspecificacionFuente::EstiloDe(false, true)}) {
        const EspecificacionFuente otra =
            Leer(EspecificacionFuente::Escribir(leida.cara, tamano, estilo));
        if (otra.cara != leida.cara || otra.tamano != leida.tamano || otra.estilo != estilo)
            std::abort();
    }

    DescripcionFuente::Cara(texto);
    DescripcionFuente::Tamano(texto);
    if (!std::isfinite(DescripcionFuente::NumeroInicial(texto)))
        std::abort();
    // The caption the dialog shows for a font gives back its face and size.
    const QString cara = leida.cara;
    if (leida.tamano > 0 && !cara.contains(QStringLiteral("Tamaño"))) {
        const QString descripcion =
            DescripcionFuente::Texto(QStringLiteral("Descripcion"), cara, tamano);
        if (DescripcionFuente::Cara(descripcion) != cara.trimmed() ||
            DescripcionFuente::Tamano(descripcion) != leida.tamano)
            std::abort();
    }
    return 0;
}
