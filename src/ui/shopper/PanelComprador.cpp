#include "ui/shopper/PanelComprador.h"

#include "core/screen/DetallesPantalla.h"
#include "core/screen/VistaPantalla.h"

#include <QLabel>

namespace {

QLabel* CrearLado(QWidget& pantalla, const char* nombre) {
    auto* lado = new QLabel(&pantalla);
    lado->setObjectName(QLatin1String(nombre));
    lado->setTextFormat(Qt::RichText);
    // Placed where its lines fit whole: a line never wraps under the next.
    lado->setWordWrap(false);
    lado->setAttribute(Qt::WA_TransparentForMouseEvents);
    lado->hide();
    return lado;
}

} // namespace

PanelComprador::PanelComprador(QWidget& pantalla, QLabel& precio)
    : QObject(&pantalla)
    , mPrecio(precio)
    , mIzquierda(CrearLado(pantalla, "lblDetalleMedida"))
    , mDerecha(CrearLado(pantalla, "lblDetalleOferta")) {}

void PanelComprador::Mostrar(const DetallesPantalla& detalles) {
    const auto poner = [&](QLabel* lado, const QString& html, const QRect& lugar,
                           Qt::Alignment alineacion) {
        lado->setText(html);
        lado->setFont(detalles.fuente);
        lado->setPalette(mPrecio.palette());
        lado->setAlignment(alineacion);
        lado->setGeometry(lugar);
        lado->raise();
        lado->setVisible(detalles.visibles && !html.isEmpty());
    };
    poner(mIzquierda, detalles.izquierda, detalles.lugarIzquierda, detalles.alineacionIzquierda);
    poner(mDerecha, detalles.derecha, detalles.lugarDerecha, detalles.alineacionDerecha);
}
