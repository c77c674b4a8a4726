#pragma once

class FrmVerificador;
class OperadorVentana;

// The message boxes over the kiosk screen, while it lives: the keys typed under a box go to the
// screen's keyboard buffer, and a box that answered itself is said in the daily log. Does
// nothing when the operator in place is not the windowed one.
class AvisosKiosco {
public:
    explicit AvisosKiosco(FrmVerificador& ventana);
    ~AvisosKiosco();

    AvisosKiosco(const AvisosKiosco&) = delete;
    AvisosKiosco& operator=(const AvisosKiosco&) = delete;

private:
    OperadorVentana* mOperador;
};
