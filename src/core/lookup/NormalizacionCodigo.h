#pragma once

// The decorations a scanned code may carry (quantity prefix, lot prefix, minus of a negative
// scale label) and the two text operations that remove them. No database access.

#include <QString>

struct CodigoNormalizado {
    QString codigo;
    // True when a quantity prefix ("3*") was removed; the scale-label step then keeps the code.
    bool prefijoCantidad = false;
};

// Optional sign, digits and at most one decimal separator (the machine's or a point), after
// trimming; an empty text is not numeric.
bool EsTextoNumerico(const QString& texto);

// Removes a quantity prefix, then, when the ERP assigns lots automatically, a lot prefix.
CodigoNormalizado NormalizarCodigo(const QString& codigo, bool lotesAutomaticos);

// Drops the minus of a negative scale label ("-2" + 12 digits, or "-0" + 11 digits), unless a
// quantity prefix was removed.
QString QuitarSignoEtiqueta(const QString& codigo, bool prefijoCantidad);
