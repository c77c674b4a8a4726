#pragma once

#include <functional>

// The one way the program ends "at once" (exit code, lost connection answered No, failed
// start-up). Tests install a handler that throws, so they observe the exit instead of losing
// the test process.
[[noreturn]] void TerminarPrograma(int codigo);

// `manejador` must not return: it ends the process or throws. An empty one restores the
// default, which flushes the standard streams and ends the process with `codigo`.
void instalarSalidaPrograma(std::function<void(int)> manejador);

// What the tests' handler throws. Deliberately not a std::exception, so that no step runner
// mistakes the end of the program for an error of a step.
struct ProgramaTerminado {
    int codigo;
};
