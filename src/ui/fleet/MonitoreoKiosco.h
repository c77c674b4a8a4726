#pragma once

#include "core/fleet/PerdidasRegistro.h"
#include "core/fleet/RegistroEscaneos.h"
#include "core/fleet/SeguimientoEscaneos.h"
#include "core/fleet/ServidorMetricas.h"

#include <QObject>
#include <QTimer>
#include <memory>

class FrmVerificador;
class MetricasKiosco;

// What a chain watches of a kiosk, wired to its window: each scan followed from the window's
// signals into the metrics and the scan record, the metrics endpoint (`Metricas`) and the
// record file (`escaneos.db`, `DiasEscaneos`). The window knows none of it.
class MonitoreoKiosco : public QObject {
    Q_OBJECT

public:
    explicit MonitoreoKiosco(FrmVerificador& ventana);
    ~MonitoreoKiosco() override;

    // Writes the pending scans, the one on the screen included, waiting a couple of seconds at
    // most: the program is about to end. What could not be written is said in the daily log.
    void terminar();

    // The endpoint, when it listens (tests read its port).
    const ServidorMetricas* servidor() const { return mServidor.get(); }
    RegistroEscaneos* registro() const { return mRegistro.get(); }
    // Where a scan's GS1 data is told (ComplementosKiosco::gs1Leido).
    SeguimientoEscaneos& seguimiento() { return mSeguimiento; }

private:
    void escaneoTerminado(const Escaneo& escaneo);
    // Scans the record gave up on: counted, logged once per cause, in all when the program ends.
    void escaneosPerdidos(qint64 cantidad, const QString& causa);
    // The session's state and the info metric, kept in step from the window's thread.
    void muestrear();

    MetricasKiosco& mMetricas;
    SeguimientoEscaneos mSeguimiento;
    std::unique_ptr<RegistroEscaneos> mRegistro;
    std::unique_ptr<ServidorMetricas> mServidor;
    QTimer mMuestreo;
    QString mBaseInformada;
    PerdidasRegistro mPerdidas;
};
