#include "ui/progress/Dll_Display.h"

#include "core/common/Comun.h"
#include "ui/progress/Lbf_CtrlDisplay.h"

#include <QCoreApplication>

Dll_Display::Dll_Display() = default;

Dll_Display::~Dll_Display() = default;

Lbf_CtrlDisplay& Dll_Display::asegurarVentana() {
    if (!mVentana)
        mVentana = std::make_unique<Lbf_CtrlDisplay>();
    return *mVentana;
}

void Dll_Display::CartelInicio(const QString& titulo, bool permiteCancelar) {
    Lbf_CtrlDisplay& ventana = asegurarVentana();
    ventana.setWindowTitle(titulo);
    ventana.setPermiteCancelar(permiteCancelar);
    ventana.show();
}

bool Dll_Display::CartelMostrar(const std::optional<QVariant>& linea1,
                                const std::optional<QVariant>& linea2,
                                const std::optional<QVariant>& linea3) {
    Lbf_CtrlDisplay& ventana = asegurarVentana();
    const std::array<const std::optional<QVariant>*, 3> lineas{&linea1, &linea2, &linea3};
    for (int i = 0; i < 3; ++i) {
        if (lineas[i]->has_value())
            ventana.setLinea(i, ValorTexto(**lineas[i]));
    }
    ventana.repaint();
    const bool cancelado = ventana.cancelado();
    // Keeps the animation and the cancel button alive between the caller's steps.
    QCoreApplication::processEvents();
    return cancelado;
}

void Dll_Display::CartelCerrar() {
    if (mVentana)
        mVentana->hide();
    mVentana.reset();
}
