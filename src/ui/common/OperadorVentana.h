#pragma once

#include "core/common/Operador.h"

#include <functional>

class QKeyEvent;
class QMessageBox;

// The operator of the running program: every message is a modal QMessageBox with the buttons
// and icon of its style, and the button pressed is answered with the platform's code.
// Only the mouse (or a touch) answers a box: the kiosk's keyboard is a scanner that ends every
// code with Enter and may type any letter, so no key answers, not Enter, not Esc, not a
// button's letter. A box nobody answers within `segundosRespuestaAutomatica` answers itself
// with `respuestaAutomatica`.
class OperadorVentana : public Operador {
public:
    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override;

    // Where the key presses typed while a box is up go (the kiosk's keyboard buffer); without
    // one they are dropped.
    void setDestinoTeclas(std::function<void(QKeyEvent*)> destino) {
        mDestinoTeclas = std::move(destino);
    }
    // Told of every box that answered itself, with its title and the answer.
    void setAlResponderSolo(std::function<void(const QString& titulo, int respuesta)> aviso) {
        mAlResponderSolo = std::move(aviso);
    }

    // The box `mostrarMensaje` shows, built but not shown. Default button: style bit 256 picks
    // the second button, 512 the third.
    static QMessageBox* crearCaja(const QString& texto, int estilo, const QString& titulo);
    // The answer code of the button `caja` was closed with.
    static int respuesta(const QMessageBox& caja);

private:
    std::function<void(QKeyEvent*)> mDestinoTeclas;
    std::function<void(const QString&, int)> mAlResponderSolo;
};
