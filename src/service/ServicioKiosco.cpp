#include "service/ServicioKiosco.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SIGTERM is turned into a byte on this pipe, read by the event loop (a signal handler may do
// nothing more).
int gTuberia[2] = {-1, -1};

void alRecibirSenal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto escritos = ::write(gTuberia[1], &byte, 1);
}

} // namespace

ServicioKiosco::ServicioKiosco(QObject& ventana, std::function<bool()> baseConectada)
    : mVentana(ventana) {
    mAviso.fijarEstadoBase(std::move(baseConectada));
    mVentana.installEventFilter(this);
    mCodigo = mVentana.findChild<QObject*>(QStringLiteral("txtCodigo"));
    if (mCodigo)
        mCodigo->installEventFilter(this);
    if (gTuberia[0] < 0 && ::pipe2(gTuberia, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction accion {};
        accion.sa_handler = alRecibirSenal;
        sigemptyset(&accion.sa_mask);
        accion.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &accion, nullptr);
    }
    if (gTuberia[0] >= 0) {
        mSenal = std::make_unique<QSocketNotifier>(gTuberia[0], QSocketNotifier::Read);
        connect(mSenal.get(), &QSocketNotifier::activated, this, &ServicioKiosco::senalRecibida);
    }
}

ServicioKiosco::~ServicioKiosco() {
    terminar();
}

void ServicioKiosco::terminar() {
    mAviso.avisarTerminando();
    mPantalla.restaurar();
}

bool ServicioKiosco::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == &mVentana && evento->type() == QEvent::Paint) {
        // Reported once the paint is done, from the event loop.
        QTimer::singleShot(0, &mAviso, &AvisoServicio::avisarListo);
    } else if (objeto == mCodigo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            !mCodigo->property("text").toString().isEmpty())
            mAviso.registrarEscaneo(QDateTime::currentDateTime());
    }
    return QObject::eventFilter(objeto, evento);
}

void ServicioKiosco::senalRecibida() {
    char bytes[16];
    while (::read(gTuberia[0], bytes, sizeof bytes) > 0) {
    }
    terminar();
    if (mAlTerminar)
        mAlTerminar();
    else
        QCoreApplication::quit();
}
