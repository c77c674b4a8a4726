#include "core/shopper/EtiquetaBalanza.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int kLargoEtiqueta = 13;
constexpr int kAnchoMaximo = 12;

const QRegularExpression& marcaPlu() {
    static const QRegularExpression kMarca(QStringLiteral("\\{PLU(?::([0-9]{1,2}))?\\}"),
                                           QRegularExpression::CaseInsensitiveOption);
    return kMarca;
}

QString campo(const QString& codigo, const AjustesBalanza::Campo& c) {
    return codigo.mid(c.inicio - 1, c.largo);
}

} // namespace

double EtiquetaBalanza::valor() const {
    return double(unidades) / std::pow(10.0, decimales);
}

int EtiquetaBalanza::DigitoControl(const QString& digitos) {
    if (digitos.isEmpty())
        return -1;
    int suma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        const QChar c = digitos.at(digitos.size() - 1 - i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        suma += (c.unicode() - '0') * (i % 2 == 0 ? 3 : 1);
    }
    return (10 - suma % 10) % 10;
}

QString EtiquetaBalanza::AplicarPatron(const QString& patron, const QString& plu) {
    QString sinCeros = plu;
    while (sinCeros.size() > 1 && sinCeros.startsWith(QLatin1Char('0')))
        sinCeros.remove(0, 1);
    if (sinCeros.isEmpty())
        sinCeros = QStringLiteral("0");
    QString texto;
    qsizetype desde = 0;
    for (auto it = marcaPlu().globalMatch(patron); it.hasNext();) {
        const QRegularExpressionMatch marca = it.next();
        texto += patron.mid(desde, marca.capturedStart() - desde);
        const int ancho = marca.captured(1).toInt();
        texto += sinCeros.rightJustified(ancho, QLatin1Char('0'));
        desde = marca.capturedEnd();
    }
    return texto + patron.mid(desde);
}

bool EtiquetaBalanza::PatronValido(const QString& patron) {
    int marcas = 0;
    for (auto it = marcaPlu().globalMatch(patron); it.hasNext();) {
        const QString ancho = it.next().captured(1);
        if (!ancho.isEmpty() && (ancho.toInt() < 1 || ancho.toInt() > kAnchoMaximo))
            return false;
        ++marcas;
    }
    QString resto = patron;
    resto.remove(marcaPlu());
    return marcas > 0 && !resto.contains(QLatin1Char('{')) && !resto.contains(QLatin1Char('}'));
}

std::optional<EtiquetaBalanza> EtiquetaBalanza::Decodificar(const AjustesBalanza& ajustes,
                                                            const QString& codigo) {
    static const QRegularExpression kTrece(QStringLiteral("^[0-9]{13}$"));
    const QString limpio = codigo.trimmed();
    if (!kTrece.match(limpio).hasMatch())
        return std::nullopt;
    if (DigitoControl(limpio.left(kLargoEtiqueta - 1)) != limpio.back().unicode() - '0')
        return std::nullopt;
    const int prefijo = limpio.left(2).toInt();
    if (!ajustes.mPrefijos.contains(prefijo))
        return std::nullopt;

    EtiquetaBalanza etiqueta;
    etiqueta.codigo = limpio;
    etiqueta.prefijo = prefijo;
    etiqueta.plu = campo(limpio, ajustes.mPlu);
    etiqueta.buscado = AplicarPatron(ajustes.mPatron, etiqueta.plu);
    etiqueta.tipo = ajustes.mValor;
    etiqueta.unidades = campo(limpio, ajustes.mCampoValor).toLongLong();
    etiqueta.decimales = ajustes.mDecimalesValor;
    return etiqueta;
}
