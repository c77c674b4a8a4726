#pragma once

#include "ui/kiosk/FrmVerificador.h"

#include <QLineEdit>
#include <QTest>

// Types `codigo` and Enter into the kiosk's code box at once, as a person at its keyboard; the
// code is handled before this returns.
inline void Escanear(FrmVerificador& ventana, const QString& codigo) {
    QTest::keyClicks(ventana.txtCodigo, codigo);
    QTest::keyClick(ventana.txtCodigo, Qt::Key_Return);
}
