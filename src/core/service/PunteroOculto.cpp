#include "core/service/PunteroOculto.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

PunteroOculto::PunteroOculto(std::chrono::milliseconds espera, QObject* parent)
    : QObject(parent) {
    mQuieto.setSingleShot(true);
    mQuieto.setInterval(espera);
    connect(&mQuieto, &QTimer::timeout, this, &PunteroOculto::ocultar);
    QCoreApplication::instance()->installEventFilter(this);
    mQuieto.start();
}

PunteroOculto::~PunteroOculto() {
    mostrar();
}

bool PunteroOculto::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
        mostrar();
        mQuieto.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void PunteroOculto::ocultar() {
    if (mOculto)
        return;
    mOculto = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

void PunteroOculto::mostrar() {
    if (!mOculto)
        return;
    mOculto = false;
    QGuiApplication::restoreOverrideCursor();
}
