#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

// The test programs hold the tests of one capability each; a test file registers its run under
// its file's name ("tst_balanza") and the program runs the one its first argument names, the
// rest of the arguments going to Qt Test. ctest starts one process per test file: the session,
// the clock and the operator are process-wide.
using EjecucionPrueba = int (*)(int argc, char* argv[]);

// Registers `ejecutar` under the name of `archivo` (a path, as __FILE__ gives it).
bool RegistrarPrueba(const char* archivo, EjecucionPrueba ejecutar);
// The name the running program was started with, for a test that starts itself again.
QString NombrePrueba();

// The run of Qt Test's own mains, on an application of the kind the test needs.
template <typename Aplicacion, typename Prueba> int EjecutarEn(int argc, char* argv[]) {
    Aplicacion app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Prueba prueba;
    return QTest::qExec(&prueba, argc, argv);
}

// A name of its own for each registration: the files of a test program may be compiled as one.
#define VERIFICADOR_UNIR_NOMBRE(a, b) a##b
#define VERIFICADOR_NOMBRE_UNICO(a, b) VERIFICADOR_UNIR_NOMBRE(a, b)
#define VERIFICADOR_REGISTRO VERIFICADOR_NOMBRE_UNICO(kPruebaRegistrada, __COUNTER__)
#define VERIFICADOR_REGISTRAR_PRUEBA(ejecutar)                                                     \
    namespace {                                                                                    \
    [[maybe_unused]] const bool VERIFICADOR_REGISTRO = RegistrarPrueba(__FILE__, ejecutar);        \
    }

// In place of QTEST_GUILESS_MAIN, QTEST_MAIN (without widgets) and a test's own main.
#define PRUEBA_SIN_VENTANAS(Clase)                                                                 \
    VERIFICADOR_REGISTRAR_PRUEBA((&EjecutarEn<QCoreApplication, Clase>))
#define PRUEBA_CON_PANTALLA(Clase)                                                                 \
    VERIFICADOR_REGISTRAR_PRUEBA((&EjecutarEn<QGuiApplication, Clase>))
#define PRUEBA_PROPIA(funcion) VERIFICADOR_REGISTRAR_PRUEBA(&funcion)
