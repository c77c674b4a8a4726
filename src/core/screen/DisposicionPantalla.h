#pragma once

#include "core/common/EjecutorPasos.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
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
    // window's). `rotacionOfertas`: "VerificaOferta" reads "SI". Each step throws
    // ErrorVerificador 380 when it would give an element a negative size.
    static QList<EjecutorPasos::Paso>
    PasosRedimension(Elementos& e, QSizeF pantalla, const QString& medidas, bool rotacionOfertas);

    // True when the screen is the size the layout setting's tables were drawn for: 1920 × 1080
    // pixels for "1920x1080", 1280 × 1024 for any other value (either, before the setting is
    // read). Those screens keep the tables' exact positions; any other is laid out by
    // `Adaptada`.
    static bool Exacta(const QString& medidas, QSize pixeles);

    // What the screen is laid out for.
    enum class Contenido { ConImagen, SinImagen, Publicidad };
    // The designed screen of `medidas`, in twips: 1920 × 1080 or 1280 × 1024 pixels.
    static QSizeF TamanoDiseno(const QString& medidas);
    // Every element of a screen of `pantalla` twips, landscape or portrait: the layout of the
    // designed screen of `medidas` for `contenido`, stretched to this screen as the background
    // pictures are, so that each element keeps to the panel its background draws for it.
    // The code box keeps its size in its corner; the welcome text keeps clear of it, centred
    // on what remains of the bar.
    static void Adaptada(Elementos& e, QSizeF pantalla, const QString& medidas,
                         Contenido contenido);
    // The out-of-service screen: its message takes the upper third above the bar, clear of the
    // middle of the screen, where the operator's box about the lost connection stands.
    static void FueraDeServicio(Elementos& e, QSizeF pantalla);
    // How far down the out-of-service message may reach, as a share of the screen's height.
    static constexpr double kAltoFueraDeServicio = 0.34;

    static constexpr double kTwipsPorPulgada = 1440.0;
    static double aTwips(int pixeles, double dpi) { return pixeles * kTwipsPorPulgada / dpi; }
    // Edges are rounded separately, so elements that touch in twips touch in pixels.
    static QRect aPixeles(const QRectF& twips, double dpiX, double dpiY);
};
