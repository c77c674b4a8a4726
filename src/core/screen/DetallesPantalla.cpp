#include "core/screen/DetallesPantalla.h"

#include "core/screen/AjusteTexto.h"
#include "core/screen/VistaPantalla.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextDocument>
#include <cmath>

namespace {

QString Linea(const QString& texto, const QString& estilo = QString()) {
    // The style on the text, not the line: a background colours the words only.
    return QStringLiteral("<div><span style=\"%1\">%2</span></div>")
        .arg(estilo, texto.toHtmlEscaped());
}

bool Cabe(const QString& html, const QFont& fuente, QSize lugar) {
    if (html.isEmpty())
        return true;
    const QSize tamano = DetallesPantalla::Tamano(html, fuente);
    return tamano.width() <= lugar.width() && tamano.height() <= lugar.height();
}

} // namespace

QSize DetallesPantalla::Tamano(const QString& html, const QFont& fuente) {
    // As a label lays out its rich text: the widget's font, no document margin.
    QTextDocument documento;
    documento.setDefaultFont(fuente);
    documento.setDocumentMargin(0);
    documento.setHtml(html);
    return QSize(int(std::ceil(documento.idealWidth())) + 2,
                 int(std::ceil(documento.size().height())));
}

DetallesPantalla DetallesPantalla::Textos(const VistaPantalla& vista, int px) {
    DetallesPantalla detalles;
    QStringList medida;
    if (vista.vencido) {
        // Red and twice the details' size: the lot must not be sold.
        const QString tamano = px > 0 ? QStringLiteral("; font-size:%1px").arg(2 * px) : QString();
        medida << Linea(DetalleComprador::marcaVencido(),
                        QStringLiteral("color:#c62828; font-weight:bold") + tamano);
    }
    if (!vista.vencimiento.isEmpty())
        medida << Linea(vista.vencimiento,
                        vista.vencido ? QStringLiteral("color:#c62828") : QString());
    if (!vista.lote.isEmpty())
        medida << Linea(vista.lote);
    if (!vista.peso.isEmpty())
        medida << Linea(vista.peso, QStringLiteral("font-weight:bold"));
    if (!vista.precioPorUnidad.isEmpty())
        medida << Linea(vista.precioPorUnidad);
    QStringList oferta;
    if (vista.ahorro) {
        // Blanks that the markup keeps, so that the mark's colour runs past its letters.
        const QString margen(QChar::Nbsp);
        oferta << Linea(margen + AhorroOferta::marca() + margen,
                        QStringLiteral("color:#ffffff; background-color:#c62828; "
                                       "font-weight:bold"))
               << Linea(vista.ahorro->precioRegular, QStringLiteral("text-decoration:line-through"))
               << Linea(vista.ahorro->ahorro, QStringLiteral("color:#c62828; font-weight:bold"));
    }
    detalles.izquierda = medida.join(QString());
    detalles.derecha = oferta.join(QString());
    return detalles;
}

DetallesPantalla DetallesPantalla::Ubicar(const VistaPantalla& vista, const QRect& caja,
                                          const QRect& textoPrecio, const QFont& base) {
    DetallesPantalla d = Textos(vista, AjusteTexto::kMinimoPx);
    if (d.izquierda.isEmpty() && d.derecha.isEmpty())
        return d;
    const int altoPrecio = qMax(1, textoPrecio.height());
    const int margen = qMax(4, altoPrecio / 12);
    // Beside: the room left and right of the price text, as high as the text.
    const int libreIzquierda = textoPrecio.left() - caja.left() - 2 * margen;
    const int libreDerecha = caja.right() - textoPrecio.right() - 2 * margen;
    const int libre = qMin(libreIzquierda, libreDerecha);
    const QRect alLado(0, textoPrecio.top(), libre,
                       qMin(altoPrecio, caja.bottom() - textoPrecio.top() + 1));
    // Under: from the price text's foot to the box's, in two columns when both sides show.
    const int arriba = textoPrecio.bottom() + 1 + margen / 2;
    const int altoDebajo = caja.bottom() + 1 - arriba;
    const bool ambos = !d.izquierda.isEmpty() && !d.derecha.isEmpty();
    const int anchoDebajo = ambos ? caja.width() / 2 - 2 * margen : caja.width() - 2 * margen;

    QFont fuente = base;
    fuente.setBold(false);
    fuente.setItalic(false);
    const int desde = qMax(AjusteTexto::kMinimoPx + 3, altoPrecio / 4);
    for (int px = desde; px >= AjusteTexto::kMinimoPx; --px) {
        fuente.setPixelSize(px);
        const DetallesPantalla textos = Textos(vista, px);
        d.izquierda = textos.izquierda;
        d.derecha = textos.derecha;
        if (libre > 0 && Cabe(d.izquierda, fuente, alLado.size()) &&
            Cabe(d.derecha, fuente, alLado.size())) {
            d.fuente = fuente;
            d.lugarIzquierda = QRect(caja.left() + margen, alLado.top(), libre, alLado.height());
            d.lugarDerecha =
                QRect(caja.right() + 1 - margen - libre, alLado.top(), libre, alLado.height());
            d.visibles = true;
            return d;
        }
        const QSize debajo(anchoDebajo, altoDebajo);
        if (altoDebajo > 0 && anchoDebajo > 0 && Cabe(d.izquierda, fuente, debajo) &&
            Cabe(d.derecha, fuente, debajo)) {
            d.fuente = fuente;
            if (ambos) {
                // Each half toward the middle.
                d.alineacionIzquierda = Qt::AlignRight | Qt::AlignTop;
                d.alineacionDerecha = Qt::AlignLeft | Qt::AlignTop;
                d.lugarIzquierda = QRect(caja.left() + margen, arriba, anchoDebajo, altoDebajo);
                d.lugarDerecha = QRect(caja.center().x() + margen, arriba, anchoDebajo, altoDebajo);
            } else {
                d.alineacionIzquierda = d.alineacionDerecha = Qt::AlignHCenter | Qt::AlignTop;
                d.lugarIzquierda = d.lugarDerecha =
                    QRect(caja.left() + margen, arriba, anchoDebajo, altoDebajo);
            }
            d.visibles = true;
            return d;
        }
    }
    return d;
}
