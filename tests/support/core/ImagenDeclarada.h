#pragma once

#include <QByteArray>

// A PNG file whose header declares `ancho` × `alto` pixels (8-bit RGB) followed by a few rows of
// real data: small on disk, huge for whoever decodes it.
QByteArray PngConTamanoDeclarado(quint32 ancho, quint32 alto);
