#include "Entrada.h"
#include "core/db/TraduccionSql.h"

#include <cstdlib>

// The first byte chooses the session's state: administrator, confidentiality and the program
// (one of those exempt from a synonym group, or any other); the rest is the statement.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0)
        return 0;
    const uint8_t estado = datos[0];
    static const QStringList programas = {
        QStringLiteral("verificador"),
        TraduccionSql::ProgramasSinSinonimoDeposito().first(),
        TraduccionSql::ProgramasSinSinonimoFamilias().last(),
    };
    const QString sentencia = TextoDeEntrada(datos + 1, largo - 1);
    const QString resultado = TraduccionSql::SS_TSinonimos(sentencia, estado & 1, estado & 2,
                                                           programas[(estado >> 2) % 3]);
    // Every restricted object and the administrator prefix hold a "_": without one there is
    // nothing to redirect.
    if (!sentencia.contains(QLatin1Char('_')) && resultado != sentencia)
        std::abort();
    return 0;
}
