#include "Entrada.h"
#include "core/db/TraduccionSql.h"

#include <cstdlib>

// The first byte chooses SQLite or PostgreSQL; the rest is a statement text in SQL Server's
// dialect, split and translated as the connection sends it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0)
        return 0;
    const Dialecto dialecto = datos[0] & 1 ? Dialecto::PostgreSQL : Dialecto::SQLite;
    const QString texto = TextoDeEntrada(datos + 1, largo - 1);
    for (const QString& pieza : TraduccionSql::DividirLote(texto, dialecto)) {
        if (pieza.isEmpty() || pieza != pieza.trimmed())
            std::abort();
        TraduccionSql::TraducirDialecto(pieza, dialecto);
    }
    // SQL Server itself gets its own text back.
    if (TraduccionSql::TraducirDialecto(texto, Dialecto::SqlServer) != texto)
        std::abort();
    return 0;
}
