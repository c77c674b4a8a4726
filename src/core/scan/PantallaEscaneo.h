#pragma once

#include "core/lookup/PresentacionArticulo.h"
#include "core/screen/VistaPantalla.h"
#include "core/shopper/DetalleComprador.h"

#include <optional>

// One screen of a scan (or of the offer rotation): what is drawn and for how long.
struct PantallaEscaneo {
    VistaPantalla vista;
    // Seconds it stands; 0: the next one follows at once.
    int segundos = 0;
    // The article row behind it, with what the shopper is told beyond its texts; none for the
    // not-found and the empty screens.
    std::optional<FilaPresentacion> fila;
    DetalleComprador detalle;
    // The amount behind the price text: the ERP's, or the total of a label the till charges.
    double importe = 0;

    bool conImagen() const { return vista.area == VistaPantalla::Area::Articulo; }
};
