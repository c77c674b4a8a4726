#pragma once

// A scale label read from its 13 digits: GS1 variable-measure numbers of restricted
// circulation, a prefix, the article's scale code (PLU), the total price or the weight, and a
// check digit. Pure text work, no database.

#include "core/shopper/AjustesBalanza.h"

#include <QString>
#include <optional>

class EtiquetaBalanza {
public:
    // The code as decoded (13 digits).
    QString codigo;
    int prefijo = 0;
    // The scale code's digits as printed, leading zeros included.
    QString plu;
    // The text the article is looked up by: the scale code through the settings' pattern.
    QString buscado;
    AjustesBalanza::Valor tipo = AjustesBalanza::Valor::Importe;
    // The value's digits as an integer, and how many of them are decimals: 337255 and 2 is
    // 3372.55 (pesos); 746 and 3 is 0.746 (kg).
    qint64 unidades = 0;
    int decimales = 0;

    // The value as a number: the total price, or the weight in kilograms.
    double valor() const;
    bool esPeso() const { return tipo == AjustesBalanza::Valor::Peso; }

    // The label in `codigo` (trimmed): exactly 13 digits, a valid check digit, one of the
    // settings' prefixes. Anything else is not a label. The on/off setting is not looked at:
    // the resolution decides whether labels are read at all.
    static std::optional<EtiquetaBalanza> Decodificar(const AjustesBalanza& ajustes,
                                                      const QString& codigo);

    // The GS1 check digit of the digits before it (weights 3 and 1 from the right, modulo 10);
    // -1 when `digitos` holds anything but digits or nothing.
    static int DigitoControl(const QString& digitos);

    // `patron` with each "{PLU}" replaced by `plu` without leading zeros ("0" when it is all
    // zeros) and each "{PLU:n}" by the same padded with zeros to n digits (never cut).
    static QString AplicarPatron(const QString& patron, const QString& plu);
    // At least one "{PLU}" or "{PLU:n}" (n 1 to 12, any letter case), every brace part of one.
    static bool PatronValido(const QString& patron);
};
