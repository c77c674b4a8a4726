#pragma once

// What the kiosk tells the shopper about one article row beyond its description, code and
// price. Empty fields are not shown.

#include "oferta/AhorroOferta.h"

#include <QString>
#include <optional>

class QJsonObject;

struct DetalleComprador {
    // A weighed good's scale label: its total, shown in the price's place; its weight when it
    // carries one ("0,746 kg"); the article's price per kilo.
    QString importeEtiqueta;
    std::optional<double> peso;
    QString pesoTexto;
    // "$ 1.159,90 el kg", "$ 4.474,75 el litro", "$ 897,48 la unidad".
    QString precioPorUnidad;
    std::optional<AhorroOferta> ahorro;
    // What the kiosk says aloud; empty when it says nothing.
    QString textoHablado;

    // The price line as the screen shows it: the label's total for a scale label.
    QString precio(const QString& precioFila) const {
        return importeEtiqueta.isEmpty() ? precioFila : importeEtiqueta;
    }
    // The fields of `--consultar --json` that apply: peso, importe_etiqueta, precio_por_unidad,
    // precio_regular, ahorro, texto_hablado.
    void AgregarJson(QJsonObject& objeto) const;
};
