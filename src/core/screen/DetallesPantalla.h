#pragma once

// Where the shopper's details go around the price: an expired lot's mark, the expiry, the lot,
// the weight and the price per unit on the left, the offer's mark, regular price and saving on the
// right. Beside the price text when there is room, else under it, in a font made smaller until they
// fit the room the price box leaves; never over the price, the code or outside the box.

#include <QFont>
#include <QRect>
#include <QString>

struct VistaPantalla;

struct DetallesPantalla {
    // Rich text of each side; empty when the side has nothing.
    QString izquierda;
    QString derecha;
    QFont fuente;
    QRect lugarIzquierda;
    QRect lugarDerecha;
    Qt::Alignment alineacionIzquierda = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alineacionDerecha = Qt::AlignRight | Qt::AlignVCenter;
    // False when the description has no details, or when they fit nowhere (the price comes
    // first).
    bool visibles = false;

    // The two sides' rich text for `vista`; `px`: the details' pixel size, of which an expired
    // lot's mark takes twice (0: the label's font).
    static DetallesPantalla Textos(const VistaPantalla& vista, int px = 0);

    // Places the details of `vista`. `caja`: the room of the price and its details (screen
    // pixels); `textoPrecio`: where the price text is drawn inside it; `base`: the price's font,
    // whose face and colour the details take.
    static DetallesPantalla Ubicar(const VistaPantalla& vista, const QRect& caja,
                                   const QRect& textoPrecio, const QFont& base);

    // The size a side's rich text takes with `fuente`, unwrapped.
    static QSize Tamano(const QString& html, const QFont& fuente);
};
