#include "core/lookup/NormalizacionCodigo.h"

#include "core/common/Comun.h"

#include <QLocale>

bool EsTextoNumerico(const QString& texto) {
    const QString limpio = texto.trimmed();
    const QString decimal = QLocale().decimalPoint();
    qsizetype i = 0;
    if (limpio.startsWith(QLatin1Char('-')) || limpio.startsWith(QLatin1Char('+')))
        ++i;
    bool hayDigito = false;
    bool haySeparador = false;
    for (; i < limpio.size(); ++i) {
        const QChar c = limpio.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            hayDigito = true;
        } else if ((c == QLatin1Char('.') || QString(c) == decimal) && !haySeparador) {
            haySeparador = true;
        } else {
            return false;
        }
    }
    return hayDigito;
}

CodigoNormalizado NormalizarCodigo(const QString& codigo, bool lotesAutomaticos) {
    CodigoNormalizado resultado{codigo, false};

    // "3*7791234567890": a quantity in front of the code.
    const qsizetype asterisco = resultado.codigo.indexOf(QLatin1Char('*'));
    if (asterisco >= 0 && resultado.codigo.size() >= 3 &&
        ValorNumerico(resultado.codigo.left(asterisco)) != 0) {
        resultado.codigo = resultado.codigo.mid(asterisco + 1).trimmed();
        resultado.prefijoCantidad = true;
    }

    // "123A7791234567890" or "A7791234567890": a lot number in front of the code.
    const QString& texto = resultado.codigo;
    const qsizetype letra = texto.indexOf(QLatin1Char('A'), 0, Qt::CaseInsensitive);
    if (lotesAutomaticos && texto.size() >= 3 && letra >= 0) {
        const QString despues = texto.mid(letra + 1);
        const bool loteNumerico = EsTextoNumerico(texto.left(letra));
        if ((loteNumerico || letra == 0) && EsTextoNumerico(despues))
            resultado.codigo = despues.trimmed();
    }
    return resultado;
}

QString QuitarSignoEtiqueta(const QString& codigo, bool prefijoCantidad) {
    if (prefijoCantidad)
        return codigo;
    QString sinBlancosFinales = codigo;
    while (sinBlancosFinales.endsWith(QLatin1Char(' ')))
        sinBlancosFinales.chop(1);
    const bool numerico = EsTextoNumerico(codigo);
    const bool etiqueta14 =
        codigo.size() == 14 && codigo.startsWith(QLatin1String("-2")) && numerico;
    const bool etiqueta13 = sinBlancosFinales.size() == 13 &&
                            sinBlancosFinales.startsWith(QLatin1String("-0")) && numerico;
    const qsizetype largo = sinBlancosFinales.size();
    if ((etiqueta14 || etiqueta13) && (largo == 13 || largo == 14))
        return codigo.mid(1);
    return codigo;
}
