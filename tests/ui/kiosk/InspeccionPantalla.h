#pragma once

// What a shopper sees on the kiosk screen, read back from the real window: every visible
// element with the rectangle its content is drawn in, and the faults a layout can have (an
// element outside the window, a text cut by its box, two texts over one another, a text over
// the picture, the welcome bar or the code box, a price on two lines, the out-of-service message
// where the operator's box stands). Measured with the labels' own fonts
// and alignments, the way the labels draw.

#include "ui/kiosk/CajaImagen.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/shopper/PanelComprador.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <cmath>

namespace inspeccion {

struct Elemento {
    QString nombre;
    // The element's box, and where its content is drawn (in the window's pixels).
    QRect caja;
    QRect dibujo;
    bool texto = true;
    // Its content is larger than its box.
    bool cortado = false;
};

inline QRect EnVentana(const QWidget* elemento, const QWidget& ventana) {
    return QRect(elemento->mapTo(&ventana, QPoint(0, 0)), elemento->size());
}

inline bool Visible(const QWidget* elemento, const QWidget& ventana) {
    return elemento->isVisibleTo(&ventana) && ventana.isVisible();
}

// A plain-text label: its lines as the label lays them out; a single line by the outline of
// its glyphs (the blank leading above and below a line belongs to no one).
inline void AgregarEtiqueta(QList<Elemento>& lista, const QString& nombre, const QLabel* etiqueta,
                            const QWidget& ventana) {
    if (!Visible(etiqueta, ventana) || etiqueta->text().isEmpty())
        return;
    const QRect caja = EnVentana(etiqueta, ventana);
    const int banderas = int(etiqueta->alignment()) | (etiqueta->wordWrap() ? Qt::TextWordWrap : 0);
    const QFontMetrics medidas(etiqueta->font());
    QRect dibujo = medidas.boundingRect(caja, banderas, etiqueta->text());
    const bool cortado = !caja.contains(dibujo);
    if (!etiqueta->text().contains(u'\n') &&
        medidas.horizontalAdvance(etiqueta->text()) <= caja.width())
        dibujo = medidas.tightBoundingRect(etiqueta->text())
                     .translated(dibujo.left(), dibujo.top() + medidas.ascent());
    lista << Elemento{nombre, caja, dibujo, true, cortado};
}

// A rich-text label: its document's size, placed by the label's alignment.
inline void AgregarRico(QList<Elemento>& lista, const QString& nombre, const QLabel* etiqueta,
                        const QWidget& ventana) {
    if (!Visible(etiqueta, ventana) || etiqueta->text().isEmpty())
        return;
    const QRect caja = EnVentana(etiqueta, ventana);
    QTextDocument documento;
    documento.setDefaultFont(etiqueta->font());
    documento.setDocumentMargin(0);
    documento.setHtml(etiqueta->text());
    const QSize tamano(int(std::ceil(documento.idealWidth())),
                       int(std::ceil(documento.size().height())));
    lista << Elemento{nombre, caja,
                      QStyle::alignedRect(Qt::LeftToRight, etiqueta->alignment(), tamano, caja),
                      true, tamano.width() > caja.width() || tamano.height() > caja.height()};
}

inline QList<Elemento> Visibles(const FrmVerificador& v, const PanelComprador* panel) {
    QList<Elemento> lista;
    AgregarEtiqueta(lista, QStringLiteral("descripcion"), v.lblDescArticulo, v);
    AgregarEtiqueta(lista, QStringLiteral("precio"), v.lblPrecioArticulo, v);
    AgregarEtiqueta(lista, QStringLiteral("codigo"), v.lblCodigo, v);
    if (panel) {
        AgregarRico(lista, QStringLiteral("medida"), panel->izquierda(), v);
        AgregarRico(lista, QStringLiteral("oferta"), panel->derecha(), v);
    }
    AgregarEtiqueta(lista, QStringLiteral("bienvenida"), v.lblTexto, v);
    if (Visible(v.Picture1, v)) {
        const QRect caja = EnVentana(v.Picture1, v);
        lista << Elemento{QStringLiteral("imagen"), caja, caja, false};
    }
    if (Visible(v.frmTexto, v)) {
        const QRect caja = EnVentana(v.frmTexto, v);
        lista << Elemento{QStringLiteral("barra"), caja, caja, false};
    }
    if (Visible(v.txtCodigo, v)) {
        const QRect caja = EnVentana(v.txtCodigo, v);
        lista << Elemento{QStringLiteral("caja de codigo"), caja, caja, false};
    }
    return lista;
}

inline QString Texto(const Elemento& e) {
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(e.nombre)
        .arg(e.dibujo.x())
        .arg(e.dibujo.y())
        .arg(e.dibujo.width())
        .arg(e.dibujo.height());
}

// The layout's faults, one line each; empty when there is none.
inline QStringList Fallas(const FrmVerificador& v, const PanelComprador* panel) {
    QStringList fallas;
    const QList<Elemento> elementos = Visibles(v, panel);
    const QRect ventana = v.rect();
    const QString bienvenida = QStringLiteral("bienvenida");
    for (const Elemento& e : elementos) {
        if (!ventana.contains(e.dibujo))
            fallas << Texto(e) + QStringLiteral(" leaves the window");
        if (e.cortado)
            fallas << Texto(e) + QStringLiteral(" is cut by its box");
    }
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        for (qsizetype j = i + 1; j < elementos.size(); ++j) {
            const Elemento& a = elementos[i];
            const Elemento& b = elementos[j];
            // The welcome text lies on its own bar; the picture and the bar never meet texts.
            if (!a.texto && !b.texto)
                continue;
            if ((a.nombre == bienvenida && b.nombre == QLatin1String("barra")) ||
                (b.nombre == bienvenida && a.nombre == QLatin1String("barra")))
                continue;

            if (a.dibujo.intersects(b.dibujo))
                fallas << Texto(a) + QStringLiteral(" overlaps ") + Texto(b);
        }
    }
    // Out of service, the operator's box about the lost connection stands in the middle of the
    // screen: the message stays readable above it.
    if (v.vista().estado == VistaPantalla::Estado::FueraDeServicio) {
        const QSize caja(std::min(520, ventana.width()), std::min(260, ventana.height() / 3));
        const QRect medio(ventana.center() - QPoint(caja.width() / 2, caja.height() / 2), caja);
        for (const Elemento& e : elementos)
            if (e.nombre == QLatin1String("descripcion") && e.dibujo.intersects(medio))
                fallas << Texto(e) + QStringLiteral(" lies under the operator's box");
    }
    const QLabel* precio = v.lblPrecioArticulo;
    if (precio->isVisibleTo(&v) && !precio->text().isEmpty()) {
        const QFontMetrics medidas(precio->font());
        if (medidas.horizontalAdvance(precio->text()) > precio->width())
            fallas << QStringLiteral("the price does not fit on one line");
    }
    return fallas;
}

// What the screen shows disagrees with the description it says it shows; empty when it agrees.
inline QStringList Ajenos(const FrmVerificador& v, const PanelComprador* panel) {
    QStringList ajenos;
    const VistaPantalla& vista = v.vista();
    const auto comparar = [&](const QString& nombre, const QString& visto,
                              const QString& esperado) {
        if (visto != esperado)
            ajenos << nombre + QStringLiteral(": shown \"") + visto +
                          QStringLiteral("\", belongs \"") + esperado + u'"';
    };
    comparar(QStringLiteral("descripcion"), v.lblDescArticulo->text(), vista.descripcion);
    comparar(QStringLiteral("codigo"), v.lblCodigo->text(), vista.codigo);
    comparar(QStringLiteral("precio"), v.lblPrecioArticulo->text(), vista.precio);
    if (v.Picture1->isVisibleTo(&v) != (vista.area != VistaPantalla::Area::Oculta))
        ajenos << QStringLiteral("picture area");
    if (panel) {
        const auto plano = [](const QLabel* lado) {
            QTextDocument documento;
            documento.setHtml(lado->text());
            return lado->isVisibleTo(lado->parentWidget())
                       ? documento.toPlainText().replace(QChar::Nbsp, u' ')
                       : QString();
        };
        QStringList medida;
        if (vista.vencido)
            medida << DetalleComprador::marcaVencido();
        for (const QString& linea :
             {vista.vencimiento, vista.lote, vista.peso, vista.precioPorUnidad})
            if (!linea.isEmpty())
                medida << linea;
        comparar(QStringLiteral("medida"), plano(panel->izquierda()), medida.join(u'\n'));
        comparar(QStringLiteral("oferta"), plano(panel->derecha()),
                 vista.ahorro ? QStringLiteral(" OFERTA \n") + vista.ahorro->precioRegular + u'\n' +
                                    vista.ahorro->ahorro
                              : QString());
    }
    const bool fuera = vista.estado == VistaPantalla::Estado::FueraDeServicio;
    if (fuera != (v.lblTexto->text() == VistaPantalla::barraFueraDeServicio()))
        ajenos << QStringLiteral("welcome bar: ") + v.lblTexto->text();
    return ajenos;
}

} // namespace inspeccion
