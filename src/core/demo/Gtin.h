#pragma once

// GS1 trade item numbers: the EAN-13 barcodes of the articles and the DUN-14 codes of their
// boxes carry a check digit that scanners verify.

#include <QString>

// The check digit of `digitos` (the number without its last digit): weights 3 and 1 from the
// right, as every GTIN length uses. -1 when `digitos` holds anything but digits.
int DigitoControlGtin(const QString& digitos);

// `digitos` followed by its check digit.
QString CompletarGtin(const QString& digitos);

// The DUN-14 of a box holding the article of `ean13`: the packaging indicator (1 to 8), the
// EAN-13 without its check digit, and a new check digit.
QString Dun14(int indicador, const QString& ean13);
