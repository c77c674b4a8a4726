#pragma once

// The shopper's details beside the price on the kiosk screen: on the left the weight of a
// scale label and the price per unit, on the right the offer mark, the regular price crossed
// out and the saving. Two labels over the screen, placed beside the price text at each display
// (under it when the price leaves no room).

#include <QObject>
#include <QStringList>

class DetalleComprador;
class QLabel;
class QWidget;

class PanelComprador : public QObject {
    Q_OBJECT

public:
    // `precio` is the screen's price label: the details sit beside its text.
    PanelComprador(QWidget& pantalla, QLabel& precio);

    void Mostrar(const DetalleComprador& detalle);
    void Ocultar();

    QLabel* izquierda() const { return mIzquierda; }
    QLabel* derecha() const { return mDerecha; }

private:
    // `lineas`: the details' texts, whose widest decides where they fit.
    void Ubicar(const QStringList& lineas);

    QLabel& mPrecio;
    QLabel* mIzquierda;
    QLabel* mDerecha;
};
