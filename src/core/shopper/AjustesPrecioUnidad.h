#pragma once

// The settings of the price per unit of measure (per kilo, litre or unit) shown beside the
// selling price.

#include <QString>
#include <functional>

struct AjustesPrecioUnidad {
    // Verificador_PrecioUnidad: "SI" shows the price per unit of measure. Off by default.
    bool mActivo = false;
    // Verificador_ColumnaContenido and Verificador_ColumnaUnidad: the columns of V_MA_ARTICULOS
    // holding the content's quantity and its unit ("g", "kg", "ml", "l", "un"...). Blank: the
    // content is parsed from the presentation or description text. As read (trimmed); they are
    // checked as identifiers where they are put into a statement (ColumnasContenido).
    QString mColumnaContenido;
    QString mColumnaUnidad;

    // Both columns are named: the content is read from them first.
    bool conColumnas() const { return !mColumnaContenido.isEmpty() && !mColumnaUnidad.isEmpty(); }

    // A plain identifier: a letter or underscore, then letters, digits and underscores (ASCII).
    static bool EsIdentificador(const QString& nombre);

    // Reads the keys through `cfg` (a key's value as Cfg returns it; a missing key reads as one
    // blank). "SI" is taken trimmed and in any letter case; anything else is "NO".
    static AjustesPrecioUnidad Leer(const std::function<QString(const QString&)>& cfg);
};
