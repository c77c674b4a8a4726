#pragma once

// The price per unit of measure as the article screen shows it beside the selling price.

#include "core/shopper/ContenidoEnvase.h"

#include <QString>

// `simbolo` (AjustesPrecio::mSimbolo, "$ "), the amount divided by the content's quantity as
// FmtMoneda writes it, and the unit: "$ 1.159,90 el kg", "$ 4.474,75 el litro",
// "$ 897,48 la unidad". Empty when the content is not known (or its quantity is not above 0).
QString PrecioPorUnidad(double importe, const ContenidoEnvase& contenido, const QString& simbolo);
