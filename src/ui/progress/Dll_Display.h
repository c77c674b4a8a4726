#pragma once

#include "core/common/CartelProgreso.h"

#include <memory>

class Lbf_CtrlDisplay;

// The progress sign as the program uses it: one window, created on first need and discarded
// when closed, so the next use starts from a fresh one.
class Dll_Display : public CartelProgreso {
public:
    Dll_Display();
    ~Dll_Display() override;

    void CartelInicio(const QString& titulo, bool permiteCancelar) override;
    bool CartelMostrar(const std::optional<QVariant>& linea1 = std::nullopt,
                       const std::optional<QVariant>& linea2 = std::nullopt,
                       const std::optional<QVariant>& linea3 = std::nullopt) override;
    void CartelCerrar() override;

    // The current window, nullptr when there is none.
    Lbf_CtrlDisplay* ventana() const { return mVentana.get(); }

private:
    Lbf_CtrlDisplay& asegurarVentana();

    std::unique_ptr<Lbf_CtrlDisplay> mVentana;
};
