#include "core/fleet/PistaCodigo.h"

#include "core/gs1/LectorGs1.h"

#include <algorithm>

PistaCodigo::Tipo PistaCodigo::Clasificar(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty() ||
        std::any_of(c.cbegin(), c.cend(), [](QChar d) { return d < u'0' || d > u'9'; }))
        return Tipo::NoNumerico;
    if (c.size() != 8 && c.size() != 12 && c.size() != 13 && c.size() != 14)
        return Tipo::LargoImposible;
    // A misread shows first: a label of the store read wrong is still a misread.
    if (!LectorGs1::DigitoControlValido(c))
        return Tipo::DigitoErroneo;
    // Restricted circulation: EAN-8 starting with 2; in the longer lengths, seen as a GTIN-13,
    // the prefixes 20 to 29 (a UPC-A starting with 2 is "02…").
    if (c.size() == 8)
        return c.startsWith(QLatin1Char('2')) ? Tipo::PrefijoInterno : Tipo::GtinValido;
    const QString trece = c.size() == 12 ? QLatin1Char('0') + c : c.size() == 14 ? c.mid(1) : c;
    if (trece.startsWith(QLatin1Char('2')) || (c.size() == 12 && c.startsWith(QLatin1Char('2'))))
        return Tipo::PrefijoInterno;
    return Tipo::GtinValido;
}

QString PistaCodigo::Texto(Tipo tipo) {
    switch (tipo) {
    case Tipo::GtinValido:
        return QStringLiteral("GTIN válido: dar de alta en el ERP");
    case Tipo::PrefijoInterno:
        return QStringLiteral("Prefijo 20–29: etiqueta interna o de balanza");
    case Tipo::DigitoErroneo:
        return QStringLiteral("Dígito verificador erróneo: lectura fallida");
    case Tipo::LargoImposible:
        return QStringLiteral("Largo imposible para un GTIN: lectura fallida");
    case Tipo::NoNumerico:
        return QStringLiteral("No es numérico: lectura fallida o código propio");
    }
    return QString();
}
