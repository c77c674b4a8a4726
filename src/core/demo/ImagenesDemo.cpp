#include "core/demo/ImagenesDemo.h"

#include "core/common/ErrorVerificador.h"
#include "core/demo/DemoErp.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

const QSize ImagenesDemo::kGrande(1920, 1080);
const QSize ImagenesDemo::kPequena(1280, 1024);
const QStringList ImagenesDemo::kFondos{"Logo", "Bienvenidos", "Sin_Imagen", "Con_Imagen"};

namespace {

using Forma = ArticuloDemo::Forma;

// The store's colours.
const QColor kVerdeOscuro(0x1b, 0x4d, 0x2e);
const QColor kVerde(0x2e, 0x7d, 0x32);
const QColor kTrigo(0xf2, 0xb7, 0x05);
const QColor kCrema(0xff, 0xf8, 0xe7);
const QColor kRojo(0xc6, 0x28, 0x28);

QFont fuente(qreal pixeles, bool negrita = true) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(qMax(1, qRound(pixeles)));
    f.setBold(negrita);
    return f;
}

// Text in `caja`, at most `pixeles` high, made smaller until it fits the box (wrapped at
// blanks when the alignment asks for it).
void texto(QPainter& p, const QRectF& caja, const QString& contenido, qreal pixeles,
           const QColor& color, bool negrita = true, int alineacion = Qt::AlignCenter) {
    QFont f = fuente(pixeles, negrita);
    const auto cabe = [&] {
        const QRectF ocupado = QFontMetricsF(f).boundingRect(QRectF(0, 0, caja.width(), 100000),
                                                             alineacion, contenido);
        return ocupado.width() <= caja.width() && ocupado.height() <= caja.height() * 1.15;
    };
    while (f.pixelSize() > 8 && !cabe())
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(color);
    p.drawText(caja, alineacion, contenido);
}

QImage lienzo(const QSize& tamano) {
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    return imagen;
}

void iniciar(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The store's badge: a windmill in a ringed green disc.
void insignia(QPainter& p, const QPointF& centro, qreal radio) {
    p.save();
    p.translate(centro);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(radio * 0.04, radio * 0.06), radio, radio);
    p.setBrush(kTrigo);
    p.drawEllipse(QPointF(), radio, radio);
    QRadialGradient disco(QPointF(-radio * 0.3, -radio * 0.3), radio * 1.3);
    disco.setColorAt(0, kVerde.lighter(130));
    disco.setColorAt(1, kVerdeOscuro);
    p.setBrush(disco);
    p.drawEllipse(QPointF(), radio * 0.86, radio * 0.86);
    // Tower.
    QPainterPath torre;
    torre.moveTo(-radio * 0.22, radio * 0.62);
    torre.lineTo(-radio * 0.12, -radio * 0.1);
    torre.lineTo(radio * 0.12, -radio * 0.1);
    torre.lineTo(radio * 0.22, radio * 0.62);
    torre.closeSubpath();
    p.setBrush(kCrema);
    p.drawPath(torre);
    p.setBrush(kVerdeOscuro);
    p.drawRoundedRect(QRectF(-radio * 0.06, radio * 0.36, radio * 0.12, radio * 0.26), 2, 2);
    // Sails.
    p.translate(0, -radio * 0.12);
    for (int aspa = 0; aspa < 4; ++aspa) {
        p.save();
        p.rotate(20 + aspa * 90);
        p.setBrush(kTrigo);
        p.drawRect(QRectF(-radio * 0.03, -radio * 0.62, radio * 0.06, radio * 0.62));
        p.setBrush(kCrema);
        p.drawRect(QRectF(radio * 0.03, -radio * 0.6, radio * 0.14, radio * 0.42));
        p.restore();
    }
    p.setBrush(kTrigo);
    p.drawEllipse(QPointF(), radio * 0.08, radio * 0.08);
    p.restore();
}

// Badge and name, stacked in `caja`.
void marcaApilada(QPainter& p, const QRectF& caja, const QColor& colorTexto) {
    const qreal radio = qMin(caja.width() * 0.34, caja.height() * 0.3);
    insignia(p, QPointF(caja.center().x(), caja.top() + radio * 1.05), radio);
    const qreal y = caja.top() + radio * 2.3;
    texto(p, QRectF(caja.left(), y, caja.width(), radio * 0.42), QStringLiteral("SUPERMERCADO"),
          radio * 0.3, colorTexto.darker(100), false);
    texto(p, QRectF(caja.left(), y + radio * 0.42, caja.width(), radio * 0.7),
          QStringLiteral("El Molino"), radio * 0.62, colorTexto);
}

// Badge and name side by side, in `caja`.
void marcaEnLinea(QPainter& p, const QRectF& caja, const QColor& colorTexto) {
    const qreal radio = caja.height() / 2;
    insignia(p, QPointF(caja.left() + radio, caja.center().y()), radio * 0.95);
    const QRectF resto(caja.left() + radio * 2.3, caja.top(), caja.width() - radio * 2.3,
                       caja.height());
    texto(p, resto, DemoErp::kNombreComercio, caja.height() * 0.5, colorTexto, true,
          Qt::AlignLeft | Qt::AlignVCenter);
}

// The green backdrop: a diagonal gradient with faint stripes and a wheat band at the top.
void fondoVerde(QPainter& p, const QSize& tamano) {
    QLinearGradient degradado(0, 0, tamano.width(), tamano.height());
    degradado.setColorAt(0, kVerde);
    degradado.setColorAt(1, kVerdeOscuro);
    p.fillRect(QRect(QPoint(), tamano), degradado);
    p.setPen(QPen(QColor(255, 255, 255, 14), tamano.width() / 40.0));
    for (int x = -tamano.height(); x < tamano.width(); x += tamano.width() / 12)
        p.drawLine(QPointF(x, tamano.height()), QPointF(x + tamano.height(), 0));
    QLinearGradient banda(0, 0, 0, 8);
    banda.setColorAt(0, kTrigo.lighter(110));
    banda.setColorAt(1, kTrigo.darker(110));
    p.fillRect(QRectF(0, 0, tamano.width(), 8), banda);
}

// A plain cream panel with a soft shadow: the kiosk writes its labels on it.
void panel(QPainter& p, const QRectF& caja) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 6; ++i) {
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(caja.adjusted(-i, -i + 4, i, i + 4), 24 + i, 24 + i);
    }
    p.setBrush(kCrema);
    p.drawRoundedRect(caja, 24, 24);
    p.restore();
}

void lema(QPainter& p, const QRectF& caja) {
    const qreal alto = caja.height() / 3;
    const QStringList lineas{QStringLiteral("Calidad y"), QStringLiteral("buen precio"),
                             QStringLiteral("todos los días")};
    for (int i = 0; i < lineas.size(); ++i)
        texto(p, QRectF(caja.left(), caja.top() + i * alto, caja.width(), alto), lineas.at(i),
              alto * 0.62, i == 1 ? kTrigo : kCrema);
}

// A box of the kiosk's label tables, in twips, as pixels (15 twips a pixel).
QRectF twips(int izquierda, int arriba, int ancho, int alto) {
    return QRectF(izquierda / 15.0, arriba / 15.0, ancho / 15.0, alto / 15.0);
}

// Where the kiosk writes its labels, by layout and picture presence; and the picture area.
struct Disposicion {
    QRectF etiquetasSinImagen;
    QRectF etiquetasConImagen;
    QRectF areaImagen;
};

Disposicion disposicion(const QSize& tamano) {
    Disposicion d;
    const qreal ancho = tamano.width();
    if (tamano == ImagenesDemo::kGrande) {
        d.etiquetasSinImagen = twips(5880, 1000, 17070, 7700) | twips(5880, 10300, 17070, 4600);
        d.etiquetasConImagen = twips(3150, 11170, 22185, 1200) | twips(3150, 12000, 22185, 3200);
    } else {
        d.etiquetasSinImagen = twips(1680, 510, 15840, 8865) | twips(1680, 9000, 15840, 3810);
        d.etiquetasConImagen = QRectF(0, 8000 / 15.0, ancho, (9050 + 3130 - 8000) / 15.0);
    }
    // The picture area: half the width plus 250 twips, centred, from the top to the labels.
    const qreal anchoArea = ancho / 2 + 250 / 15.0;
    d.areaImagen = QRectF((ancho - anchoArea) / 2 + 50 / 15.0, 80 / 15.0, anchoArea,
                          d.etiquetasConImagen.top() - 80 / 15.0);
    return d;
}

void fondoLogo(QPainter& p, const QSize& tamano) {
    fondoVerde(p, tamano);
    const qreal h = tamano.height();
    insignia(p, QPointF(tamano.width() / 2.0, h * 0.34), h * 0.2);
    texto(p, QRectF(0, h * 0.57, tamano.width(), h * 0.07), QStringLiteral("SUPERMERCADO"),
          h * 0.055, kCrema, false);
    texto(p, QRectF(0, h * 0.63, tamano.width(), h * 0.14), QStringLiteral("El Molino"), h * 0.13,
          kTrigo);
    texto(p, QRectF(0, h * 0.78, tamano.width(), h * 0.06),
          QStringLiteral("Calidad y buen precio, todos los días"), h * 0.04, kCrema, false);
}

void fondoBienvenidos(QPainter& p, const QSize& tamano) {
    fondoVerde(p, tamano);
    const Disposicion d = disposicion(tamano);
    const qreal h = tamano.height();
    // Behind the picture area, which shows advertising in the picture mode.
    insignia(p, d.areaImagen.center() - QPointF(0, h * 0.06), d.areaImagen.height() * 0.3);
    texto(p, QRectF(0, d.areaImagen.bottom() - h * 0.17, tamano.width(), h * 0.12),
          QStringLiteral("¡Bienvenidos!"), h * 0.11, kTrigo);
    texto(p, QRectF(0, d.areaImagen.bottom() + h * 0.01, tamano.width(), h * 0.07),
          DemoErp::kNombreComercio, h * 0.06, kCrema);
    texto(p, QRectF(0, d.areaImagen.bottom() + h * 0.09, tamano.width(), h * 0.05),
          QStringLiteral("Pase el producto por el lector y conozca su precio"), h * 0.04, kCrema,
          false);
}

void fondoSinImagen(QPainter& p, const QSize& tamano) {
    fondoVerde(p, tamano);
    const Disposicion d = disposicion(tamano);
    const QRectF etiquetas = d.etiquetasSinImagen.adjusted(-22, -22, 22, 22);
    panel(p, etiquetas);
    const qreal margen = etiquetas.left();
    if (margen > 200) {
        marcaApilada(p, QRectF(margen * 0.08, 60, margen * 0.84, margen * 1.3), kCrema);
        lema(p, QRectF(etiquetas.right() + margen * 0.08, 80, margen * 0.84, margen * 0.7));
    } else {
        // The narrow layout: brand under the panel.
        marcaEnLinea(p, QRectF(etiquetas.left() + 20, etiquetas.bottom() + 10, 520, 64), kCrema);
    }
}

void fondoConImagen(QPainter& p, const QSize& tamano) {
    fondoVerde(p, tamano);
    const Disposicion d = disposicion(tamano);
    panel(p, d.etiquetasConImagen.adjusted(-20, -14, 20, 14)
                 .intersected(QRectF(8, 0, tamano.width() - 16, tamano.height())));
    // A frame round the picture area.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(d.areaImagen.adjusted(-14, 0, 14, 8), 16, 16);
    const qreal margen = d.areaImagen.left() - 14;
    marcaApilada(p, QRectF(margen * 0.08, 50, margen * 0.84, d.areaImagen.height() * 0.7), kCrema);
    lema(p, QRectF(d.areaImagen.right() + 14 + margen * 0.08, 70, margen * 0.84,
                   d.areaImagen.height() * 0.4));
}

// The shape of a product, in its brand colour, in `caja`; returns where its label goes.
QRectF producto(QPainter& p, Forma forma, const QColor& color, const QRectF& caja) {
    QLinearGradient volumen(caja.topLeft(), caja.topRight());
    volumen.setColorAt(0, color.lighter(135));
    volumen.setColorAt(0.45, color);
    volumen.setColorAt(1, color.darker(150));
    p.setPen(Qt::NoPen);
    const qreal w = caja.width();
    const qreal h = caja.height();
    const qreal cx = caja.center().x();
    switch (forma) {
    case Forma::Botella: {
        const QRectF cuerpo(cx - w * 0.2, caja.top() + h * 0.28, w * 0.4, h * 0.72);
        QPainterPath botella;
        botella.addRoundedRect(cuerpo, w * 0.07, w * 0.07);
        botella.addRect(QRectF(cx - w * 0.07, caja.top() + h * 0.1, w * 0.14, h * 0.22));
        p.setBrush(volumen);
        p.drawPath(botella.simplified());
        p.setBrush(color.darker(170));
        p.drawRoundedRect(QRectF(cx - w * 0.085, caja.top(), w * 0.17, h * 0.11), 6, 6);
        return QRectF(cuerpo.left(), cuerpo.top() + h * 0.2, cuerpo.width(), h * 0.3);
    }
    case Forma::Lata: {
        const QRectF cuerpo(cx - w * 0.2, caja.top() + h * 0.1, w * 0.4, h * 0.82);
        p.setBrush(volumen);
        p.drawRect(cuerpo);
        QLinearGradient metal(caja.topLeft(), caja.topRight());
        metal.setColorAt(0, QColor(235, 235, 235));
        metal.setColorAt(1, QColor(150, 150, 150));
        p.setBrush(metal);
        p.drawEllipse(QRectF(cuerpo.left(), cuerpo.top() - h * 0.04, cuerpo.width(), h * 0.08));
        p.setBrush(volumen);
        p.drawEllipse(QRectF(cuerpo.left(), cuerpo.bottom() - h * 0.04, cuerpo.width(), h * 0.08));
        return QRectF(cuerpo.left(), cuerpo.top() + h * 0.25, cuerpo.width(), h * 0.32);
    }
    case Forma::Frasco: {
        const QRectF cuerpo(cx - w * 0.26, caja.top() + h * 0.3, w * 0.52, h * 0.7);
        p.setBrush(volumen);
        p.drawRoundedRect(cuerpo, w * 0.06, w * 0.06);
        p.setBrush(color.darker(170));
        p.drawRoundedRect(QRectF(cx - w * 0.28, caja.top() + h * 0.18, w * 0.56, h * 0.14), 8, 8);
        return cuerpo.adjusted(0, h * 0.12, 0, -h * 0.14);
    }
    case Forma::Bolsa: {
        const QRectF cuerpo(cx - w * 0.3, caja.top() + h * 0.08, w * 0.6, h * 0.92);
        QPainterPath bolsa;
        bolsa.moveTo(cuerpo.left() + w * 0.03, cuerpo.top());
        for (int diente = 0; diente <= 12; ++diente)
            bolsa.lineTo(cuerpo.left() + w * 0.03 + diente * (cuerpo.width() - w * 0.06) / 12,
                         cuerpo.top() + (diente % 2 ? h * 0.025 : 0));
        bolsa.quadTo(cuerpo.right() + w * 0.03, cuerpo.center().y(), cuerpo.right() - w * 0.02,
                     cuerpo.bottom());
        bolsa.lineTo(cuerpo.left() + w * 0.02, cuerpo.bottom());
        bolsa.quadTo(cuerpo.left() - w * 0.03, cuerpo.center().y(), cuerpo.left() + w * 0.03,
                     cuerpo.top());
        p.setBrush(volumen);
        p.drawPath(bolsa);
        return cuerpo.adjusted(w * 0.05, h * 0.25, -w * 0.05, -h * 0.3);
    }
    case Forma::Bandeja: {
        const QRectF bandeja(cx - w * 0.42, caja.top() + h * 0.55, w * 0.84, h * 0.4);
        p.setBrush(QColor(245, 245, 245));
        p.drawRoundedRect(bandeja, 14, 14);
        QRadialGradient carne(bandeja.center(), bandeja.width() * 0.5);
        carne.setColorAt(0, QColor(0xe5, 0x73, 0x73));
        carne.setColorAt(1, QColor(0xb7, 0x4a, 0x4a));
        p.setBrush(carne);
        p.drawEllipse(bandeja.adjusted(w * 0.06, h * 0.05, -w * 0.06, -h * 0.05));
        return QRectF(cx - w * 0.3, caja.top() + h * 0.18, w * 0.6, h * 0.3);
    }
    case Forma::Granel:
        break;
    case Forma::Caja:
    case Forma::Paquete: {
        const bool caja3d = forma == Forma::Caja;
        const QRectF frente =
            caja3d ? QRectF(cx - w * 0.26, caja.top() + h * 0.1, w * 0.46, h * 0.9)
                   : QRectF(cx - w * 0.36, caja.top() + h * 0.25, w * 0.72, h * 0.75);
        if (caja3d) {
            QPainterPath lado;
            lado.moveTo(frente.topRight());
            lado.lineTo(frente.right() + w * 0.1, frente.top() - h * 0.07);
            lado.lineTo(frente.right() + w * 0.1, frente.bottom() - h * 0.07);
            lado.lineTo(frente.bottomRight());
            p.setBrush(color.darker(170));
            p.drawPath(lado);
            QPainterPath tapa;
            tapa.moveTo(frente.topLeft());
            tapa.lineTo(frente.left() + w * 0.1, frente.top() - h * 0.07);
            tapa.lineTo(frente.right() + w * 0.1, frente.top() - h * 0.07);
            tapa.lineTo(frente.topRight());
            p.setBrush(color.lighter(140));
            p.drawPath(tapa);
        }
        p.setBrush(volumen);
        p.drawRoundedRect(frente, caja3d ? 2 : 18, caja3d ? 2 : 18);
        return frente.adjusted(w * 0.03, frente.height() * 0.25, -w * 0.03, -frente.height() * 0.3);
    }
    }
    return {};
}

QColor colorDeFruta(const QString& nombre) {
    static const QList<QPair<QString, QColor>> colores{
        {QStringLiteral("Banana"), QColor(0xf4, 0xd0, 0x3f)},
        {QStringLiteral("Manzana"), QColor(0xc6, 0x28, 0x28)},
        {QStringLiteral("Naranja"), QColor(0xfb, 0x8c, 0x00)},
        {QStringLiteral("Tomate"), QColor(0xe5, 0x39, 0x35)},
        {QStringLiteral("Papa"), QColor(0xa1, 0x88, 0x7f)},
        {QStringLiteral("Cebolla"), QColor(0xd7, 0xa8, 0x6e)},
        {QStringLiteral("Zanahoria"), QColor(0xef, 0x6c, 0x00)},
        {QStringLiteral("Limón"), QColor(0xd4, 0xe1, 0x57)}};
    for (const auto& [fruta, color] : colores) {
        if (nombre.startsWith(fruta))
            return color;
    }
    return kVerde;
}

void pilaDeFrutas(QPainter& p, const ArticuloDemo& a, const QRectF& caja) {
    QColor color = colorDeFruta(a.producto);
    if (a.descripcion.contains(QLatin1String("verde")))
        color = QColor(0x9c, 0xcc, 0x65);
    const qreal r = caja.width() * 0.12;
    const QList<QPointF> centros{{-2, 0}, {0, 0}, {2, 0}, {-1, -1.6}, {1, -1.6}, {0, -3.2}};
    for (const QPointF& c : centros) {
        const QPointF centro(caja.center().x() + c.x() * r * 1.05, caja.bottom() - r + c.y() * r);
        QRadialGradient volumen(centro - QPointF(r * 0.35, r * 0.35), r * 1.3);
        volumen.setColorAt(0, color.lighter(150));
        volumen.setColorAt(0.5, color);
        volumen.setColorAt(1, color.darker(160));
        p.setBrush(volumen);
        p.setPen(Qt::NoPen);
        p.drawEllipse(centro, r, r * 0.92);
    }
}

} // namespace

QImage ImagenesDemo::articulo(const ArticuloDemo& a) {
    QImage imagen = lienzo(QSize(640, 640));
    QPainter p(&imagen);
    iniciar(p);
    const QColor color = QColor::fromRgb(a.color);
    QLinearGradient fondo(0, 0, 0, 640);
    fondo.setColorAt(0, Qt::white);
    const auto claro = [&](qreal parte) {
        return QColor::fromRgbF(1 - parte * (1 - color.redF()), 1 - parte * (1 - color.greenF()),
                                1 - parte * (1 - color.blueF()));
    };
    fondo.setColorAt(1, claro(0.3));
    p.fillRect(imagen.rect(), fondo);
    // The shelf's shadow.
    QRadialGradient sombra(QPointF(320, 575), 250);
    sombra.setColorAt(0, QColor(0, 0, 0, 70));
    sombra.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sombra);
    p.drawEllipse(QPointF(320, 575), 250, 40);

    const QRectF caja(120, 70, 400, 505);
    if (a.forma == Forma::Granel) {
        pilaDeFrutas(p, a, caja);
        p.setBrush(QColor(0xd7, 0xb8, 0x8c));
        p.drawRoundedRect(QRectF(40, 40, 250, 90), 10, 10);
        texto(p, QRectF(50, 44, 230, 50), a.producto, 40, QColor(0x4e, 0x34, 0x2e));
        texto(p, QRectF(50, 90, 230, 34), a.presentacion, 28, QColor(0x4e, 0x34, 0x2e), false);
        return imagen;
    }
    const QRectF etiqueta = producto(p, a.forma, color, caja);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(etiqueta, 10, 10);
    const qreal alto = etiqueta.height();
    const QRectF interior = etiqueta.adjusted(8, 0, -8, 0);
    texto(p, QRectF(interior.left(), etiqueta.top() + alto * 0.04, interior.width(), alto * 0.36),
          a.marca, alto * 0.3, color.darker(130));
    texto(p, QRectF(interior.left(), etiqueta.top() + alto * 0.4, interior.width(), alto * 0.38),
          a.producto, alto * 0.16, QColor(0x33, 0x33, 0x33), false,
          Qt::AlignCenter | Qt::TextWordWrap);
    texto(p, QRectF(interior.left(), etiqueta.top() + alto * 0.78, interior.width(), alto * 0.2),
          a.presentacion, alto * 0.13, QColor(0x55, 0x55, 0x55), false);
    return imagen;
}

QImage ImagenesDemo::fondo(const QString& clave, const QSize& tamano) {
    QImage imagen = lienzo(tamano);
    QPainter p(&imagen);
    iniciar(p);
    if (clave == QLatin1String("Logo"))
        fondoLogo(p, tamano);
    else if (clave == QLatin1String("Bienvenidos"))
        fondoBienvenidos(p, tamano);
    else if (clave == QLatin1String("Sin_Imagen"))
        fondoSinImagen(p, tamano);
    else
        fondoConImagen(p, tamano);
    return imagen;
}

QString ImagenesDemo::archivoFondo(const QString& clave, const QSize& tamano) {
    return QStringLiteral("FDO_") + clave.toUpper() +
           (tamano == kGrande ? QString() : QStringLiteral("_1280x1024")) + QStringLiteral(".jpg");
}

QImage ImagenesDemo::logo() {
    QImage imagen = lienzo(QSize(800, 500));
    QPainter p(&imagen);
    iniciar(p);
    QRadialGradient fondo(QPointF(400, 200), 600);
    fondo.setColorAt(0, Qt::white);
    fondo.setColorAt(1, kCrema.darker(106));
    p.fillRect(imagen.rect(), fondo);
    insignia(p, QPointF(400, 180), 140);
    texto(p, QRectF(0, 330, 800, 40), QStringLiteral("SUPERMERCADO"), 34, kVerdeOscuro, false);
    texto(p, QRectF(0, 370, 800, 90), QStringLiteral("El Molino"), 84, kVerde);
    return imagen;
}

QList<ImagenesDemo::Publicidad> ImagenesDemo::publicidades() {
    const QSize tamano(800, 600);
    QList<Publicidad> lista;

    QImage ofertas = lienzo(tamano);
    {
        QPainter p(&ofertas);
        iniciar(p);
        QRadialGradient rayos(QPointF(400, 260), 520);
        rayos.setColorAt(0, QColor(0xff, 0xd5, 0x4f));
        rayos.setColorAt(1, QColor(0xf5, 0x7c, 0x00));
        p.fillRect(ofertas.rect(), rayos);
        p.save();
        p.translate(400, 260);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        for (int i = 0; i < 16; ++i) {
            p.rotate(360.0 / 16);
            p.drawPolygon(QPolygonF{{0, 0}, {-60, -700}, {60, -700}});
        }
        p.restore();
        p.setBrush(kRojo);
        p.setPen(QPen(Qt::white, 6));
        p.drawRoundedRect(QRectF(90, 120, 620, 230), 30, 30);
        texto(p, QRectF(100, 130, 600, 120), QStringLiteral("¡OFERTAS!"), 110, Qt::white);
        texto(p, QRectF(100, 250, 600, 80), QStringLiteral("de la semana"), 60, kTrigo);
        texto(p, QRectF(40, 380, 720, 60),
              QStringLiteral("Hasta 30% de descuento en productos seleccionados"), 34,
              kVerdeOscuro);
        marcaEnLinea(p, QRectF(220, 480, 400, 80), kVerdeOscuro);
    }
    lista.append({QStringLiteral("ofertas-de-la-semana.jpg"), ofertas});

    QImage frescos = lienzo(tamano);
    {
        QPainter p(&frescos);
        iniciar(p);
        QLinearGradient cielo(0, 0, 0, 600);
        cielo.setColorAt(0, QColor(0xe8, 0xf5, 0xe9));
        cielo.setColorAt(1, QColor(0x81, 0xc7, 0x84));
        p.fillRect(frescos.rect(), cielo);
        const QList<QPair<QColor, QPointF>> frutas{
            {QColor(0xc6, 0x28, 0x28), {150, 470}}, {QColor(0xfb, 0x8c, 0x00), {270, 500}},
            {QColor(0xf4, 0xd0, 0x3f), {390, 480}}, {QColor(0x9c, 0xcc, 0x65), {510, 500}},
            {QColor(0xe5, 0x39, 0x35), {630, 470}}, {QColor(0xef, 0x6c, 0x00), {210, 400}},
            {QColor(0xd4, 0xe1, 0x57), {450, 400}}, {QColor(0xc6, 0x28, 0x28), {570, 410}}};
        for (const auto& [color, centro] : frutas) {
            QRadialGradient volumen(centro - QPointF(25, 25), 90);
            volumen.setColorAt(0, color.lighter(150));
            volumen.setColorAt(0.5, color);
            volumen.setColorAt(1, color.darker(160));
            p.setBrush(volumen);
            p.setPen(Qt::NoPen);
            p.drawEllipse(centro, 70, 64);
        }
        texto(p, QRectF(40, 40, 720, 90), QStringLiteral("Frutas y verduras"), 80, kVerdeOscuro);
        texto(p, QRectF(40, 130, 720, 70), QStringLiteral("frescas todos los días"), 54, kVerde);
        marcaEnLinea(p, QRectF(220, 220, 400, 70), kVerdeOscuro);
    }
    lista.append({QStringLiteral("frutas-y-verduras.jpg"), frescos});

    QImage lacteos = lienzo(tamano);
    {
        QPainter p(&lacteos);
        iniciar(p);
        QLinearGradient fondo(0, 0, 800, 600);
        fondo.setColorAt(0, QColor(0xe3, 0xf2, 0xfd));
        fondo.setColorAt(1, QColor(0x64, 0xb5, 0xf6));
        p.fillRect(lacteos.rect(), fondo);
        producto(p, Forma::Caja, QColor(0x15, 0x65, 0xc0), QRectF(40, 250, 260, 330));
        producto(p, Forma::Botella, QColor(0xad, 0x14, 0x57), QRectF(250, 270, 200, 310));
        producto(p, Forma::Frasco, QColor(0xf9, 0xa8, 0x25), QRectF(420, 330, 180, 250));
        p.setPen(Qt::NoPen);
        p.setBrush(kRojo);
        p.drawEllipse(QPointF(660, 420), 115, 115);
        texto(p, QRectF(560, 350, 200, 100), QStringLiteral("20%"), 90, Qt::white);
        texto(p, QRectF(560, 440, 200, 50), QStringLiteral("de descuento"), 30, Qt::white, false);
        texto(p, QRectF(40, 40, 720, 90), QStringLiteral("Martes de lácteos"), 80,
              QColor(0x0d, 0x47, 0xa1));
        texto(p, QRectF(40, 130, 720, 60), QStringLiteral("Leches, yogures, quesos y postres"), 42,
              QColor(0x0d, 0x47, 0xa1), false);
        marcaEnLinea(p, QRectF(220, 200, 400, 60), QColor(0x0d, 0x47, 0xa1));
    }
    lista.append({QStringLiteral("martes-de-lacteos.jpg"), lacteos});
    return lista;
}

void ImagenesDemo::escribir(const QString& carpeta, const CatalogoDemo& catalogo) {
    // Text needs the fonts of a graphical application (offscreen serves).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ErrorVerificador(0,
                               QStringLiteral("Las imágenes de la demostración solo se pueden "
                                              "dibujar en una aplicación gráfica."),
                               QStringLiteral("ImagenesDemo"));
    const QDir demo(carpeta);
    const QString imagenes = demo.filePath(DemoErp::kCarpetaImagenes);
    const QString publicidad = demo.filePath(DemoErp::kCarpetaPublicidad);
    for (const QString& destino : {imagenes, publicidad}) {
        if (!QDir().mkpath(destino))
            throw ErrorVerificador(0,
                                   QStringLiteral("No se puede crear la carpeta %1.")
                                       .arg(QDir::toNativeSeparators(destino)),
                                   QStringLiteral("ImagenesDemo"));
    }
    const auto guardar = [](const QImage& imagen, const QString& ruta) {
        if (!imagen.save(ruta, nullptr, 90))
            throw ErrorVerificador(
                0, QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(ruta)),
                QStringLiteral("ImagenesDemo"));
    };
    const qint64 conImagen = qMin(catalogo.cantidad(), 2 * CatalogoDemo::kMaximoImagenes);
    for (qint64 numero = 1; numero <= conImagen; ++numero) {
        const ArticuloDemo a = catalogo.articulo(numero);
        if (a.imagen.endsWith(QLatin1String(".bmp")))
            // Bitmaps are big: a smaller picture, without alpha.
            guardar(articulo(a)
                        .scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB888),
                    imagenes + a.imagen);
        else if (!a.imagen.isEmpty())
            guardar(articulo(a), imagenes + a.imagen);
    }
    for (const QSize& tamano : {kGrande, kPequena}) {
        for (const QString& clave : kFondos)
            guardar(fondo(clave, tamano), imagenes + archivoFondo(clave, tamano));
    }
    guardar(logo(), imagenes + QStringLiteral("logo.jpg"));
    for (const Publicidad& anuncio : publicidades())
        guardar(anuncio.imagen, publicidad + anuncio.archivo);
}
