#pragma once

// A GS1 Digital Link URI in its uncompressed form: any scheme and host, any path before
// "/01/", the GTIN in 14 digits, then the qualifiers "/22/", "/10/", "/21/" in that order,
// each value percent-decoded; attributes as query parameters whose names are AIs
// ("?17=271231&3103=001250"). Other parameters and the fragment are ignored. Short names
// ("/gtin/", "/lot/") and compressed links are not read.

#include "core/gs1/DatosGs1.h"

#include <QDate>
#include <QString>
#include <optional>

class EnlaceDigital {
public:
    // "scheme://" at the start: the text is a URI, GS1 or not.
    static bool EsUri(const QString& texto);
    // The data of `uri`; empty, with the reason in `motivo`, when it is not a Digital Link or
    // one of its values breaks its AI's rules.
    static std::optional<DatosGs1> Leer(const QString& uri, const QDate& hoy,
                                        QString* motivo = nullptr);
};
