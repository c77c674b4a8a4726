#include "Entrada.h"
#include "core/lookup/NormalizacionCodigo.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString codigo = TextoDeEntrada(datos, largo);
    for (bool lotes : {false, true}) {
        const CodigoNormalizado normalizado = NormalizarCodigo(codigo, lotes);
        const QString sinSigno =
            QuitarSignoEtiqueta(normalizado.codigo, normalizado.prefijoCantidad);
        // Normalising only ever removes decorations.
        if (normalizado.codigo.size() > codigo.size() || sinSigno.size() > codigo.size())
            std::abort();
    }
    EsTextoNumerico(codigo);
    return 0;
}
