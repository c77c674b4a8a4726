#include "core/common/Comun.h"

#include "Entrada.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // Spanish regional settings: a comma before the decimals and points between thousands,
    // the harder case for a reader that also takes plain point decimals.
    static const bool regional = [] {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        return true;
    }();
    Q_UNUSED(regional)
    const QString texto = TextoDeEntrada(datos, largo);
    if (!std::isfinite(ValorNumerico(texto)))
        std::abort();
    return 0;
}
