#pragma once

#include "common/EjecutorPasos.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where the kiosk screen's elements sit, in twips (1/1440 inch) as the layout is given; the
// window converts them to pixels with the screen's resolution. Each rectangle is relative to
// its container: `lblTexto` to `frmTexto`; `Image1` and `frmNombre` to `Picture1`; `lblNombre`
// to `frmNombre`; everything else to the screen.
class DisposicionPantalla {
public:
    struct Elementos {
        QRectF frmTexto, lblTexto;
        QRectF Picture1, Image1, frmNombre, lblNombre;
        QRectF lblDescArticulo, lblPrecioArticulo, lblCodigo;
        QRectF txtCodigo;
    };

    // The elements as the screen is designed, before its first resize.
    static Elementos Diseno();

    // Places the three article labels for the layout size and the presence of a picture.
    static void AcomodarDescripcion_Publicidad(Elementos& e, const QString& medidas, bool conImagen,
                                               double anchoPantalla);

    // Steps 2 to 6 of the resize for a screen of `pantalla` twips (step 1, maximising, is the
    // window's). `rotacionOfertas`: "Verificaoferta" reads "SI". Each step throws
    // ErrorVerificador 380 when it would give an element a negative size.
    static QList<EjecutorPasos::Paso>
    PasosRedimension(Elementos& e, QSizeF pantalla, const QString& medidas, bool rotacionOfertas);

    static constexpr double kTwipsPorPulgada = 1440.0;
    static double aTwips(int pixeles, double dpi) { return pixeles * kTwipsPorPulgada / dpi; }
    // Edges are rounded separately, so elements that touch in twips touch in pixels.
    static QRect aPixeles(const QRectF& twips, double dpiX, double dpiY);
};
