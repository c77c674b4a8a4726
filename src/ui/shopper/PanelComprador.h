#pragma once

// The shopper's details beside the price on the kiosk screen: on the left the weight of a
// scale label and the price per unit, on the right the offer mark, the regular price crossed
// out and the saving. Two labels over the screen, placed where the screen's description and
// the room around the price put them; hidden whenever the state on the screen has none.

#include <QObject>

class QLabel;
class QWidget;
struct DetallesPantalla;

class PanelComprador : public QObject {
    Q_OBJECT

public:
    // `precio` is the screen's price label: the details take its face and colour.
    PanelComprador(QWidget& pantalla, QLabel& precio);

    // The details as the screen placed them around its price.
    void Mostrar(const DetallesPantalla& detalles);

    QLabel* izquierda() const { return mIzquierda; }
    QLabel* derecha() const { return mDerecha; }

private:
    QLabel& mPrecio;
    QLabel* mIzquierda;
    QLabel* mDerecha;
};
