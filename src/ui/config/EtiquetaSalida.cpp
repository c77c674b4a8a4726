#include "ui/config/EtiquetaSalida.h"

#include "core/common/ErrorVerificador.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <zint.h>

namespace {

// Label stock: wide enough for a short code with generous bars.
constexpr qreal kAnchoMm = 80;
constexpr qreal kAltoMm = 40;
// Quiet zone on each side, in modules (Code 128 asks for ten).
constexpr qreal kZonaQuieta = 10;

struct LiberarSimbolo {
    void operator()(zint_symbol* simbolo) const { ZBarcode_Delete(simbolo); }
};

} // namespace

EtiquetaSalida::EtiquetaSalida(const QString& codigo)
    : mCodigo(codigo) {
    std::unique_ptr<zint_symbol, LiberarSimbolo> simbolo(ZBarcode_Create());
    if (!simbolo)
        throw ErrorVerificador(kErrorImpresion, QStringLiteral("No hay memoria para el código"));
    simbolo->symbology = BARCODE_CODE128;
    simbolo->input_mode = UNICODE_MODE;
    // The text goes under the bars in our own font; Zint's would repeat it.
    simbolo->show_hrt = 0;
    const QByteArray datos = codigo.toUtf8();
    const int resultado = ZBarcode_Encode_and_Buffer_Vector(
        simbolo.get(), reinterpret_cast<const unsigned char*>(datos.constData()), int(datos.size()),
        0);
    if (resultado >= ZINT_ERROR || !simbolo->vector)
        throw ErrorVerificador(kErrorImpresion,
                               QStringLiteral("No se puede imprimir la clave \"%1\" como código "
                                              "de barras: %2")
                                   .arg(codigo, QString::fromLatin1(simbolo->errtxt)),
                               QStringLiteral("Zint"));
    for (const zint_vector_rect* barra = simbolo->vector->rectangles; barra; barra = barra->next)
        mBarras.append(QRectF(barra->x, barra->y, barra->width, barra->height));
    mTamanoSimbolo = QSizeF(simbolo->vector->width, simbolo->vector->height);
    mModulos = simbolo->width;
}

QPageSize EtiquetaSalida::tamanoPagina() {
    return QPageSize(QSizeF(kAnchoMm, kAltoMm), QPageSize::Millimeter,
                     QStringLiteral("Etiqueta %1x%2 mm").arg(kAnchoMm).arg(kAltoMm),
                     QPageSize::ExactMatch);
}

void EtiquetaSalida::dibujar(QPainter& pintor, const QRectF& area) const {
    pintor.save();
    pintor.fillRect(area, Qt::white);

    // The bars take the upper two thirds, the text the rest; both leave the quiet zones free.
    const qreal anchoModulo = area.width() / (mModulos + 2 * kZonaQuieta);
    const QRectF zonaBarras(area.left() + kZonaQuieta * anchoModulo,
                            area.top() + area.height() * 0.08, mModulos * anchoModulo,
                            area.height() * 0.6);
    const qreal escalaX = zonaBarras.width() / mTamanoSimbolo.width();
    const qreal escalaY = zonaBarras.height() / mTamanoSimbolo.height();
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(Qt::black);
    for (const QRectF& barra : mBarras)
        pintor.drawRect(QRectF(zonaBarras.left() + barra.x() * escalaX,
                               zonaBarras.top() + barra.y() * escalaY, barra.width() * escalaX,
                               barra.height() * escalaY));

    const QRectF zonaTexto(area.left(), zonaBarras.bottom() + area.height() * 0.04, area.width(),
                           area.bottom() - zonaBarras.bottom() - area.height() * 0.08);
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(qMax(1, int(zonaTexto.height() * 0.8)));
    // Long codes shrink the text to the label's width.
    const qreal ancho = QFontMetricsF(letra, pintor.device()).horizontalAdvance(mCodigo);
    if (ancho > area.width() * 0.9)
        letra.setPixelSize(qMax(1, int(letra.pixelSize() * area.width() * 0.9 / ancho)));
    pintor.setFont(letra);
    pintor.setPen(Qt::black);
    pintor.drawText(zonaTexto, Qt::AlignCenter, mCodigo);
    pintor.restore();
}
