#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// While it lives (the message box `caja` is up), no key reaches any window: no key press, no
// shortcut (a button's letter), no Enter for a default button, no Esc. The key presses are
// handed to `destino` instead, when there is one, in the order typed. A scanner types into
// whatever window has the focus, and its keys must never answer a box. The mouse reaches the box
// only: the box blocks no window itself (a blocked window loses its keys before any filter sees
// them), so the guard keeps the other windows' clicks away. A touch is no click: on a touch
// monitor the shopper stands in front of the box, so touches, and the clicks Qt makes of them,
// reach nothing while it is up; a real mouse and the box's own timed answer still answer it.
class GuardiaTeclas : public QObject {
public:
    GuardiaTeclas(QWidget* caja, std::function<void(QKeyEvent*)> destino);
    ~GuardiaTeclas() override;

    // A touch event, or a mouse event Qt made from a touch.
    static bool DeToque(const QEvent* evento);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool EnLaCaja(QObject* objeto) const;

    QWidget* mCaja;
    std::function<void(QKeyEvent*)> mDestino;
};
