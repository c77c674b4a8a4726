#pragma once

// The net content of an article's package: one quantity in one base unit (kilogram, litre or
// unit), read from a presentation or description text, or from the ERP's own columns.
//
// A text is read as a sequence of tokens, in lower case:
//   number   digits, optionally followed by a decimal part: "," and digits ("1,5", "0,750"), or
//            "." and one or two digits ("1.5", "2.25"); or a fraction "1/2", "3/4". A "." followed
//            by exactly three digits ("1.000") could be a thousands separator or a decimal point:
//            a text using one is not read. A digit run directly after another number's "." or ","
//            part is a number of its own.
//   word     a run of letters ("paquete", "kg", "nº"); "c.c." reads as "cc" and "cm³" as "cm3".
//   x        the word "x" or the sign "×".
//   Anything else (blanks, "+", "-", "%", "(", ...) only separates tokens.
// Units (the words that may follow a number), with their factor to the base unit:
//   kilogram  g gr grs grm grms gramo gramos (0.001); kg kgs kilo kilos kilogramo kilogramos (1)
//   litre     ml mls cc cm3 mililitro mililitros (0.001); cl (0.01); l lt lts ltr ltrs litro
//             litros (1)
//   unit      u un und unid unids unidad unidades ud uds (1)
// A measure is one of:
//   number unit                      "500 g", "1,5 l", "x 4 u" (a "x" before it is a word)
//   count x number unit              "6 x 350 cc" = 2,1 litre; "2 x 4 u" = 8 units
//   count unit-of-units x number unit  "6 u x 350 cc" = 2,1 litre (mass or volume after the x)
//   number unit x count              "350 cc x 6" = 2,1 litre (the count followed by no unit)
// where a count is a whole number of at least 1 written without decimals.
// The text is read only when
//   - every number in it belongs to a measure: "Talle 40", "Caja x 220", "20 saquitos",
//     "30 m", "400 mg", "Harina 0000 1 kg" are not read (a number whose meaning is not known);
//   - no number follows a size or model word (talle, talla, nro, nº, n, num, numero, número),
//     so that "Talle 3 x 30 u" is not taken for 90 units;
//   - it has at least one measure, and all its measures are the same quantity of the same unit
//     ("500 g + 100 ml" and "Pack x 3 u 90 g" are not read, "1 kg (1000 g)" is 1 kg);
//   - that quantity is above 0.
// Nothing is guessed: a text without a number ("Botella retornable", "x kg") is not read either.

#include <QString>

struct ContenidoEnvase {
    enum class Unidad { Ninguna, Kilogramo, Litro, Unidad };

    // In the base unit; 0 with Unidad::Ninguna when the content is not known.
    double cantidad = 0;
    Unidad unidad = Unidad::Ninguna;

    bool conocido() const { return unidad != Unidad::Ninguna && cantidad > 0; }

    // The content a text states, by the grammar above; not known when the text is not read.
    static ContenidoEnvase Interpretar(const QString& texto);
    // A quantity and the name of its unit (one of the unit words above, any letter case,
    // blanks around ignored): "500" and "GR" is 0.5 kg. Not known for an unknown unit or a
    // quantity that is not above 0.
    static ContenidoEnvase DeCantidad(double cantidad, const QString& unidad);

    // Same unit, quantities equal to a millionth of the base unit.
    bool operator==(const ContenidoEnvase& otro) const;
};
