#include "core/shopper/ContenidoArticulo.h"

#include "core/shopper/ColumnasContenido.h"

ContenidoEnvase ContenidoArticulo::DeTextos(const QString& presentacion,
                                            const QString& descripcion) {
    const ContenidoEnvase dePresentacion = ContenidoEnvase::Interpretar(presentacion);
    return dePresentacion.conocido() ? dePresentacion : ContenidoEnvase::Interpretar(descripcion);
}

ContenidoEnvase ContenidoArticulo::Leer(DB_Dll& sesion, const AjustesPrecioUnidad& ajustes,
                                        const QString& idArticulo, const QString& presentacion,
                                        const QString& descripcion) {
    if (!ajustes.mActivo)
        return {};
    const ContenidoEnvase deColumnas = ColumnasContenido::Leer(sesion, ajustes, idArticulo);
    return deColumnas.conocido() ? deColumnas : DeTextos(presentacion, descripcion);
}
