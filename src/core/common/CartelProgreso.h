#pragma once

#include <QVariant>
#include <optional>

// The progress sign as the rest of the program sees it. The window lives in the UI library;
// until one is installed (command-line modes, tests of core logic) the sign shows nothing.
class CartelProgreso {
public:
    virtual ~CartelProgreso() = default;
    virtual void CartelInicio(const QString& titulo, bool permiteCancelar) = 0;
    // Each given line replaces its text (a Null value shows empty); returns whether the user
    // pressed cancel. Processes pending events once.
    virtual bool CartelMostrar(const std::optional<QVariant>& linea1 = std::nullopt,
                               const std::optional<QVariant>& linea2 = std::nullopt,
                               const std::optional<QVariant>& linea3 = std::nullopt) = 0;
    virtual void CartelCerrar() = 0;
};

CartelProgreso& cartelProgreso();
// Installs `nuevo` (not owned; nullptr restores the silent one); returns the previous one.
CartelProgreso* instalarCartelProgreso(CartelProgreso* nuevo);
