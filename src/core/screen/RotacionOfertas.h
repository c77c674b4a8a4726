#pragma once

#include "core/lookup/AjustesPrecio.h"
#include "core/lookup/PresentacionArticulo.h"

#include <QString>

class DB_Dll;

// What an advertising pass asks of the kiosk screen.
class PantallaRotacion {
public:
    virtual ~PantallaRotacion() = default;
    // Paints the background of a state key; the screen reports its own failures.
    virtual void MostrarFondo(const QString& clave) = 0;
    // One display wait.
    virtual void Esperar() = 0;
    // Shows one article exactly as a scanned one, reports the row's failed steps, then waits.
    virtual void MostrarArticulo(const FilaPresentacion& fila) = 0;
    // The pass found nothing: picture area hidden, description emptied, "Sin_Imagen" painted.
    virtual void SinArticulos() = 0;
    // End of a pass: the three labels emptied, the picture area hidden.
    virtual void TerminarPasada() = 0;
    // True when the pass must stop at once: the idle mode was started afresh or the screen is
    // going away.
    virtual bool Interrumpida() const = 0;
};

// The offer rotation: passes over the articles that have an offer price, in ascending
// identifier order, each shown for one display wait after a welcome wait. A code handled during
// the last article of a pass makes the next pass go on after that article, through every
// article, before the passes return to the offers.
class RotacionOfertas {
public:
    // Over the screen's resume point (the identifier after which the next pass starts; empty:
    // the offers pass) and the identifier of the article the running pass shows.
    RotacionOfertas(QString& reanudarDesde, QString& ultimoPublicitado)
        : mReanudarDesde(reanudarDesde)
        , mUltimoPublicitado(ultimoPublicitado) {}

    // The selection of a pass: after `reanudarDesde` when it is set, otherwise none.
    static QString Seleccion(const AjustesPrecio& ajustes, const QString& reanudarDesde);
    // The statement of a pass with that selection: the article statement of the display with
    // the selection, or without one the offers (offer expression above 0).
    static QString Sentencia(const AjustesPrecio& ajustes, const QString& seleccion);

    // Runs one pass. Each failing step is reported as the screen's routine
    // "PublicidadArticulo. " and the pass goes on with its next step.
    void Pasada(DB_Dll& sesion, const AjustesPrecio& ajustes, PantallaRotacion& pantalla);

private:
    QString& mReanudarDesde;
    QString& mUltimoPublicitado;
};
