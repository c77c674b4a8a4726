#pragma once

#include "support/core/Prueba.h"

#include <QApplication>

// In place of QTEST_MAIN with widgets.
#define PRUEBA_CON_VENTANAS(Clase) VERIFICADOR_REGISTRAR_PRUEBA((&EjecutarEn<QApplication, Clase>))
