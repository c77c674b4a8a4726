#include "core/service/AvisoServicio.h"

#include <systemd/sd-daemon.h>

AvisoServicio::AvisoServicio(QObject* parent)
    : QObject(parent) {
    mLatido.setTimerType(Qt::CoarseTimer);
    connect(&mLatido, &QTimer::timeout, this, &AvisoServicio::latir);
    if (const auto periodo = periodoLatido(); periodo.count() > 0)
        mLatido.start(periodo);
}

std::chrono::milliseconds AvisoServicio::periodoLatido() const {
    uint64_t microsegundos = 0;
    if (sd_watchdog_enabled(0, &microsegundos) <= 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(qMax<uint64_t>(1, microsegundos / 2000));
}

bool AvisoServicio::enviar(const QByteArray& mensaje) {
    return sd_notify(0, mensaje.constData()) > 0;
}

void AvisoServicio::avisarListo() {
    if (mListo)
        return;
    mListo = true;
    enviar(QByteArrayLiteral("READY=1"));
    enviarEstado();
}

void AvisoServicio::avisarTerminando() {
    if (mTerminando)
        return;
    mTerminando = true;
    mLatido.stop();
    enviar(QByteArrayLiteral("STOPPING=1\nSTATUS=Terminando"));
}

void AvisoServicio::registrarEscaneo(const QDateTime& momento) {
    mUltimoEscaneo = momento;
    if (mListo)
        enviarEstado();
}

QString AvisoServicio::estado() const {
    const QString escaneo = mUltimoEscaneo.isValid()
                                ? mUltimoEscaneo.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                : QStringLiteral("ninguno");
    const QString base = !mConectada    ? QStringLiteral("desconocida")
                         : mConectada() ? QStringLiteral("conectada")
                                        : QStringLiteral("sin conexión");
    return QStringLiteral("Último escaneo: %1; base de datos: %2").arg(escaneo, base);
}

void AvisoServicio::enviarEstado() {
    const QString texto = estado();
    if (texto == mEstadoEnviado)
        return;
    mEstadoEnviado = texto;
    enviar("STATUS=" + texto.toUtf8());
}

void AvisoServicio::latir() {
    enviar(QByteArrayLiteral("WATCHDOG=1"));
    // A lost database shows in the status without waiting for the next scan.
    if (mListo)
        enviarEstado();
}
