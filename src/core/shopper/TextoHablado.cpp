#include "core/shopper/TextoHablado.h"

#include "core/lookup/PresentacionArticulo.h"
#include "core/shopper/NumeroEnPalabras.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

QString UnirConComas(const QStringList& partes) {
    QStringList conTexto;
    for (const QString& parte : partes)
        if (!parte.isEmpty())
            conTexto << parte;
    return conTexto.join(QStringLiteral(", "));
}

} // namespace

QString TextoHablado::Descripcion(const QString& descripcion) {
    static const QRegularExpression kSalto(QStringLiteral("\\r\\n|\\n|\\r"));
    static const QRegularExpression kControl(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    static const QRegularExpression kBlancos(QStringLiteral("\\s+"));
    QStringList lineas = QString(descripcion).split(kSalto);
    for (QString& linea : lineas) {
        linea.replace(kControl, QStringLiteral(" "));
        linea.replace(kBlancos, QStringLiteral(" "));
        linea = linea.trimmed();
        // A line's own trailing comma would be said twice with the one that joins.
        while (linea.endsWith(QLatin1Char(',')))
            linea = linea.chopped(1).trimmed();
        while (linea.startsWith(QLatin1Char(',')))
            linea = linea.mid(1).trimmed();
    }
    return UnirConComas(lineas);
}

QString TextoHablado::Articulo(const QString& descripcion, double importe) {
    return UnirConComas({Descripcion(descripcion), NumeroEnPalabras::Importe(importe)});
}

QString TextoHablado::Oferta(const QString& descripcion, double importeOferta,
                             double importeAnterior) {
    const bool conAnterior =
        std::isfinite(importeAnterior) &&
        std::round(importeAnterior * 100.0) > std::round(importeOferta * 100.0);
    if (!conAnterior)
        return Articulo(descripcion, importeOferta);
    return UnirConComas({Descripcion(descripcion), QStringLiteral("en oferta"),
                         NumeroEnPalabras::Importe(importeOferta),
                         QStringLiteral("antes ") + NumeroEnPalabras::Importe(importeAnterior)});
}

QString TextoHablado::Vencido(const QDate& vencimiento) {
    static const QStringList kMeses{
        QStringLiteral("enero"),   QStringLiteral("febrero"),   QStringLiteral("marzo"),
        QStringLiteral("abril"),   QStringLiteral("mayo"),      QStringLiteral("junio"),
        QStringLiteral("julio"),   QStringLiteral("agosto"),    QStringLiteral("septiembre"),
        QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
    return QStringLiteral("vencido el %1 de %2 de %3")
        .arg(NumeroEnPalabras::Palabras(vencimiento.day()), kMeses.at(vencimiento.month() - 1),
             NumeroEnPalabras::Palabras(vencimiento.year()));
}

QString TextoHablado::Fila(const FilaPresentacion& fila) {
    const QString descripcion = fila.descripcionFallida ? QString() : fila.descripcion;
    return fila.oferta ? Oferta(descripcion, fila.importe, fila.importeVenta)
                       : Articulo(descripcion, fila.importe);
}
