#include "Entrada.h"
#include "core/startup/LineaComando.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = TextoDeEntrada(datos, largo);
    const LineaComando linea = LineaComando::leer(texto);
    NombreServidor(linea.servidor);
    linea.servidorSinMarca();
    TextoConexionOracle(linea.baseDatos, linea.usuario, linea.clave);
    ArgumentosAccesoDirecto(linea.servidor, linea.baseDatos, linea.usuario);
    ValorParametro(texto, QStringLiteral("@UsuarioLogeado"));
    return 0;
}
