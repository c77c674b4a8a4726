#pragma once

#include "scan_record/Escaneo.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The record of every scan: a SQLite file (`escaneos.db` in the program folder) in WAL mode,
// written by a thread of its own in batches, so that the window's thread only appends to a
// queue. A batch is one transaction, committed with a full sync: once `confirmados()` counts
// a scan it survives the process being killed and the machine losing power. Scans older than
// the retention (`DiasEscaneos`) are removed when the file is opened and once a day after.
class RegistroEscaneos {
public:
    static QString rutaPorDefecto();
    static constexpr int kDiasPorDefecto = 180;

    // Opens (creating) the file; `error()` tells why not when `abierto()` is false.
    RegistroEscaneos(const QString& ruta, int diasRetencion = kDiasPorDefecto, int loteMaximo = 32,
                     int esperaMs = 500);
    // Writes what is pending, then closes.
    ~RegistroEscaneos();

    RegistroEscaneos(const RegistroEscaneos&) = delete;
    RegistroEscaneos& operator=(const RegistroEscaneos&) = delete;

    bool abierto() const { return mAbierto; }
    QString error() const;

    // Queues a scan; never waits for the disk.
    void anotar(const Escaneo& escaneo);
    // Waits until every scan queued before the call is written (the end of the program).
    void volcar();
    // Scans committed since the object was made.
    qint64 confirmados() const { return mConfirmados.load(); }

    // The table, shared with the report.
    static QString esquema();
    // "yyyy-MM-dd HH:mm:ss.zzz", local time: the record's time text.
    static QString textoMomento(const QDateTime& momento);

private:
    void trabajar();

    QString mRuta;
    int mDias;
    int mLote;
    int mEsperaMs;
    std::thread mHilo;
    mutable std::mutex mMutex;
    std::condition_variable mHayTrabajo;
    std::condition_variable mEscrito;
    std::deque<Escaneo> mPendientes;
    qint64 mAnotados = 0;
    bool mTerminar = false;
    bool mVolcarYa = false;
    QString mError;
    std::atomic<bool> mAbierto{false};
    std::atomic<qint64> mConfirmados{0};
    std::atomic<qint64> mProcesados{0};
};
