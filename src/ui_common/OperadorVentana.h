#pragma once

#include "common/Operador.h"

class QMessageBox;

// The operator of the running program: every message is a modal QMessageBox with the buttons
// and icon of its style, and the button pressed is answered with the platform's code.
class OperadorVentana : public Operador {
public:
    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override;

    // The box `mostrarMensaje` shows, built but not shown. Default button: style bit 256 picks
    // the second button, 512 the third.
    static QMessageBox* crearCaja(const QString& texto, int estilo, const QString& titulo);
    // The answer code of the button `caja` was closed with.
    static int respuesta(const QMessageBox& caja);
};
