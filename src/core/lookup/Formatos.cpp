#include "core/lookup/Formatos.h"

#include "core/common/Comun.h"

#include <QLocale>
#include <cmath>

namespace {

// ValorNumerico keeps four decimals.
constexpr int kDecimalesLeidos = 4;

// Adds one unit to the last digit of a text of decimal digits.
QString sumarUno(QString digitos) {
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != QLatin1Char('9')) {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
        digitos[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digitos;
}

} // namespace

QString ImporteNoUtilizable(const QVariant& valor) {
    // No shop's price reaches this; far below it, every amount with its cents is exact in a
    // double.
    constexpr double kImporteMaximo = 1e12;
    if (valor.isNull() || !valor.isValid())
        return QStringLiteral("sin valor");
    const std::optional<double> numero = NumeroLeido(valor);
    if (!numero)
        return QStringLiteral("no es un número");
    if (!std::isfinite(*numero))
        return QStringLiteral("no es un número finito");
    if (*numero < 0)
        return QStringLiteral("negativo");
    if (*numero >= kImporteMaximo)
        return QStringLiteral("fuera de rango");
    return QString();
}

QString FmtMoneda(const QVariant& importe, int decimales, bool separadorMiles, int largo) {
    decimales = qBound(0, decimales, kDecimalesLeidos);
    const double leido = ValorNumerico(importe);

    // Rounded on the decimal digits, so that halves are exact: 2.125 is 2.12, not 2.1249999.
    const QString exacto = QString::number(std::fabs(leido), 'f', kDecimalesLeidos);
    const qsizetype punto = exacto.indexOf(QLatin1Char('.'));
    const QString caidos = exacto.mid(punto + 1 + decimales);
    QString digitos = exacto.left(punto) + exacto.mid(punto + 1, decimales);
    const QString mitad = QLatin1Char('5') + QString(caidos.size() - 1, QLatin1Char('0'));
    const int comparacion = caidos.compare(mitad);
    const bool ultimoImpar = (digitos.back().unicode() - '0') % 2 != 0;
    if (!caidos.isEmpty() && (comparacion > 0 || (comparacion == 0 && ultimoImpar)))
        digitos = sumarUno(digitos);

    const QString entero = digitos.left(digitos.size() - decimales);
    const QLocale local;
    // Grouped by hand: some locales leave four-digit numbers ungrouped; the pattern never does.
    QString texto;
    for (qsizetype i = 0; i < entero.size(); ++i) {
        if (separadorMiles && i > 0 && (entero.size() - i) % 3 == 0)
            texto += local.groupSeparator();
        texto += entero.at(i);
    }
    if (decimales > 0)
        texto += local.decimalPoint() + digitos.right(decimales);
    const bool cero = digitos.count(QLatin1Char('0')) == digitos.size();
    if (leido < 0 && !cero)
        texto.prepend(local.negativeSign());
    if (largo > 0)
        texto = texto.rightJustified(largo, QLatin1Char(' '));
    return texto;
}

QString FormatoFechaHora() {
    return FormatoFecha() + QLatin1Char(' ') + FormatoHora();
}

QString FormatoFecha() {
    return QStringLiteral("dd/MM/yy");
}

QString FormatoHora() {
    return QStringLiteral("HH:mm");
}
