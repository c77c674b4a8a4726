#include "core/gs1/DatosGs1.h"

#include <cmath>

namespace {

constexpr double kKilosPorLibra = 0.45359237;

} // namespace

double DatosGs1::Cantidad::valor() const {
    return double(unidades) / std::pow(10.0, decimales);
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
