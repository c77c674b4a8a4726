#pragma once

// The one road of a scan: from the scanned text to everything the shopper sees and hears and
// the kiosk records. The code is read (plain, scale label, GS1 element string or Digital Link)
// and resolved in the lookup's order, its article's rows are read with the ERP's price, the
// shopper's details decide the one price shown (the ERP's, or the total of a label the till
// charges), and the screens follow with their timings. The kiosk window paints the result and
// `--consultar` prints it; neither decides any of it.

#include "core/lookup/AjustesPrecio.h"
#include "core/scan/ResultadoEscaneo.h"
#include "core/shopper/Complementos.h"

#include <QString>
#include <functional>

class DB_Dll;
class Recordset;

class AtencionEscaneo {
public:
    // How a code is resolved to an article (ExisteArticulo's contract): the shopper's
    // resolution (scale labels, GS1) unless set.
    using Resolucion = std::function<bool(DB_Dll&, QString& codigo, Recordset& articulo)>;
    // Whether a picture file can be shown; any named file can unless set.
    using ImagenUtilizable = std::function<bool(const QString& ruta)>;

    // Reads the shopper's settings again (labels, price per unit, saving, voice, GS1
    // separator).
    void LeerAjustes(const std::function<QString(const QString&)>& cfg);
    const Complementos& complementos() const { return mComplementos; }

    void setResolucion(Resolucion resolucion) { mResolucion = std::move(resolucion); }
    void setImagenUtilizable(ImagenUtilizable utilizable) {
        mImagenUtilizable = std::move(utilizable);
    }

    // The scan of `codigo` (as the scanner sent it, AIM identifier included), each display
    // standing `espera` seconds. Nothing raises: a failure is in the result.
    ResultadoEscaneo Atender(DB_Dll& sesion, const AjustesPrecio& ajustes, const QString& codigo,
                             int espera);
    // The screen of a row shown without a scan (the offer rotation's): no label, nothing said.
    PantallaEscaneo Pantalla(DB_Dll& sesion, const AjustesPrecio& ajustes,
                             const FilaPresentacion& fila, int espera, NotasEscaneo& notas);

private:
    PantallaEscaneo PantallaDeFila(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                   const FilaPresentacion& fila, int espera, bool deEscaneo,
                                   NotasEscaneo& notas);
    // The rows of the resolved article (or of the text as scanned) and their screens.
    void Presentar(DB_Dll& sesion, const AjustesPrecio& ajustes, const QString& codigo, int espera,
                   ResultadoEscaneo& resultado);

    Complementos mComplementos;
    Resolucion mResolucion;
    ImagenUtilizable mImagenUtilizable;
};
