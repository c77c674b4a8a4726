#include "Entrada.h"
#include "core/common/ErrorVerificador.h"
#include "core/db/TraduccionSql.h"

#include <cstdlib>

using namespace TraduccionSql;

namespace {

const QString kOracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORACLE");

// One statement of an Oracle script as the session sends it. A text the dictionary cannot
// take apart is the session's error 5, never a crash.
QString Oracle(const QString& sentencia) {
    try {
        return ORACLE_Dicc(sentencia, kOracle);
    } catch (const ErrorVerificador&) {
        return QString();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    // Other platforms get the statement unchanged.
    if (ORACLE_Dicc(texto, QStringLiteral("Driver={SQL Server}")) != texto)
        std::abort();
    Oracle(texto);
    const QString normalizado = NormalizarScript(texto);
    for (const QString& sentencia : DividirScriptOracle(normalizado)) {
        // The splitter only cuts the script; it never makes text up.
        if (!normalizado.contains(sentencia))
            std::abort();
        FiltrarSentenciaOracle(Oracle(sentencia));
    }
    return 0;
}
