#include "comprador_ui/PanelComprador.h"

#include "comprador/DetalleComprador.h"

#include <QLabel>
#include <QStringList>

namespace {

QLabel* CrearLado(QWidget& pantalla, const char* nombre, Qt::Alignment alineacion) {
    auto* lado = new QLabel(&pantalla);
    lado->setObjectName(QLatin1String(nombre));
    lado->setTextFormat(Qt::RichText);
    lado->setAlignment(alineacion | Qt::AlignVCenter);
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
    , mIzquierda(CrearLado(pantalla, "lblDetalleMedida", Qt::AlignLeft))
    , mDerecha(CrearLado(pantalla, "lblDetalleOferta", Qt::AlignRight)) {}

void PanelComprador::Mostrar(const DetalleComprador& detalle) {
    if (!detalle.importeEtiqueta.isEmpty())
        mPrecio.setText(detalle.importeEtiqueta);

    QStringList medida;
    if (!detalle.pesoTexto.isEmpty())
        medida << Linea(detalle.pesoTexto, QStringLiteral("font-weight:bold"));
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
    Ubicar();
    mIzquierda->setVisible(!medida.isEmpty());
    mDerecha->setVisible(!oferta.isEmpty());
}

void PanelComprador::Ocultar() {
    mIzquierda->hide();
    mDerecha->hide();
}

void PanelComprador::Ubicar() {
    // Beside the price text, which is centred in its label, and in the same colour.
    const QRect precio = mPrecio.geometry();
    const int margen = precio.height() / 12;
    const int textoPrecio = mPrecio.fontMetrics().horizontalAdvance(mPrecio.text());
    const int ancho = qMax((precio.width() - textoPrecio) / 2 - 2 * margen, precio.width() / 5);
    QFont fuente = mPrecio.font();
    fuente.setPixelSize(qMax(12, precio.height() / 7));
    fuente.setBold(false);
    for (QLabel* lado : {mIzquierda, mDerecha}) {
        lado->setFont(fuente);
        lado->setPalette(mPrecio.palette());
        lado->raise();
    }
    mIzquierda->setGeometry(precio.left() + margen, precio.top(), ancho, precio.height());
    mDerecha->setGeometry(precio.right() - margen - ancho, precio.top(), ancho, precio.height());
}
