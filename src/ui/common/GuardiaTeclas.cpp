#include "ui/common/GuardiaTeclas.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

GuardiaTeclas::GuardiaTeclas(QWidget* caja, std::function<void(QKeyEvent*)> destino)
    : mCaja(caja)
    , mDestino(std::move(destino)) {
    // On the application: shortcuts are matched before any widget sees the key.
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

bool GuardiaTeclas::DeToque(const QEvent* evento) {
    switch (evento->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const QInputDevice* dispositivo = static_cast<const QMouseEvent*>(evento)->device();
        return dispositivo && dispositivo->type() == QInputDevice::DeviceType::TouchScreen;
    }
    default:
        return false;
    }
}

bool GuardiaTeclas::eventFilter(QObject* objeto, QEvent* evento) {
    if (DeToque(evento))
        return true;
    switch (evento->type()) {
    case QEvent::ShortcutOverride:
        // Taken: no shortcut is looked for.
        evento->accept();
        return true;
    case QEvent::KeyPress:
        // Seen once: the first receiver (the window, before its widget) stops it.
        if (mDestino)
            mDestino(static_cast<QKeyEvent*>(evento));
        return true;
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return !EnLaCaja(objeto);
    default:
        return false;
    }
}
