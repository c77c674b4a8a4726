#include "core/gs1/DatosGs1.h"

#include <QHash>

#include <cmath>

namespace {

constexpr double kKilosPorLibra = 0.45359237;

} // namespace

double DatosGs1::Cantidad::valor() const {
    return double(unidades) / std::pow(10.0, decimales);
}

QString DatosGs1::CodigoMoneda(const QString& alfa) {
    static const QHash<QString, QString> codigos = {
        {QStringLiteral("ARS"), QStringLiteral("032")},
        {QStringLiteral("BOB"), QStringLiteral("068")},
        {QStringLiteral("BRL"), QStringLiteral("986")},
        {QStringLiteral("CLP"), QStringLiteral("152")},
        {QStringLiteral("COP"), QStringLiteral("170")},
        {QStringLiteral("CRC"), QStringLiteral("188")},
        {QStringLiteral("DOP"), QStringLiteral("214")},
        {QStringLiteral("EUR"), QStringLiteral("978")},
        {QStringLiteral("GTQ"), QStringLiteral("320")},
        {QStringLiteral("MXN"), QStringLiteral("484")},
        {QStringLiteral("PEN"), QStringLiteral("604")},
        {QStringLiteral("PYG"), QStringLiteral("600")},
        {QStringLiteral("USD"), QStringLiteral("840")},
        {QStringLiteral("UYU"), QStringLiteral("858")},
    };
    return codigos.value(alfa.toUpper());
}

std::optional<double> DatosGs1::kilos() const {
    if (pesoKg)
        return pesoKg->valor();
    if (pesoLb)
        return pesoLb->valor() * kKilosPorLibra;
    return std::nullopt;
}

QStringList DatosGs1::Formas() const {
    QStringList formas{gtin, gtin, gtin, gtin};
    if (gtin.startsWith(QLatin1Char('0')))
        formas[1] = gtin.mid(1);
    if (gtin.startsWith(QLatin1String("00")))
        formas[2] = gtin.mid(2);
    if (gtin.startsWith(QLatin1String("000000")))
        formas[3] = gtin.mid(6);
    return formas;
}

QJsonObject DatosGs1::json(const QDate& hoy) const {
    QJsonObject objeto;
    if (!gtin.isEmpty())
        objeto.insert(QStringLiteral("gtin"), gtin);
    if (!lote.isEmpty())
        objeto.insert(QStringLiteral("lote"), lote);
    if (!serie.isEmpty())
        objeto.insert(QStringLiteral("serie"), serie);
    if (vencimiento) {
        objeto.insert(QStringLiteral("vencimiento"), vencimiento->toString(Qt::ISODate));
        objeto.insert(QStringLiteral("vencido"), vencido(hoy));
    }
    if (const auto kg = kilos())
        objeto.insert(QStringLiteral("peso_kg"), *kg);
    if (importe)
        objeto.insert(QStringLiteral("importe"), importe->valor());
    return objeto;
}
