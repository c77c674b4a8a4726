#pragma once

#include "core/settings/ClavesQuiosco.h"

#include <QColor>
#include <QString>

// How the kiosk screen turns the texts of its settings into values.
class ValoresPantalla {
public:
    // The text as a 32-bit integer, read in the machine's regional format (or with a decimal
    // point) and rounded halves to even. Throws ErrorVerificador 13 when the text is not a
    // number and 6 when it does not fit.
    static qint32 EnteroLargo(const QString& texto);

    // The display wait's sane range, in seconds.
    static constexpr qint32 kEsperaMinima = qint32(ClavesQuiosco::kRangoEspera.minimo);
    static constexpr qint32 kEsperaMaxima = qint32(ClavesQuiosco::kRangoEspera.maximo);

    // Seconds of the display wait: the number rounded halves to even; a text that is not a
    // number reads as 0, and 0 (or less) gives the key's default; more than kEsperaMaxima gives
    // kEsperaMaxima (a value stored by hand must not freeze one article on the screen). Throws
    // ErrorVerificador 6 when it does not fit.
    static qint32 Espera(const QString& texto);

    // A colour stored as the decimal RGB value of the ERP (red in the low byte); `porDefecto`
    // when blank. Throws like EnteroLargo when the text is not a number.
    static QColor Color(const QString& texto, qint32 porDefecto);
    static QColor ColorRgb(qint32 valor);
};
