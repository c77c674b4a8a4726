#pragma once

// The article resolution with scale labels: the ordinary lookup first, then, when it finds
// nothing and labels are read, the article of the label's scale code (PLU).

#include "core/shopper/AjustesBalanza.h"
#include "core/shopper/EtiquetaBalanza.h"

#include <QString>
#include <optional>

class DB_Dll;
class Recordset;

class ResolucionBalanza {
public:
    bool encontrado = false;
    // The article's IdArticulo when found; otherwise the normalised code, as ExisteArticulo
    // leaves it.
    QString codigo;
    // The label the article was found by; empty when the ordinary lookup found it, or when
    // nothing was found.
    std::optional<EtiquetaBalanza> etiqueta;
    // The found article's own unit (its UDBASE), read when labels are on; empty otherwise.
    QString unidad;
    // Why a label that decoded was not taken (the daily log's text): its value is zero, or its
    // article is not sold by weight. Empty otherwise.
    QString rechazo;
    // Statements sent, the ordinary lookup's included.
    qint64 sentencias = 0;

    bool porEtiqueta() const { return etiqueta.has_value(); }

    // Runs ExisteArticulo on `codigo` (same statements, same result when it finds the code).
    // Only when it finds nothing, labels are on and its normalised code decodes as a label,
    // the label's text is looked up: as the identifier (the identifier statement of the
    // ordinary lookup), or as the main and then the alternative barcodes 1 to 4. A scale
    // prints labels only for goods sold by weight: a label whose value is zero (nothing sent
    // for it) or whose article's unit is not one of the settings' weighed units finds nothing,
    // and says why in `rechazo`. `recordset` is left on the article's row when found, closed
    // otherwise. One scan's statements read one snapshot. No error handling of its own: a
    // failure reaches the caller.
    static ResolucionBalanza Resolver(DB_Dll& sesion, const AjustesBalanza& ajustes,
                                      const QString& codigo, Recordset& recordset);

    // The unit of the article `idArticulo` (trimmed), for a row shown without a scan (the
    // offer rotation's): one statement; empty when there is no such article.
    static QString Unidad(DB_Dll& sesion, const QString& idArticulo);
};
