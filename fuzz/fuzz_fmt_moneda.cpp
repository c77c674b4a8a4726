#include "Entrada.h"
#include "core/lookup/Formatos.h"

#include <QLocale>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static const bool regional = [] {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        return true;
    }();
    Q_UNUSED(regional)
    // Whatever the price column holds, the kiosk shows some amount with two decimals.
    const QString precio = FmtMoneda(TextoDeEntrada(datos, largo), 2, true, 0);
    if (precio.size() < 4 || precio.at(precio.size() - 3) != QLatin1Char(','))
        std::abort();
    return 0;
}
