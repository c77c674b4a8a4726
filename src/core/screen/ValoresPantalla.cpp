#include "core/screen/ValoresPantalla.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

qint32 AjustarEntero(double numero) {
    const double redondeado = std::nearbyint(numero);
    if (!std::isfinite(redondeado) || redondeado > std::numeric_limits<qint32>::max() ||
        redondeado < std::numeric_limits<qint32>::min())
        throw ErrorVerificador(6, QStringLiteral("Desbordamiento"));
    return qint32(redondeado);
}

} // namespace

qint32 ValoresPantalla::EnteroLargo(const QString& texto) {
    const QString limpio = texto.trimmed();
    bool leido = false;
    double numero = QLocale().toDouble(limpio, &leido);
    if (!leido)
        numero = QLocale::c().toDouble(limpio, &leido);
    if (!leido)
        throw ErrorVerificador(13, QStringLiteral("No coinciden los tipos"));
    return AjustarEntero(numero);
}

qint32 ValoresPantalla::Espera(const QString& texto) {
    const qint32 segundos = AjustarEntero(ValorNumerico(texto));
    // A negative wait would show an article for no time at all; it is as wrong as 0.
    return segundos <= 0 ? ClavesQuiosco::Espera.porDefecto.toInt() : qMin(segundos, kEsperaMaxima);
}

QColor ValoresPantalla::Color(const QString& texto, qint32 porDefecto) {
    return ColorRgb(texto.trimmed().isEmpty() ? porDefecto : EnteroLargo(texto));
}

QColor ValoresPantalla::ColorRgb(qint32 valor) {
    const quint32 rgb = quint32(valor) & 0xFFFFFFu;
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}
