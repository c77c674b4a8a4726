#include "core/shopper/ImportesBalanza.h"

#include "core/lookup/Formatos.h"

#include <QJsonValue>
#include <cmath>

namespace {

// Prices are read with four decimals (ValorNumerico).
constexpr int kDecimalesPrecio = 4;

qint64 potenciaDeDiez(int exponente) {
    qint64 valor = 1;
    for (int i = 0; i < exponente; ++i)
        valor *= 10;
    return valor;
}

// `unidades` / 10^`decimales` kilograms times `porKilo`, in cents, halves to even, computed on
// the exact product of the two decimal numbers. Empty when the product does not fit 64 bits.
std::optional<qint64> centavosExactos(qint64 unidades, int decimales, double porKilo) {
    const qint64 precio = std::llround(std::fabs(porKilo) * potenciaDeDiez(kDecimalesPrecio));
    qint64 producto = 0;
    if (__builtin_mul_overflow(unidades, precio, &producto))
        return std::nullopt;
    // The product has decimales + 4 decimals; cents keep 2 of them.
    const qint64 divisor = potenciaDeDiez(decimales + kDecimalesPrecio - 2);
    qint64 centavos = producto / divisor;
    const qint64 resto = producto % divisor;
    if (2 * resto > divisor || (2 * resto == divisor && centavos % 2 != 0))
        ++centavos;
    return porKilo < 0 ? -centavos : centavos;
}

} // namespace

ImportesBalanza ImportesBalanza::Calcular(const EtiquetaBalanza& etiqueta, double importe,
                                          const QString& simbolo) {
    ImportesBalanza importes;
    if (etiqueta.esPeso()) {
        const double kilos = etiqueta.valor();
        const std::optional<qint64> centavos =
            centavosExactos(etiqueta.unidades, etiqueta.decimales, importe);
        importes.importeTotal = centavos ? double(*centavos) / 100.0 : kilos * importe;
        importes.pesoKg = kilos;
        importes.peso = FmtMoneda(kilos, etiqueta.decimales) + QStringLiteral(" kg");
    } else {
        importes.importeTotal = etiqueta.valor();
    }
    importes.total = simbolo + FmtMoneda(importes.importeTotal);
    importes.precioPorKilo = PorKilo(importe, simbolo);
    return importes;
}

ImportesBalanza ImportesBalanza::CalcularGs1(const DatosGs1& datos, double importe,
                                             const QString& simbolo) {
    // Kilograms as the code gives them; pounds in grams.
    const std::optional<DatosGs1::Cantidad> kilos =
        datos.pesoKg ? datos.pesoKg
        : datos.kilos()
            ? std::optional(DatosGs1::Cantidad{std::llround(*datos.kilos() * 1000.0), 3})
            : std::nullopt;
    EtiquetaBalanza etiqueta;
    const DatosGs1::Cantidad valor =
        datos.importe ? *datos.importe : kilos.value_or(DatosGs1::Cantidad{});
    etiqueta.tipo = datos.importe ? AjustesBalanza::Valor::Importe : AjustesBalanza::Valor::Peso;
    etiqueta.unidades = valor.unidades;
    etiqueta.decimales = valor.decimales;
    ImportesBalanza importes = Calcular(etiqueta, importe, simbolo);
    if (!kilos) {
        importes.precioPorKilo.clear();
    } else if (datos.importe) {
        importes.pesoKg = kilos->valor();
        importes.peso = FmtMoneda(kilos->valor(), kilos->decimales) + QStringLiteral(" kg");
    }
    return importes;
}

QString ImportesBalanza::PorKilo(double importe, const QString& simbolo) {
    return simbolo + FmtMoneda(importe) + QStringLiteral(" el kg");
}

QJsonObject ImportesBalanza::json() const {
    return {
        {QStringLiteral("peso"), pesoKg ? QJsonValue(*pesoKg) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("importe_etiqueta"), total},
        {QStringLiteral("precio_por_unidad"), precioPorKilo},
    };
}
