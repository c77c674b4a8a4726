#include "core/service/ServicioKiosco.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal that ends the program is turned into a byte (its number) on this pipe, read by the
// event loop (a signal handler may do nothing more).
int gTuberia[2] = {-1, -1};

void alRecibirSenal(int senal) {
    const char byte = char(senal);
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
        // systemd stops with SIGTERM, a terminal with SIGINT (Ctrl+C) or SIGHUP (closed): each
        // ends the kiosk the same orderly way.
        for (const int senal : kSenalesDeFin)
            sigaction(senal, &accion, nullptr);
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

QString ServicioKiosco::nombreSenal(int senal) {
    switch (senal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("señal %1").arg(senal);
    }
}

void ServicioKiosco::senalRecibida() {
    char bytes[16];
    int senal = 0;
    for (qsizetype leidos; (leidos = ::read(gTuberia[0], bytes, sizeof bytes)) > 0;) {
        if (senal == 0)
            senal = bytes[0];
    }
    terminar();
    if (mAlTerminar)
        mAlTerminar(senal);
    else
        QCoreApplication::quit();
}
