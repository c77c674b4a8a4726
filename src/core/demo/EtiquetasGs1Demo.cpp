#include "core/demo/EtiquetasGs1Demo.h"

#include "core/demo/CatalogoDemo.h"
#include "core/gs1/LectorGs1.h"

namespace {

// A demo article's GTIN-14: its EAN-13 with a leading zero (the catalogue's numbering does not
// depend on the demo's size).
QString gtin(qint64 numero) {
    return QLatin1Char('0') + CatalogoDemo(numero).articulo(numero).codigoBarra;
}

} // namespace

QList<EtiquetaGs1Demo> EtiquetasGs1Demo::Todas() {
    const QString gs(LectorGs1::kGS);
    QList<EtiquetaGs1Demo> etiquetas;
    const auto elementos = [&](const char* simbolo, const char* aim, qint64 numero,
                               const QString& vence, const QString& lote) {
        const QString g = gtin(numero);
        etiquetas << EtiquetaGs1Demo{
            QLatin1String(simbolo), QStringLiteral("[01]%1[10]%2[17]%3").arg(g, lote, vence),
            // The lot's length varies: a GS ends it.
            QLatin1String(aim) + QStringLiteral("01") + g + QStringLiteral("10") + lote + gs +
                QStringLiteral("17") + vence,
            numero,
            QStringLiteral("%1/%2/20%3").arg(vence.mid(4, 2), vence.mid(2, 2), vence.left(2)),
            lote};
    };
    elementos("GS1 DataMatrix", "]d2", 1, QStringLiteral("301231"), QStringLiteral("L2611A"));
    // Long expired: the screen marks it.
    elementos("GS1 DataMatrix", "]d2", 3, QStringLiteral("250630"), QStringLiteral("V0625"));
    elementos("GS1 DataBar Expanded", "]e0", 4, QStringLiteral("291031"), QStringLiteral("DB29"));
    const QString enlace =
        QStringLiteral("https://id.gs1.org/01/%1/10/L0425?17=301130").arg(gtin(2));
    etiquetas << EtiquetaGs1Demo{QStringLiteral("QR con GS1 Digital Link"),
                                 enlace,
                                 QStringLiteral("]Q1") + enlace,
                                 2,
                                 QStringLiteral("30/11/2030"),
                                 QStringLiteral("L0425")};
    return etiquetas;
}
