#pragma once

// What the kiosk tells the shopper about one article row beyond its description, code and
// price. Empty fields are not shown.

#include "core/shopper/AhorroOferta.h"
#include "core/shopper/ImportesBalanza.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

struct DetalleComprador {
    // The whole price text the screen shows in the price's place when it is not the row's own
    // (FilaPresentacion::precio): a scale label's total "$ 3.368,67", the price of an article
    // sold by weight with its unit "$ 1.589,90 el kg". Empty: the row's price stands.
    QString precio;
    // A weighed good's scale label: its total (also in `precio`), and its weight when it
    // carries one.
    std::optional<ImportesBalanza> etiqueta;
    // "$ 1.159,90 el kg", "$ 4.474,75 el litro", "$ 897,48 la unidad" (a label's price per kilo).
    QString precioPorUnidad;
    std::optional<AhorroOferta> ahorro;
    // A GS1 code's expiry and lot: "Vence 31/12/2027", "Lote ABC123"; `vencido` when the expiry
    // is past on the day of the scan.
    QString vencimiento;
    QString lote;
    bool vencido = false;
    // The `gs1` object of the JSON check; empty when the scan was no GS1 code.
    QJsonObject gs1;
    // What the kiosk says aloud; empty when it says nothing.
    QString textoHablado;

    // The texts the screen shows beside or under the price, in its order, empty ones left out:
    // "VENCIDO" when expired, the expiry and the lot, the label's weight, the price per unit,
    // then with a saving the mark, the regular price and the saving.
    QStringList Lineas() const;
    // The mark of an expired lot.
    static QString marcaVencido() { return QStringLiteral("VENCIDO"); }

    // The fields of `--consultar --json` that apply: peso, importe_etiqueta, precio_por_unidad,
    // precio_regular, ahorro, texto_hablado, gs1.
    void AgregarJson(QJsonObject& objeto) const;
};
