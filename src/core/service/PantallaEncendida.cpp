#include "core/service/PantallaEncendida.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

PantallaEncendida::PantallaEncendida() {
    // Only a kiosk drawn by X has an X screen saver to switch off.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    Display* pantalla = XOpenDisplay(nullptr);
    if (!pantalla)
        return;
    mPantalla = pantalla;
    XGetScreenSaver(pantalla, &mGuardado.espera, &mGuardado.intervalo, &mGuardado.blanqueo,
                    &mGuardado.exposiciones);
    XSetScreenSaver(pantalla, 0, mGuardado.intervalo, mGuardado.blanqueo, mGuardado.exposiciones);
    int evento = 0;
    int error = 0;
    mGuardado.dpmsPresente = DPMSQueryExtension(pantalla, &evento, &error) && DPMSCapable(pantalla);
    if (mGuardado.dpmsPresente) {
        CARD16 nivel = 0;
        BOOL activo = False;
        DPMSInfo(pantalla, &nivel, &activo);
        mGuardado.dpmsActivo = activo;
        DPMSDisable(pantalla);
    }
    XFlush(pantalla);
}

PantallaEncendida::~PantallaEncendida() {
    restaurar();
}

void PantallaEncendida::restaurar() {
    Display* pantalla = static_cast<Display*>(mPantalla);
    if (!pantalla)
        return;
    mPantalla = nullptr;
    XSetScreenSaver(pantalla, mGuardado.espera, mGuardado.intervalo, mGuardado.blanqueo,
                    mGuardado.exposiciones);
    if (mGuardado.dpmsPresente && mGuardado.dpmsActivo)
        DPMSEnable(pantalla);
    XCloseDisplay(pantalla); // flushes
}
