#pragma once

#include <QString>

// What a code the ERP did not know most likely is, for whoever fixes the ERP: a real article
// to add, a misread, or a label printed in the store.
class PistaCodigo {
public:
    enum class Tipo { GtinValido, PrefijoInterno, DigitoErroneo, LargoImposible, NoNumerico };

    static Tipo Clasificar(const QString& codigo);
    // The hint in the report's words.
    static QString Texto(Tipo tipo);
    static QString Para(const QString& codigo) { return Texto(Clasificar(codigo)); }
};
