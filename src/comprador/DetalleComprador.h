#pragma once

// What the kiosk tells the shopper about one article row beyond its description, code and
// price. Empty fields are not shown.

#include "balanza/ImportesBalanza.h"
#include "oferta/AhorroOferta.h"

#include <QString>
#include <optional>

class QJsonObject;

struct DetalleComprador {
    // A weighed good's scale label: its total, shown in the price's place, and its weight when
    // it carries one.
    std::optional<ImportesBalanza> etiqueta;
    // The price text the screen shows in the price's place when it is not the row's own (a
    // label's total, a price with its unit); empty: the row's price.
    QString precio;
    // "$ 1.159,90 el kg", "$ 4.474,75 el litro", "$ 897,48 la unidad" (a label's price per kilo).
    QString precioPorUnidad;
    std::optional<AhorroOferta> ahorro;
    // What the kiosk says aloud; empty when it says nothing.
    QString textoHablado;

    // The fields of `--consultar --json` that apply: peso, importe_etiqueta, precio_por_unidad,
    // precio_regular, ahorro, texto_hablado.
    void AgregarJson(QJsonObject& objeto) const;
};
