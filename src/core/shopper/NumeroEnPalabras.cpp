#include "core/shopper/NumeroEnPalabras.h"

#include <QStringList>
#include <cmath>

namespace {

using Forma = NumeroEnPalabras::Forma;

QString Uno(Forma forma, const char* sola, const char* masculino, const char* femenino) {
    switch (forma) {
    case Forma::Sola:
        return QString::fromUtf8(sola);
    case Forma::Masculino:
        return QString::fromUtf8(masculino);
    case Forma::Femenino:
        return QString::fromUtf8(femenino);
    }
    return QString::fromUtf8(sola);
}

// 0..29, each one word.
QString HastaVeintinueve(int n, Forma forma) {
    static const char* const kNombres[] = {
        "cero",         "uno",         "dos",        "tres",        "cuatro",     "cinco",
        "seis",         "siete",       "ocho",       "nueve",       "diez",       "once",
        "doce",         "trece",       "catorce",    "quince",      "dieciséis",  "diecisiete",
        "dieciocho",    "diecinueve",  "veinte",     "veintiuno",   "veintidós",  "veintitrés",
        "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
    if (n == 1)
        return Uno(forma, "uno", "un", "una");
    if (n == 21)
        return Uno(forma, "veintiuno", "veintiún", "veintiuna");
    return QString::fromUtf8(kNombres[n]);
}

// 1..99.
QString Decenas(int n, Forma forma) {
    if (n < 30)
        return HastaVeintinueve(n, forma);
    static const char* const kDecenas[] = {"treinta", "cuarenta", "cincuenta", "sesenta",
                                           "setenta", "ochenta",  "noventa"};
    QString texto = QString::fromUtf8(kDecenas[n / 10 - 3]);
    if (n % 10 != 0)
        texto += QStringLiteral(" y ") + HastaVeintinueve(n % 10, forma);
    return texto;
}

// 1..999; the hundreds agree with a feminine noun ("doscientas").
QString Centenas(int n, Forma forma) {
    const int centena = n / 100;
    const int resto = n % 100;
    if (centena == 0)
        return Decenas(resto, forma);
    if (centena == 1 && resto == 0)
        return QStringLiteral("cien");
    static const char* const kRaices[] = {"",     "ciento", "dosc",  "tresc", "cuatroc",
                                          "quin", "seisc",  "setec", "ochoc", "novec"};
    QString texto = QString::fromUtf8(kRaices[centena]);
    if (centena > 1)
        texto += forma == Forma::Femenino ? QStringLiteral("ientas") : QStringLiteral("ientos");
    if (resto != 0)
        texto += QLatin1Char(' ') + Decenas(resto, forma);
    return texto;
}

// 1..999999: "mil" alone for one thousand, "veintiún mil" (the thousand is no "uno" to end
// on, whatever the form).
QString HastaMillon(int n, Forma forma) {
    const int miles = n / 1000;
    const int resto = n % 1000;
    QStringList partes;
    if (miles == 1)
        partes << QStringLiteral("mil");
    else if (miles > 1)
        partes << Centenas(miles, forma == Forma::Sola ? Forma::Masculino : forma) +
                      QStringLiteral(" mil");
    if (resto != 0)
        partes << Centenas(resto, forma);
    return partes.join(QLatin1Char(' '));
}

QString Magnitud(quint64 n, Forma forma) {
    if (n == 0)
        return QStringLiteral("cero");
    // Groups of six digits: units, millions, billions (10^12), trillions (10^18).
    static const char* const kSingular[] = {"", "millón", "billón", "trillón"};
    static const char* const kPlural[] = {"", "millones", "billones", "trillones"};
    QStringList partes;
    int grupo = 0;
    while (n != 0) {
        const int valor = int(n % 1000000);
        n /= 1000000;
        if (valor != 0) {
            if (grupo == 0)
                partes.prepend(HastaMillon(valor, forma));
            else if (valor == 1)
                partes.prepend(QStringLiteral("un ") + QString::fromUtf8(kSingular[grupo]));
            else
                partes.prepend(HastaMillon(valor, Forma::Masculino) + QLatin1Char(' ') +
                               QString::fromUtf8(kPlural[grupo]));
        }
        ++grupo;
    }
    return partes.join(QLatin1Char(' '));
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
