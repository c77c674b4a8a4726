#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// The program's side of systemd's notify protocol: "READY=1" once the kiosk is up, a
// "WATCHDOG=1" heartbeat at half the watchdog period, "STATUS=" lines, "STOPPING=1" at the
// end. The heartbeat runs on the window's thread from its event loop, so a loop that stops
// turning (a statement that never returns, a dead loop) stops it and systemd restarts the
// kiosk. Outside a service (no $NOTIFY_SOCKET) nothing is sent.
class AvisoServicio : public QObject {
    Q_OBJECT

public:
    explicit AvisoServicio(QObject* parent = nullptr);

    void avisarListo();
    void avisarTerminando();
    // The last scan's time and whether the database answers, in the status line.
    void registrarEscaneo(const QDateTime& momento);
    void fijarEstadoBase(std::function<bool()> conectada) { mConectada = std::move(conectada); }

    // The heartbeat period: half the watchdog time-out systemd set; zero when there is none.
    std::chrono::milliseconds periodoLatido() const;
    // The status text as it is sent.
    QString estado() const;

    // One message; false when it could not be sent or there is no service manager.
    static bool enviar(const QByteArray& mensaje);

private:
    void latir();
    void enviarEstado();

    QTimer mLatido;
    QDateTime mUltimoEscaneo;
    std::function<bool()> mConectada;
    QString mEstadoEnviado;
    bool mListo = false;
    bool mTerminando = false;
};
