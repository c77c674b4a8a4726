#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// While it lives, no key reaches the window `caja` or anything in it: no key press, no
// shortcut (a button's letter), no Enter for the default button, no Esc. The key presses are
// handed to `destino` instead, when there is one. A scanner types into whatever window has the
// focus, and its keys must never answer a box.
class GuardiaTeclas : public QObject {
public:
    GuardiaTeclas(QWidget* caja, std::function<void(QKeyEvent*)> destino);
    ~GuardiaTeclas() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool EnLaCaja(QObject* objeto) const;

    QWidget* mCaja;
    std::function<void(QKeyEvent*)> mDestino;
};
