#pragma once

// What a GS1 code tells about one trade item: its GTIN and the attributes a price check uses
// (lot, serial, dates, net weight, price), read from an element string or a Digital Link.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

struct DatosGs1 {
    // A decimal value as the code carries it: digits and how many of them are decimals
    // (001250 with 3 decimals is 1.250).
    struct Cantidad {
        qint64 unidades = 0;
        int decimales = 0;
        double valor() const;
        bool operator==(const Cantidad&) const = default;
    };

    // The AIM symbology identifier the scanner sent ("]d2", "]Q1"); empty without one.
    QString simbologia;
    // AI 01, always 14 digits with a valid check digit.
    QString gtin;
    // AI 10 and 21.
    QString lote;
    QString serie;
    // AI 11 production, 13 packaging, 15 best before, 16 sell by, 17 expiry.
    std::optional<QDate> produccion;
    std::optional<QDate> envasado;
    std::optional<QDate> consumoPreferente;
    std::optional<QDate> venta;
    std::optional<QDate> vencimiento;
    // AI 310n (net kilograms) and 320n (net pounds).
    std::optional<Cantidad> pesoKg;
    std::optional<Cantidad> pesoLb;
    // AI 392n (price in the local currency) or 393n (price with its ISO 4217 currency code in
    // `moneda`).
    std::optional<Cantidad> importe;
    QString moneda;
    // The data came from a Digital Link URI.
    bool enlace = false;

    // The ISO 4217 numeric code ("032") of the currency whose alphabetic code is `alfa`
    // ("ARS"), for the currencies of the region the kiosk is sold in; empty for any other.
    static QString CodigoMoneda(const QString& alfa);

    // The net weight in kilograms: AI 310n, else AI 320n converted.
    std::optional<double> kilos() const;
    // The expiry date is before `hoy`.
    bool vencido(const QDate& hoy) const { return vencimiento && *vencimiento < hoy; }

    // The texts the ERP may keep the GTIN as, always four (a form that does not apply repeats
    // the GTIN-14): GTIN-14, GTIN-13 without its leading zero, GTIN-12 and GTIN-8.
    QStringList Formas() const;

    // The `gs1` object of the command-line check: gtin, lote, serie, vencimiento (ISO date),
    // vencido, peso_kg, importe, each present only when the code carries it.
    QJsonObject json(const QDate& hoy) const;
};
