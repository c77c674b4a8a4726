#pragma once

#include "core/db/Recordset.h"
#include "core/lookup/AjustesPrecio.h"

#include <QString>
#include <QVariant>
#include <functional>

class DB_Dll;

// The rows of one rotation pass, read in ranges of identifiers: each range is the next
// `kRango` articles after the last one read, and only the pass's rows inside it are fetched.
// No statement scans far (however sparse the offers) and no more than one range's rows are
// held, so that a scan waiting for the window is let in within a few milliseconds.
// The rows, their order and their meaning are those of RotacionOfertas::Sentencia.
class LectorPasada {
public:
    // Articles per range: about a millisecond of reading on SQLite.
    static constexpr int kRango = 250;

    // The pass after `reanudarDesde` (empty: the offers pass), `rango` articles at a time.
    LectorPasada(DB_Dll& sesion, const AjustesPrecio& ajustes, const QString& reanudarDesde,
                 int rango = kRango);

    // Asked between ranges: true ends the pass there (the screen's idle mode was restarted by
    // events let in after a statement).
    void setInterrumpida(std::function<bool()> interrumpida) {
        mInterrumpida = std::move(interrumpida);
    }

    // Reads ranges until one has rows of the pass, or none is left. Raises the session's
    // failure; the reader is then closed.
    void Abrir();
    // On the next row, reading further ranges when the current one is used up.
    void MoveNext();
    bool Eof() const;
    // The current row's field; raises as a closed recordset does when the reader is closed.
    QVariant Campo(const QString& nombre) const;
    int State() const { return mFilas.State(); }
    void Cerrar();

    // Statements of a range, in SQL Server's dialect with Conexion::LiteralValor() for the
    // identifiers bound: the identifiers after the lower bound, and the pass's rows between
    // the bounds (`desde` and `hasta` tell which bounds there are).
    static QString SentenciaLimites(int rango, bool desde);
    static QString SentenciaFilas(const AjustesPrecio& ajustes, bool ofertas, bool desde,
                                  bool hasta);

private:
    // Reads the next range; false (the pass over) when no article is left after the lower
    // bound.
    bool leerRango();

    DB_Dll& mSesion;
    const AjustesPrecio& mAjustes;
    const bool mOfertas;
    const int mRango;
    QString mDesde;
    bool mConDesde;
    bool mUltimoRango = false;
    // No range is left: the pass is over.
    bool mTerminada = false;
    Recordset mFilas;
    std::function<bool()> mInterrumpida;
};
