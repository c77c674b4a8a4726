#pragma once

// Keeps an X display's screen saver and DPMS blanking off while it lives, and restores the
// display's own settings afterwards (also through `restaurar`, for an exit that skips
// destructors). The settings belong to the X server, not to the connection: without the
// restore they would outlive the program. Does nothing where there is no X display.
class PantallaEncendida {
public:
    PantallaEncendida();
    ~PantallaEncendida();
    PantallaEncendida(const PantallaEncendida&) = delete;
    PantallaEncendida& operator=(const PantallaEncendida&) = delete;

    void restaurar();
    bool activa() const { return mPantalla != nullptr; }

private:
    struct Guardado {
        int espera = 0;
        int intervalo = 0;
        int blanqueo = 0;
        int exposiciones = 0;
        bool dpmsPresente = false;
        bool dpmsActivo = false;
    };

    void* mPantalla = nullptr; // Display*
    Guardado mGuardado;
};
