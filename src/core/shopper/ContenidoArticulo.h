#pragma once

// Which content an article's price per unit of measure is computed from.

#include "core/shopper/AjustesPrecioUnidad.h"
#include "core/shopper/ContenidoEnvase.h"

#include <QString>

class DB_Dll;

class ContenidoArticulo {
public:
    // The presentation text's content when it is read (ContenidoEnvase::Interpretar), else the
    // description's; not known when neither is read.
    static ContenidoEnvase DeTextos(const QString& presentacion, const QString& descripcion);

    // With the feature off: not known, nothing sent. On: the ERP columns' content
    // (ColumnasContenido::Leer) when the settings name them and it is known, else DeTextos.
    // A fault of the columns' settings reaches the caller (see ColumnasContenido::Leer).
    static ContenidoEnvase Leer(DB_Dll& sesion, const AjustesPrecioUnidad& ajustes,
                                const QString& idArticulo, const QString& presentacion,
                                const QString& descripcion);
};
