#pragma once

// The amounts a scale label shows next to its article: the label's total, its weight and the
// article's price per kilo, as texts for the screen and as the fields of the JSON check.

#include "core/gs1/DatosGs1.h"
#include "core/shopper/EtiquetaBalanza.h"

#include <QJsonObject>
#include <QString>
#include <optional>

struct ImportesBalanza {
    // The total: the label's own with a price label; with a weight label the weight times the
    // price per kilo, rounded to the cent with halves to even as FmtMoneda rounds (on the exact
    // product). Symbol and amount, "$ 3.372,55".
    QString total;
    double importeTotal = 0;
    // "0,746 kg" (the label's decimals); empty with a price label.
    QString peso;
    // The weight in kilograms; empty with a price label.
    std::optional<double> pesoKg;
    // The article's price per kilo: "$ 4.520,99 el kg".
    QString precioPorKilo;

    // `importe`: the amount the article's price text shows (FilaPresentacion::importe, the
    // offer price when it is the one shown), the price of one kilo. `simbolo`: as
    // AjustesPrecio::mSimbolo ("$ ").
    static ImportesBalanza Calcular(const EtiquetaBalanza& etiqueta, double importe,
                                    const QString& simbolo);
    // The same for a GS1 code's variable measure (net weight, price, or both): the code's price
    // when it carries one, else its weight times the price per kilo; the weight and the price
    // per kilo only when it carries a weight (AI 320n in pounds is shown in kilograms).
    static ImportesBalanza CalcularGs1(const DatosGs1& datos, double importe,
                                       const QString& simbolo);
    // The price of one kilo as the screen writes it: "$ 1.589,90 el kg".
    static QString PorKilo(double importe, const QString& simbolo);

    // "peso" (number, or null with a price label), "importe_etiqueta" (the total's text) and
    // "precio_por_unidad" (the price per kilo's text).
    QJsonObject json() const;
};
