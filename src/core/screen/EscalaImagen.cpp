#include "core/screen/EscalaImagen.h"

#include <cmath>

void EscalaImagen::ReducirLado(float& lado, float& otroLado, float exceso) {
    const float proporcion = lado > 0 ? otroLado * 100.0f / lado : 0.0f;
    lado = lado - exceso;
    otroLado = lado * proporcion / 100.0f;
}

QSizeF EscalaImagen::CalcularEscala(float ancho, float alto, float anchoCaja, float altoCaja) {
    // A box without room has nothing to fit into (and the reductions would never settle).
    if (!(anchoCaja > 0) || !(altoCaja > 0) || !std::isfinite(ancho) || !std::isfinite(alto))
        return QSizeF(0, 0);
    // Each pass leaves one side at most its limit; a few passes always settle, the bound
    // only guards against a rounding surprise.
    for (int vuelta = 0; vuelta < 64; ++vuelta) {
        const bool anchoCabe = ancho <= anchoCaja;
        const bool altoCabe = alto <= altoCaja;
        if (anchoCabe && altoCabe)
            break;
        const bool reducirAlto = anchoCabe || (!altoCabe && ancho < alto);
        if (reducirAlto)
            ReducirLado(alto, ancho, alto - altoCaja);
        else
            ReducirLado(ancho, alto, ancho - anchoCaja);
    }
    return QSizeF(std::min(ancho, anchoCaja), std::min(alto, altoCaja));
}

QSizeF EscalaImagen::TamanoEnTwips(QSize pixeles, double dpiX, double dpiY) {
    // Whole HIMETRIC units, then single-precision twips. The arithmetic is kept in float on
    // purpose: a double result narrowed to float can lose its narrowing to GCC 12's vectoriser.
    const auto twips = [](int px, double dpi) {
        const float himetric = float(std::round(px * 2540.0 / dpi));
        return himetric * 1440.0f / 2540.0f;
    };
    return QSizeF(twips(pixeles.width(), dpiX), twips(pixeles.height(), dpiY));
}

QRectF EscalaImagen::Ubicacion(QSizeF imagen, QSizeF caja) {
    const QSizeF nuevo = CalcularEscala(float(imagen.width()), float(imagen.height()),
                                        float(caja.width()), float(caja.height()));
    const float x = (float(caja.width()) - float(nuevo.width())) / 2.0f;
    const float y = (float(caja.height()) - float(nuevo.height())) / 2.0f;
    return QRectF(x, y, nuevo.width(), nuevo.height());
}

QRect EscalaImagen::EnPixeles(const QRectF& lugar, double dpiX, double dpiY) {
    const auto px = [](double twips, double dpi) { return int(std::lround(twips * dpi / 1440.0)); };
    return QRect(px(lugar.x(), dpiX), px(lugar.y(), dpiY), px(lugar.width(), dpiX),
                 px(lugar.height(), dpiY));
}
