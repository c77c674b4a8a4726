#include "core/shopper/NumeroEnPalabras.h"

#include <QStringList>
#include <cmath>
#include <memory>
#include <unicode/fieldpos.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>

namespace {

using Forma = NumeroEnPalabras::Forma;

// ICU's Spanish spell-out rules (CLDR), one formatter per thread: a formatter is not meant to
// be shared while it formats.
QString Deletreo(quint64 numero, Forma forma) {
    thread_local const auto formateador = [] {
        UErrorCode estado = U_ZERO_ERROR;
        auto reglas = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                                   icu::Locale("es"), estado);
        return U_SUCCESS(estado) ? std::move(reglas) : nullptr;
    }();
    if (!formateador)
        return QString::number(numero);
    const char* conjunto = forma == Forma::Sola        ? "%spellout-numbering"
                           : forma == Forma::Masculino ? "%spellout-cardinal-masculine"
                                                       : "%spellout-cardinal-feminine";
    icu::UnicodeString texto;
    icu::FieldPosition posicion;
    UErrorCode estado = U_ZERO_ERROR;
    formateador->format(int64_t(numero), icu::UnicodeString(conjunto, -1, US_INV), texto, posicion,
                        estado);
    if (U_FAILURE(estado))
        return QString::number(numero);
    // The rules mark hyphenation points ("dos\u00ADcientas"): words are spoken, not wrapped.
    return QString(reinterpret_cast<const QChar*>(texto.getBuffer()), texto.length())
        .remove(QChar(0x00AD));
}

// Below 10^18, where ICU's rules end. The feminine agrees in the thousands too ("doscientas
// mil", "veintiuna mil" personas), which the rules leave masculine; a million is a masculine
// noun whatever is counted.
QString HastaTrillon(quint64 n, Forma forma) {
    constexpr quint64 kMillon = 1000000;
    if (forma != Forma::Femenino || n == 0)
        return Deletreo(n, forma);
    QStringList partes;
    if (n >= kMillon)
        partes << Deletreo(n - n % kMillon, Forma::Masculino);
    const quint64 miles = n % kMillon / 1000;
    const quint64 resto = n % 1000;
    if (miles == 1)
        partes << QStringLiteral("mil");
    else if (miles > 1)
        partes << Deletreo(miles, forma) + QStringLiteral(" mil");
    if (resto != 0)
        partes << Deletreo(resto, forma);
    return partes.join(QLatin1Char(' '));
}

// Every quint64: the trillions (10^18) before what the rules spell.
QString Magnitud(quint64 n, Forma forma) {
    constexpr quint64 kTrillon = 1000000000000000000ULL;
    const quint64 trillones = n / kTrillon;
    const quint64 resto = n % kTrillon;
    if (trillones == 0)
        return HastaTrillon(n, forma);
    const QString cabeza =
        trillones == 1 ? QStringLiteral("un trillón")
                       : Deletreo(trillones, Forma::Masculino) + QStringLiteral(" trillones");
    return resto == 0 ? cabeza : cabeza + QLatin1Char(' ') + HastaTrillon(resto, forma);
}

quint64 ValorAbsoluto(qint64 numero) {
    // Also for the lowest qint64, whose opposite does not fit.
    return numero < 0 ? quint64(0) - quint64(numero) : quint64(numero);
}

} // namespace

QString NumeroEnPalabras::Palabras(qint64 numero, Forma forma) {
    const QString palabras = Magnitud(ValorAbsoluto(numero), forma);
    return numero < 0 ? QStringLiteral("menos ") + palabras : palabras;
}

QString NumeroEnPalabras::Cantidad(qint64 numero, const QString& singular, const QString& plural,
                                   Forma forma) {
    const quint64 magnitud = ValorAbsoluto(numero);
    const QString palabras = Palabras(numero, forma);
    if (magnitud == 1)
        return palabras + QLatin1Char(' ') + singular;
    // "un millón de pesos", but "un millón cien pesos".
    const bool millonRedondo = magnitud != 0 && magnitud % 1000000 == 0;
    return palabras + (millonRedondo ? QStringLiteral(" de ") : QStringLiteral(" ")) + plural;
}

QString NumeroEnPalabras::Importe(double importe) {
    const double centavosTotales = std::round(importe * 100.0);
    // Out of qint64's range (or NaN): no words rather than a wrong number.
    if (!(std::fabs(centavosTotales) < 9.2e18))
        return QString();
    const auto centavos = qint64(centavosTotales);
    const qint64 pesos = centavos / 100;
    const qint64 resto = centavos % 100;
    const QString textoPesos =
        Cantidad(pesos < 0 ? -pesos : pesos, QStringLiteral("peso"), QStringLiteral("pesos"));
    const QString textoCentavos =
        Cantidad(resto < 0 ? -resto : resto, QStringLiteral("centavo"), QStringLiteral("centavos"));
    QString texto;
    if (resto == 0)
        texto = textoPesos;
    else if (pesos == 0)
        texto = textoCentavos;
    else
        texto = textoPesos + QStringLiteral(" con ") + textoCentavos;
    return centavos < 0 ? QStringLiteral("menos ") + texto : texto;
}
