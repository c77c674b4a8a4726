#pragma once

// The article resolution with scale labels: the ordinary lookup first, then, when it finds
// nothing and labels are read, the article of the label's scale code (PLU).

#include "balanza/AjustesBalanza.h"
#include "balanza/EtiquetaBalanza.h"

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
    // Statements sent, the ordinary lookup's included.
    qint64 sentencias = 0;

    bool porEtiqueta() const { return etiqueta.has_value(); }

    // Runs ExisteArticulo on `codigo` (same statements, same result when it finds the code).
    // Only when it finds nothing, labels are on and its normalised code decodes as a label,
    // the label's text is looked up: as the identifier (the identifier statement of the
    // ordinary lookup), or as the main and then the alternative barcodes 1 to 4. `recordset`
    // is left on the article's row when found, empty otherwise. One scan's statements read one
    // snapshot. No error handling of its own: a failure reaches the caller.
    static ResolucionBalanza Resolver(DB_Dll& sesion, const AjustesBalanza& ajustes,
                                      const QString& codigo, Recordset& recordset);
};
