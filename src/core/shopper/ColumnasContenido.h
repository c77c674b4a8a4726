#pragma once

// The content of an article as the ERP's own columns state it, when the settings name them.

#include "core/shopper/AjustesPrecioUnidad.h"
#include "core/shopper/ContenidoEnvase.h"

#include <QString>

class DB_Dll;

class ColumnasContenido {
public:
    // "SELECT <content column>, <unit column> FROM V_MA_ARTICULOS WHERE idarticulo = " and
    // Conexion::LiteralValor(), where the identifier is bound. Raises ErrorVerificador 5 when a
    // column name is not a plain identifier (AjustesPrecioUnidad::EsIdentificador) or the
    // settings name no columns.
    static QString Sentencia(const AjustesPrecioUnidad& ajustes);

    // Runs that statement for the article `idArticulo` (trimmed, bound; the statement is
    // prepared once per session) and reads its first row: the quantity (a number, or a text in
    // the regional or point format) and the unit's name, as ContenidoEnvase::DeCantidad takes
    // them. Not known when the article has no row, or its quantity or unit are Null, 0 or not
    // understood. Sends nothing, and gives not known, when the settings name no columns. A
    // fault of the settings raises ErrorVerificador 5 from "PrecioUnidad" naming the setting, with
    // no box: a column name that is not an identifier, before anything is sent, or a statement
    // the ERP refuses (a column it does not have). A lost connection is the session's.
    static ContenidoEnvase Leer(DB_Dll& sesion, const AjustesPrecioUnidad& ajustes,
                                const QString& idArticulo);
};
