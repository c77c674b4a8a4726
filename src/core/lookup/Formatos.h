#pragma once

// Amounts as the kiosk shows them, and the date and time patterns of the error and access
// records.

#include <QString>
#include <QVariant>

// Why a price column's value cannot be shown as a price (NULL, not a number, not finite,
// negative, too large to be a price); empty when it can.
QString ImporteNoUtilizable(const QVariant& valor);

// `importe` read with ValorNumerico (four decimals; not a number reads 0), rounded to
// `decimales` with halves to even, with the machine's decimal separator and, when
// `separadorMiles`, its thousands separator every three digits. A `largo` above 0 pads the text
// with blanks on the left to that width.
QString FmtMoneda(const QVariant& importe, int decimales = 2, bool separadorMiles = true,
                  int largo = 0);

// Patterns for QDateTime::toString(): day/month/two-digit year, 24-hour clock.
QString FormatoFechaHora(); // "dd/MM/yy HH:mm"
QString FormatoFecha();     // "dd/MM/yy"
QString FormatoHora();      // "HH:mm"
