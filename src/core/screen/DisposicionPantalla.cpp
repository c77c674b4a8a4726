#include "core/screen/DisposicionPantalla.h"

#include "core/common/ErrorVerificador.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAltoMaximoImagen = 12000;
constexpr double kMargen = 80;

void Medida(double valor) {
    if (valor < 0 || !std::isfinite(valor))
        throw ErrorVerificador(380, QStringLiteral("El valor de la propiedad no es válido"));
}

void FijarAlto(QRectF& r, double alto) {
    Medida(alto);
    r.setHeight(alto);
}

void FijarAncho(QRectF& r, double ancho) {
    Medida(ancho);
    r.setWidth(ancho);
}

// Moves without changing the size (a control's Left and Top).
void FijarIzquierda(QRectF& r, double x) {
    r.moveLeft(x);
}
void FijarArriba(QRectF& r, double y) {
    r.moveTop(y);
}

double AltoEtiquetas(const DisposicionPantalla::Elementos& e) {
    return e.lblCodigo.height() + e.lblPrecioArticulo.height() + e.lblDescArticulo.height();
}

} // namespace

DisposicionPantalla::Elementos DisposicionPantalla::Diseno() {
    Elementos e;
    e.frmTexto = QRectF(0, 15360, 19200, 840);
    e.lblTexto = QRectF(0, 0, 19200, 840);
    e.Picture1 = QRectF(4800, 80, 9850, 7800);
    e.Image1 = QRectF(0, 0, 9850, 7800);
    e.frmNombre = QRectF(0, 0, 9850, 7800);
    e.lblNombre = QRectF(0, 2400, 9850, 3000);
    e.lblDescArticulo = QRectF(0, 8000, 19200, 1200);
    e.lblPrecioArticulo = QRectF(0, 9050, 19200, 3200);
    e.lblCodigo = QRectF(0, 11750, 19200, 500);
    e.txtCodigo = QRectF(80, 14900, 2100, 380);
    return e;
}

void DisposicionPantalla::AcomodarDescripcion_Publicidad(Elementos& e, const QString& medidas,
                                                         bool conImagen, double anchoPantalla) {
    QRectF& desc = e.lblDescArticulo;
    QRectF& precio = e.lblPrecioArticulo;
    QRectF& codigo = e.lblCodigo;
    const bool grande = medidas == QLatin1String("1920x1080");
    if (conImagen) {
        // Description, then price, then the code at the bottom of the price box.
        const double izquierda = grande ? 3150 : 0;
        const double ancho = grande ? 22185 : anchoPantalla;
        FijarIzquierda(desc, izquierda);
        FijarAlto(desc, grande ? 1200 : 880);
        FijarArriba(desc, grande ? 11170 : 8000);
        FijarAncho(desc, ancho);
        FijarIzquierda(precio, desc.left());
        FijarArriba(precio, grande ? 12000 : 9050);
        FijarAncho(precio, grande ? 22185 : desc.width());
        FijarAlto(precio, grande ? 3200 : 3130);
        FijarAlto(codigo, grande ? 500 : 400);
        FijarArriba(codigo, precio.top() + precio.height() - codigo.height());
        FijarIzquierda(codigo, desc.left());
        FijarAncho(codigo, desc.width());
        // The picture area must not cover the description: where the table puts the
        // description higher than the area's bottom, the area ends above it.
        const double fondo = desc.top() - kMargen;
        if (e.Picture1.top() + e.Picture1.height() > fondo)
            FijarAlto(e.Picture1, std::max(0.0, fondo - e.Picture1.top()));
        return;
    }
    FijarIzquierda(codigo, grande ? 5880 : 1680);
    FijarAncho(codigo, grande ? 17070 : 15840);
    FijarArriba(codigo, grande ? 9100 : 7500);
    FijarAlto(codigo, 900);
    FijarArriba(desc, grande ? 1000 : 510);
    FijarIzquierda(desc, codigo.left());
    FijarAncho(desc, codigo.width());
    FijarAlto(desc, grande ? 7700 : 8865);
    FijarArriba(precio, grande ? 10300 : 9000);
    FijarAlto(precio, grande ? 4600 : 3810);
    FijarIzquierda(precio, codigo.left());
    FijarAncho(precio, codigo.width());
}

QList<EjecutorPasos::Paso> DisposicionPantalla::PasosRedimension(Elementos& e, QSizeF pantalla,
                                                                 const QString& medidas,
                                                                 bool rotacionOfertas) {
    const double W = pantalla.width();
    const double H = pantalla.height();
    return {
        [&e, W, H] {
            FijarArriba(e.frmTexto, H - e.frmTexto.height());
            FijarAncho(e.frmTexto, W);
            FijarIzquierda(e.frmTexto, 0);
            FijarIzquierda(e.lblTexto, 0);
            FijarAncho(e.lblTexto, e.frmTexto.width());
        },
        [&e, W, H] {
            FijarArriba(e.Picture1, 80);
            FijarAncho(e.Picture1, W / 2 + 250);
            FijarIzquierda(e.Picture1, W / 4);
            FijarAlto(e.Picture1, H - e.frmTexto.height() - AltoEtiquetas(e));
        },
        [&e, W, medidas, rotacionOfertas] {
            if (rotacionOfertas) {
                AcomodarDescripcion_Publicidad(e, medidas, true, W);
                return;
            }
            FijarAncho(e.Image1, e.Picture1.width());
            FijarAlto(e.Image1, e.Picture1.height());
            FijarAncho(e.frmNombre, e.Picture1.width());
            FijarAlto(e.frmNombre, e.Picture1.height());
            FijarAncho(e.lblNombre, e.frmNombre.width());
        },
        [&e, W, H] {
            FijarIzquierda(e.Picture1, (W - e.Picture1.width()) / 2 + 50);
            FijarAlto(e.Picture1,
                      std::min(kAltoMaximoImagen, H - AltoEtiquetas(e) - e.frmTexto.height()));
        },
        [&e, H] {
            FijarIzquierda(e.txtCodigo, 80);
            FijarArriba(e.txtCodigo, H - (e.txtCodigo.height() + 80));
        },
    };
}

bool DisposicionPantalla::Exacta(const QString& medidas, QSize pixeles) {
    const QSize grande(1920, 1080);
    const QSize otra(1280, 1024);
    if (medidas.isEmpty())
        return pixeles == grande || pixeles == otra;
    return pixeles == (medidas == QLatin1String("1920x1080") ? grande : otra);
}

void DisposicionPantalla::FueraDeServicio(Elementos& e, QSizeF pantalla) {
    const double margen = 0.04 * std::min(pantalla.width(), pantalla.height());
    const double pie = std::min(e.frmTexto.top(), pantalla.height());
    const double fondo = std::min(pie - margen, kAltoFueraDeServicio * pantalla.height());
    e.lblDescArticulo =
        QRectF(margen, margen, pantalla.width() - 2 * margen, std::max(0.0, fondo - margen));
    e.lblPrecioArticulo = QRectF(margen, pie, pantalla.width() - 2 * margen, 0);
    e.lblCodigo = e.lblPrecioArticulo;
}

QSizeF DisposicionPantalla::TamanoDiseno(const QString& medidas) {
    return medidas == QLatin1String("1920x1080") ? QSizeF(28800, 16200) : QSizeF(19200, 15360);
}

void DisposicionPantalla::Adaptada(Elementos& e, QSizeF pantalla, const QString& medidas,
                                   Contenido contenido) {
    // The designed screen, laid out as the designed screen is...
    const QSizeF diseno = TamanoDiseno(medidas);
    Elementos d = Diseno();
    for (const EjecutorPasos::Paso& paso :
         PasosRedimension(d, diseno, medidas, contenido == Contenido::ConImagen))
        paso();
    if (contenido != Contenido::Publicidad)
        AcomodarDescripcion_Publicidad(d, medidas, contenido == Contenido::ConImagen,
                                       diseno.width());
    // ...then stretched to this one, as its background pictures are: every element stays on
    // the panel the background draws for it.
    const double sx = pantalla.width() / diseno.width();
    const double sy = pantalla.height() / diseno.height();
    const auto escalar = [sx, sy](const QRectF& r) {
        return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
    };
    for (QRectF* r : {&d.frmTexto, &d.lblTexto, &d.Picture1, &d.Image1, &d.frmNombre, &d.lblNombre,
                      &d.lblDescArticulo, &d.lblPrecioArticulo, &d.lblCodigo})
        *r = escalar(*r);
    d.txtCodigo = QRectF(kMargen, pantalla.height() - (e.txtCodigo.height() + kMargen),
                         e.txtCodigo.width(), e.txtCodigo.height());
    // On a narrow screen the centred welcome text would reach under the code box (the text's
    // box lies in the bar's coordinates).
    const QRectF texto = d.lblTexto.translated(d.frmTexto.topLeft());
    if (texto.intersects(d.txtCodigo)) {
        const double lado = d.txtCodigo.right() + kMargen - texto.left();
        d.lblTexto.adjust(lado, 0, -lado, 0);
    }
    e = d;
}

QRect DisposicionPantalla::aPixeles(const QRectF& twips, double dpiX, double dpiY) {
    const auto px = [](double t, double dpi) {
        return int(std::lround(t * dpi / kTwipsPorPulgada));
    };
    const int x = px(twips.left(), dpiX);
    const int y = px(twips.top(), dpiY);
    return QRect(x, y, px(twips.left() + twips.width(), dpiX) - x,
                 px(twips.top() + twips.height(), dpiY) - y);
}
