#include "core/common/EjecutorPasos.h"

#include "core/common/Operador.h"

namespace {

// Anything a step throws becomes our error state, so handlers deal with one type.
ErrorVerificador comoError(std::exception_ptr excepcion) {
    try {
        std::rethrow_exception(excepcion);
    } catch (const ErrorVerificador& error) {
        return error;
    } catch (const std::exception& error) {
        return ErrorVerificador(-2147467259, QString::fromUtf8(error.what()));
    }
}

} // namespace

bool EjecutorPasos::ejecutar(const QList<Paso>& pasos, const AlFallar& alFallar) {
    for (qsizetype i = 0; i < pasos.size();) {
        try {
            pasos[i]();
            ++i;
        } catch (const std::exception&) {
            if (!alFallar)
                throw;
            switch (alFallar(comoError(std::current_exception()))) {
            case Accion::Repetir:
                break;
            case Accion::Seguir:
                ++i;
                break;
            case Accion::Terminar:
                return false;
            }
        }
    }
    return true;
}

EjecutorPasos::Accion EjecutorPasos::segunCodigo(int respuesta) {
    switch (respuesta) {
    case Operador::Reintentar:
        return Accion::Repetir;
    case Operador::Ignorar:
        return Accion::Seguir;
    default:
        return Accion::Terminar;
    }
}

EjecutorPasos::AlFallar
EjecutorPasos::segunRespuesta(std::function<int(const ErrorVerificador&)> tratamiento) {
    return [tratamiento](const ErrorVerificador& error) { return segunCodigo(tratamiento(error)); };
}

EjecutorPasos::AlFallar
EjecutorPasos::siempreSeguir(std::function<int(const ErrorVerificador&)> tratamiento) {
    return [tratamiento](const ErrorVerificador& error) {
        tratamiento(error);
        return Accion::Seguir;
    };
}

EjecutorPasos::AlFallar EjecutorPasos::saltarSilencioso() {
    return [](const ErrorVerificador&) { return Accion::Seguir; };
}

EjecutorPasos::AlFallar EjecutorPasos::propagar() {
    return {};
}
