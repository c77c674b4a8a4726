#pragma once

#include "core/common/ErrorVerificador.h"

#include <QList>
#include <functional>

// Runs a routine written as a list of steps, handling a failing step the way the routine's
// contract says: repeat it, go on with the next one, or end the routine.
class EjecutorPasos {
public:
    enum class Accion { Repetir, Seguir, Terminar };
    using Paso = std::function<void()>;
    using AlFallar = std::function<Accion(const ErrorVerificador&)>;

    // Runs the steps in order. Returns true when every step ran to its end (a step skipped
    // by Seguir counts as run); false when a failure ended the routine.
    static bool ejecutar(const QList<Paso>& pasos, const AlFallar& alFallar);

    // Retry (4) repeats the step, Ignore (5) goes on, any other answer ends the routine.
    static Accion segunCodigo(int respuesta);

    // The usual handlers. `tratamiento` shows the error and returns the operator's answer code.
    // Retry (4) repeats the step, Ignore (5) goes on, any other answer ends the routine.
    static AlFallar segunRespuesta(std::function<int(const ErrorVerificador&)> tratamiento);
    // The error is shown, then the next step runs whatever the answer.
    static AlFallar siempreSeguir(std::function<int(const ErrorVerificador&)> tratamiento);
    // A failing step is skipped silently.
    static AlFallar saltarSilencioso();
    // No handler: the failure reaches the caller unchanged.
    static AlFallar propagar();
};
