#include "ui_common/GuardiaTeclas.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

GuardiaTeclas::GuardiaTeclas(QWidget* caja, std::function<void(QKeyEvent*)> destino)
    : mCaja(caja)
    , mDestino(std::move(destino)) {
    // On the application: shortcuts are matched before any widget of the box sees the key.
    QCoreApplication::instance()->installEventFilter(this);
}

GuardiaTeclas::~GuardiaTeclas() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool GuardiaTeclas::EnLaCaja(QObject* objeto) const {
    if (auto* widget = qobject_cast<QWidget*>(objeto))
        return widget->window() == mCaja;
    if (auto* ventana = qobject_cast<QWindow*>(objeto))
        return ventana == mCaja->windowHandle();
    return false;
}

bool GuardiaTeclas::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    if (!EnLaCaja(objeto))
        return false;
    if (evento->type() == QEvent::ShortcutOverride) {
        // Taken by the box's own window: no shortcut is looked for.
        evento->accept();
        return true;
    }
    if (evento->type() == QEvent::KeyPress && mDestino)
        mDestino(static_cast<QKeyEvent*>(evento));
    return true;
}
