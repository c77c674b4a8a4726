#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// Fitting a picture into a picture box: never enlarged, reduced one side at a time keeping the
// proportion, centred. Computed in single precision in the order the kiosk always has, so that
// a picture lands on the same pixels as it always did.
class EscalaImagen {
public:
    // Shortens `lado` by `exceso` and `otroLado` in proportion.
    static void ReducirLado(float& lado, float& otroLado, float exceso);
    // The size of a w × h picture fitted into a bw × bh box (both in twips).
    static QSizeF CalcularEscala(float ancho, float alto, float anchoCaja, float altoCaja);
    // A picture's pixel size as the platform reports it (whole HIMETRIC units at `dpi`), in
    // twips.
    static QSizeF TamanoEnTwips(QSize pixeles, double dpiX, double dpiY);
    // Where `Escalar_Imagen` paints a picture of `imagen` twips into a `caja` twips box.
    static QRectF Ubicacion(QSizeF imagen, QSizeF caja);
    // That place in pixels: position and size rounded each on its own, so that a picture
    // painted at its own size keeps its pixel size.
    static QRect EnPixeles(const QRectF& lugar, double dpiX, double dpiY);
};
