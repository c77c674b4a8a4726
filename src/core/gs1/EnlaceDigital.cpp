#include "core/gs1/EnlaceDigital.h"

#include "core/gs1/LectorGs1.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QRegularExpression& partesUri() {
    static const QRegularExpression kUri(
        QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://[^/?#]+([^?#]*)(?:\\?([^#]*))?(?:#.*)?$"));
    return kUri;
}

QString decodificado(const QString& valor) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(valor.toUtf8()));
}

} // namespace

bool EnlaceDigital::EsUri(const QString& texto) {
    static const QRegularExpression kEsquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://"));
    return kEsquema.match(texto).hasMatch();
}

std::optional<DatosGs1> EnlaceDigital::Leer(const QString& uri, const QDate& hoy, QString* motivo) {
    QString razon;
    const auto rota = [&](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return std::nullopt;
    };
    const QRegularExpressionMatch partes = partesUri().match(uri);
    if (!partes.hasMatch())
        return rota(QStringLiteral("URI no valida"));
    const QStringList segmentos = partes.captured(1).split(QLatin1Char('/'));
    const qsizetype inicio = segmentos.indexOf(QStringLiteral("01"));
    if (inicio < 0)
        return rota(QStringLiteral("URI sin /01/ (no es un GS1 Digital Link sin comprimir)"));

    DatosGs1 datos;
    datos.enlace = true;
    // The GTIN, then the qualifiers in their order, each at most once.
    static const QStringList kOrden{QStringLiteral("01"), QStringLiteral("22"),
                                    QStringLiteral("10"), QStringLiteral("21")};
    qsizetype anterior = -1;
    for (qsizetype i = inicio; i < segmentos.size(); i += 2) {
        const qsizetype orden = kOrden.indexOf(segmentos.at(i));
        if (orden <= anterior || i + 1 >= segmentos.size())
            return rota(QStringLiteral("ruta del Digital Link no valida: %1")
                            .arg(segmentos.mid(i).join(QLatin1Char('/'))));
        anterior = orden;
        if (!LectorGs1::Agregar(datos, segmentos.at(i), decodificado(segmentos.at(i + 1)), hoy,
                                razon))
            return rota(razon);
    }
    // Attributes: parameters named by an AI the reader knows; the qualifiers belong to the
    // path.
    for (const QString& parametro :
         partes.captured(2).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype igual = parametro.indexOf(QLatin1Char('='));
        const QString nombre = parametro.left(igual);
        if (!LectorGs1::Conocido(nombre))
            continue;
        if (kOrden.contains(nombre) || igual < 0)
            return rota(QStringLiteral("parametro %1 no valido en un Digital Link").arg(nombre));
        if (!LectorGs1::Agregar(datos, nombre, decodificado(parametro.mid(igual + 1)), hoy, razon))
            return rota(razon);
    }
    return datos;
}
