#pragma once

#include "core/service/AvisoServicio.h"
#include "core/service/PantallaEncendida.h"
#include "core/service/PunteroOculto.h"

#include <QObject>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// What the kiosk's window needs to run as an appliance: the notify protocol (ready when the
// window is first painted, a scan in the status line each time the code box is sent), the
// screen kept on, the pointer out of sight, and an orderly end on SIGTERM, SIGINT and SIGHUP.
class ServicioKiosco : public QObject {
    Q_OBJECT

public:
    // `ventana` is the kiosk window; its child "txtCodigo" is the code box.
    ServicioKiosco(QObject& ventana, std::function<bool()> baseConectada);
    ~ServicioKiosco() override;

    // "STOPPING=1" and the display's screen saver back: the program is about to end.
    void terminar();
    // The signals that end the kiosk in order.
    static constexpr int kSenalesDeFin[] = {SIGTERM, SIGINT, SIGHUP};
    static QString nombreSenal(int senal);
    // What one of them does once it reaches the event loop (after `terminar`); it is given the
    // signal's number.
    void alTerminar(std::function<void(int)> accion) { mAlTerminar = std::move(accion); }

    AvisoServicio& aviso() { return mAviso; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void senalRecibida();

    QObject& mVentana;
    QObject* mCodigo = nullptr;
    AvisoServicio mAviso;
    PantallaEncendida mPantalla;
    PunteroOculto mPuntero;
    std::unique_ptr<QSocketNotifier> mSenal;
    std::function<void(int)> mAlTerminar;
};
