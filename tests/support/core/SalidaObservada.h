#pragma once

#include "core/common/SalidaPrograma.h"

// While it lives, ending the program throws ProgramaTerminado instead of ending the test
// process. Use QVERIFY_THROWS_EXCEPTION(ProgramaTerminado, ...) or catch it.
class SalidaObservada {
public:
    SalidaObservada() {
        instalarSalidaPrograma([](int codigo) { throw ProgramaTerminado{codigo}; });
    }
    ~SalidaObservada() { instalarSalidaPrograma({}); }
};
