#include "comprador_ui/PanelComprador.h"

#include "comprador/DetalleComprador.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

namespace {

QLabel* CrearLado(QWidget& pantalla, const char* nombre) {
    auto* lado = new QLabel(&pantalla);
    lado->setObjectName(QLatin1String(nombre));
    lado->setTextFormat(Qt::RichText);
    lado->setWordWrap(true);
    lado->setAttribute(Qt::WA_TransparentForMouseEvents);
    lado->hide();
    return lado;
}

QString Linea(const QString& texto, const QString& estilo = QString()) {
    // The style on the text, not the line: a background colours the words only.
    return QStringLiteral("<div><span style=\"%1\">%2</span></div>")
        .arg(estilo, texto.toHtmlEscaped());
}

} // namespace

PanelComprador::PanelComprador(QWidget& pantalla, QLabel& precio)
    : QObject(&pantalla)
    , mPrecio(precio)
    , mIzquierda(CrearLado(pantalla, "lblDetalleMedida"))
    , mDerecha(CrearLado(pantalla, "lblDetalleOferta")) {}

void PanelComprador::Mostrar(const DetalleComprador& detalle) {
    const QString peso = detalle.etiqueta ? detalle.etiqueta->peso : QString();
    if (detalle.etiqueta)
        mPrecio.setText(detalle.etiqueta->total);

    QStringList medida;
    if (!peso.isEmpty())
        medida << Linea(peso, QStringLiteral("font-weight:bold"));
    if (!detalle.precioPorUnidad.isEmpty())
        medida << Linea(detalle.precioPorUnidad);
    QStringList oferta;
    if (detalle.ahorro) {
        // Blanks that the markup keeps, so that the mark's colour runs past its letters.
        const QString margen(QChar::Nbsp);
        oferta << Linea(margen + AhorroOferta::marca() + margen,
                        QStringLiteral("color:#ffffff; background-color:#c62828; "
                                       "font-weight:bold"))
               << Linea(detalle.ahorro->precioRegular,
                        QStringLiteral("text-decoration:line-through"))
               << Linea(detalle.ahorro->ahorro, QStringLiteral("color:#c62828; font-weight:bold"));
    }
    mIzquierda->setText(medida.join(QString()));
    mDerecha->setText(oferta.join(QString()));
    QStringList lineas{peso, detalle.precioPorUnidad};
    if (detalle.ahorro)
        lineas << detalle.ahorro->precioRegular << detalle.ahorro->ahorro;
    Ubicar(lineas);
    mIzquierda->setVisible(!medida.isEmpty());
    mDerecha->setVisible(!oferta.isEmpty());
}

void PanelComprador::Ocultar() {
    mIzquierda->hide();
    mDerecha->hide();
}

void PanelComprador::Ubicar(const QStringList& lineas) {
    // The price text sits at the top of its label, centred. The details go beside it where
    // there is room, else under it, each half toward the middle; in the price's colour.
    const QRect precio = mPrecio.geometry();
    const QFontMetrics medidas(mPrecio.font());
    const int altoTexto = qMin(medidas.height(), precio.height());
    const int margen = qMax(4, altoTexto / 10);
    const int libre = (precio.width() - medidas.horizontalAdvance(mPrecio.text())) / 2 - 2 * margen;
    QFont fuente = mPrecio.font();
    fuente.setPixelSize(qMax(12, altoTexto / 4));
    fuente.setBold(false);
    for (QLabel* lado : {mIzquierda, mDerecha}) {
        lado->setFont(fuente);
        lado->setPalette(mPrecio.palette());
        lado->raise();
    }
    // Bold lines are a little wider than the plain font measures them.
    const QFontMetrics medidasDetalle(fuente);
    int ancho = 0;
    for (const QString& linea : lineas)
        ancho = qMax(ancho, medidasDetalle.horizontalAdvance(linea) * 11 / 10);
    if (libre >= ancho) {
        mIzquierda->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        mDerecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mIzquierda->setGeometry(precio.left() + margen, precio.top(), libre, altoTexto);
        mDerecha->setGeometry(precio.right() - margen - libre, precio.top(), libre, altoTexto);
        return;
    }
    const int mitad = precio.width() / 2 - 2 * margen;
    const int arriba = precio.top() + altoTexto;
    const int alto = qMax(precio.bottom() - arriba, 3 * QFontMetrics(fuente).height());
    const bool ambos = !mIzquierda->text().isEmpty() && !mDerecha->text().isEmpty();
    if (!ambos) {
        // One side alone is centred under the price.
        for (QLabel* lado : {mIzquierda, mDerecha}) {
            lado->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            lado->setGeometry(precio.left() + margen, arriba, precio.width() - 2 * margen, alto);
        }
        return;
    }
    mIzquierda->setAlignment(Qt::AlignRight | Qt::AlignTop);
    mDerecha->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mIzquierda->setGeometry(precio.left() + margen, arriba, mitad, alto);
    mDerecha->setGeometry(precio.center().x() + margen, arriba, mitad, alto);
}
