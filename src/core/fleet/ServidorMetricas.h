#pragma once

#include "core/fleet/DireccionMetricas.h"

#include <QString>
#include <QThread>
#include <atomic>

class MetricasKiosco;
class QSemaphore;

// The HTTP endpoint of the kiosk: GET /metrics (Prometheus text format) and GET /salud (200 or
// 503 with a small JSON). It runs on a thread of its own and reads only the atomic figures of
// `MetricasKiosco`, so a scrape never waits for a scan nor a scan for a scrape. Clients the
// address does not allow are disconnected on arrival, before a byte is read.
class ServidorMetricas : public QThread {
    Q_OBJECT

public:
    ServidorMetricas(const DireccionMetricas& direccion, MetricasKiosco& metricas);
    ~ServidorMetricas() override;

    // Starts listening; false (with `error()`) when the address cannot be taken.
    bool iniciar();
    void detener();
    // The port listened on (the key's, or the one the system chose for port 0 in tests).
    quint16 puerto() const { return mPuerto; }
    QString error() const { return mError; }

protected:
    void run() override;

private:
    DireccionMetricas mDireccion;
    MetricasKiosco& mMetricas;
    quint16 mPuerto = 0;
    QString mError;
    std::atomic<bool> mEscuchando{false};
    QSemaphore* mListo = nullptr;
};
