#pragma once

// The idle modes of the kiosk screen, plugged into it by the advertising controller. Without
// one, the screen stays on its "Logo" background while idle.
class PublicidadPantalla {
public:
    virtual ~PublicidadPantalla() = default;

    // Load step 4, when "VerificaOferta" reads "NO": the advertising download and
    // `ActivaPublicidad`.
    virtual void AlCargar() = 0;
    // `PublicidadArticulo` with an empty code: one pass of the offer rotation.
    virtual void PasadaOfertas() = 0;
    // `Publicidad`: the picture advertising screen.
    virtual void Publicidad() = 0;
};
