#pragma once

#include <QString>

// The caption a font label of the configuration dialog shows once a font is known:
// field + " Fuente: " + face + " Tamaño: " + size. "Grabar" reads the font back from it.
class DescripcionFuente {
public:
    static QString Texto(const QString& campo, const QString& cara, const QString& tamano);

    // The face written after "Fuente: " up to "Tamaño", trimmed; empty without "Fuente: ".
    static QString Cara(const QString& descripcion);
    // The size after "Tamaño: " read as the leading number of the text (a point is the
    // decimal separator: "10,5" reads 10) and rounded halves to even; 0 without "Tamaño: ".
    static qint32 Tamano(const QString& descripcion);

    // A size as the machine writes a single-precision number: "12", "10.5" or "10,5".
    static QString TextoTamano(float tamano);

    // The number at the start of `texto` (after blanks): sign, digits, a point and digits, an
    // exponent. Reading stops at the first character that cannot continue it; no number
    // reads 0.
    static double NumeroInicial(const QString& texto);
};
