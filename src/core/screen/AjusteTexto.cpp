#include "core/screen/AjusteTexto.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>

namespace {

// Room for the glyphs a font's metrics leave out (italic overhang, rounding to pixels).
constexpr double kHolgura = 2;

QFont ConPixeles(QFont fuente, int pixeles) {
    fuente.setPixelSize(pixeles);
    return fuente;
}

} // namespace

QSizeF AjusteTexto::Tamano(const QFont& fuente, const QString& texto, double ancho, bool envolver) {
    if (texto.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF medidas(fuente);
    const int banderas = envolver ? int(Qt::TextWordWrap) : 0;
    const QRectF caja(0, 0, envolver ? ancho : 1e6, 1e6);
    return medidas.boundingRect(caja, banderas, texto).size() + QSizeF(kHolgura, 0);
}

bool AjusteTexto::Cabe(const QFont& fuente, const QString& texto, QSizeF caja, bool envolver) {
    const QSizeF tamano = Tamano(fuente, texto, caja.width(), envolver);
    return tamano.width() <= caja.width() && tamano.height() <= caja.height();
}

double AjusteTexto::Pixeles(const QFont& fuente, double dpi) {
    return fuente.pixelSize() > 0 ? fuente.pixelSize() : fuente.pointSizeF() * dpi / 72.0;
}

QFont AjusteTexto::Reducida(const QFont& fuente, const QString& texto, QSizeF caja, bool envolver) {
    if (Cabe(fuente, texto, caja, envolver))
        return fuente;
    // In pixels from here: the line's height bounds the size the search starts below.
    return MayorQueCabe(fuente, texto, caja, envolver,
                        int(std::floor(QFontMetricsF(fuente).height())));
}

QFont AjusteTexto::Mayor(const QFont& fuente, const QString& texto, QSizeF caja, int maximoPx) {
    return MayorQueCabe(fuente, texto, caja, false, maximoPx);
}

QFont AjusteTexto::MayorQueCabe(const QFont& fuente, const QString& texto, QSizeF caja,
                                bool envolver, int maximoPx) {
    int menor = kMinimoPx;
    int mayor = qMax(maximoPx, kMinimoPx);
    while (menor < mayor) {
        const int medio = (menor + mayor + 1) / 2;
        if (Cabe(ConPixeles(fuente, medio), texto, caja, envolver))
            menor = medio;
        else
            mayor = medio - 1;
    }
    return ConPixeles(fuente, menor);
}

QRect AjusteTexto::Lugar(const QFont& fuente, const QString& texto, const QRect& caja,
                         Qt::Alignment alineacion, bool envolver) {
    if (texto.isEmpty())
        return QRect(caja.center(), QSize(0, 0));
    const QFontMetrics medidas(fuente);
    const int banderas = int(alineacion) | (envolver ? int(Qt::TextWordWrap) : 0);
    const QRect lineas = medidas.boundingRect(caja, banderas, texto);
    const bool unaLinea =
        !texto.contains(u'\n') && medidas.horizontalAdvance(texto) <= caja.width();
    if (!unaLinea)
        return lineas;
    return medidas.tightBoundingRect(texto).translated(lineas.left(),
                                                       lineas.top() + medidas.ascent());
}

QSize AjusteTexto::Espacio(const QRect& caja, Qt::Alignment alineacion,
                           const QList<QRect>& ocupados) {
    // Twice the distance from the centre for a centred text: it grows both ways.
    const bool centrado = alineacion & Qt::AlignVCenter;
    const bool abajo = alineacion & Qt::AlignBottom;
    int alto = caja.height();
    for (const QRect& ocupado : ocupados) {
        if (ocupado.isEmpty() || !ocupado.intersects(caja))
            continue;
        if (centrado) {
            const int centro = caja.top() + caja.height() / 2;
            const int mitad = ocupado.top() >= centro     ? ocupado.top() - centro
                              : ocupado.bottom() < centro ? centro - ocupado.bottom() - 1
                                                          : 0;
            // A pixel's clearance: the label rounds the centred text's top.
            alto = qMin(alto, 2 * qMax(0, mitad - 1));
        } else if (abajo) {
            alto =
                qMin(alto, ocupado.bottom() < caja.bottom() ? caja.bottom() - ocupado.bottom() : 0);
        } else {
            alto = qMin(alto, ocupado.top() > caja.top() ? ocupado.top() - caja.top() : 0);
        }
    }
    return QSize(caja.width(), qMax(0, alto));
}
