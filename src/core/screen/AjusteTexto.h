#pragma once

// Fonts fitted to the boxes they are drawn in: a text keeps its configured font whenever it
// fits, and is made smaller only as far as it must, so that nothing is cut or spills over the
// element next to it.

#include <QFont>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>

class AjusteTexto {
public:
    // Below this pixel size a text is no longer legible at a kiosk's distance.
    static constexpr int kMinimoPx = 9;

    // The size `texto` takes drawn with `fuente` in a box `ancho` wide: at one line per line
    // break, or wrapped at words when `envolver` (as a word-wrapping label draws it).
    static QSizeF Tamano(const QFont& fuente, const QString& texto, double ancho, bool envolver);
    static bool Cabe(const QFont& fuente, const QString& texto, QSizeF caja, bool envolver);

    // `fuente`, made smaller only as far as needed for `texto` to fit `caja` (down to
    // kMinimoPx).
    static QFont Reducida(const QFont& fuente, const QString& texto, QSizeF caja, bool envolver);
    // The largest `fuente` with which `texto` fits `caja` on its lines, at most `maximoPx`.
    static QFont Mayor(const QFont& fuente, const QString& texto, QSizeF caja, int maximoPx);
    // The room a text drawn in `caja` by `alineacion` (top, vertical centre or bottom) may take
    // without reaching any of `ocupados`: the box's width, and the height that keeps it clear
    // of every occupied rectangle across its columns.
    static QSize Espacio(const QRect& caja, Qt::Alignment alineacion, const QList<QRect>& ocupados);

    // Where `texto` is drawn in `caja` by `alineacion`: the glyphs' own outline when it is one
    // line (the line's leading above and below is blank), else the lines' box.
    static QRect Lugar(const QFont& fuente, const QString& texto, const QRect& caja,
                       Qt::Alignment alineacion, bool envolver);

    // The font's size in pixels on a screen of `dpi`.
    static double Pixeles(const QFont& fuente, double dpi);

private:
    // `fuente` at the largest pixel size, kMinimoPx to `maximoPx`, with which `texto` fits.
    static QFont MayorQueCabe(const QFont& fuente, const QString& texto, QSizeF caja, bool envolver,
                              int maximoPx);
};
