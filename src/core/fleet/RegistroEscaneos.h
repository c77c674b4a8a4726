#pragma once

#include "core/fleet/Escaneo.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The record of every scan: a SQLite file (`escaneos.db` in the program folder) in WAL mode,
// written by a thread of its own in batches, so that the window's thread only appends to a
// queue. A batch is one transaction, committed with a full sync: once `confirmados()` counts
// a scan it survives the process being killed and the machine losing power. Scans older than
// the retention (`DiasEscaneos`) are removed when the file is opened and once a day after.
//
// A batch that cannot be written (the file locked by another process, the disk full, the file
// made read-only) is kept and tried again, with growing pauses, for `reintentoMs`; a file
// removed while the kiosk runs is made again. Only then is a scan given up: it is counted in
// `perdidos()` and told to `alPerder` with the cause. The file (and its WAL companions) is
// never reached through a symbolic link.
//
// Besides the scans it keeps when the kiosk went out of service and came back (`servicio`) and
// the business name the kiosk read from the ERP (`datos`), for the report.
class RegistroEscaneos {
public:
    static QString rutaPorDefecto();
    static constexpr int kDiasPorDefecto = 180;
    static constexpr int kReintentoPorDefectoMs = 120000;
    // The longest the end of the program waits for the record.
    static constexpr int kPlazoSalidaMs = 2000;
    // Scans kept for a retry at most; older ones are given up first.
    static constexpr qsizetype kPendientesMaximos = 10000;

    // Called on the record's own thread with the scans just given up and why.
    using AvisoPerdida = std::function<void(qint64 cantidad, const QString& causa)>;

    // Opens (creating) the file; `error()` tells why not when `abierto()` is false.
    RegistroEscaneos(const QString& ruta, int diasRetencion = kDiasPorDefecto, int loteMaximo = 32,
                     int esperaMs = 500, int reintentoMs = kReintentoPorDefectoMs,
                     AvisoPerdida alPerder = {});
    // Writes what is pending (one last try), then closes.
    ~RegistroEscaneos();

    RegistroEscaneos(const RegistroEscaneos&) = delete;
    RegistroEscaneos& operator=(const RegistroEscaneos&) = delete;

    bool abierto() const { return mAbierto; }
    QString error() const;

    // Queues a scan; never waits for the disk.
    void anotar(const Escaneo& escaneo);
    // Queues the kiosk going out of service (`fuera`, with its cause as the daily log gave it)
    // or coming back, written with the next batch of scans.
    void anotarServicio(const QDateTime& momento, bool fuera, const QString& causa = {});
    // Queues the business name to keep (the ERP's, as the kiosk read it).
    void anotarComercio(const QString& nombre);
    // Waits until every scan queued before the call is written or given up, for `plazoMs` at
    // most (the end of the program). Returns how many of them were neither by then.
    qint64 volcar(int plazoMs = kPlazoSalidaMs);
    // Scans committed since the object was made.
    qint64 confirmados() const { return mConfirmados.load(); }
    // Scans given up since the object was made.
    qint64 perdidos() const { return mPerdidos.load(); }
    // Why the last write failed; empty once one succeeds.
    QString causa() const;

    // The tables and their index.
    static QStringList esquema();
    // A price as an older record kept it, formatted ("$ 4,509.90" or "$ 1.169,90"): its amount,
    // or none when the text cannot be read as one.
    static std::optional<double> importeDeTexto(const QString& texto);
    // The name kept under `datos.comercio`.
    static const QString kClaveComercio;
    // "yyyy-MM-dd HH:mm:ss.zzz", local time: the record's time text.
    static QString textoMomento(const QDateTime& momento);

private:
    void trabajar();

    QString mRuta;
    int mDias;
    int mLote;
    int mEsperaMs;
    int mReintentoMs;
    AvisoPerdida mAlPerder;
    std::thread mHilo;
    mutable std::mutex mMutex;
    std::condition_variable mHayTrabajo;
    std::condition_variable mEscrito;
    std::deque<Escaneo> mPendientes;
    struct CambioServicio {
        QDateTime momento;
        bool fuera = false;
        QString causa;
    };
    std::deque<CambioServicio> mServicioPendiente;
    std::optional<QString> mComercioPendiente;
    qint64 mAnotados = 0;
    bool mTerminar = false;
    bool mVolcarYa = false;
    QString mError;
    QString mCausa;
    std::atomic<bool> mAbierto{false};
    std::atomic<qint64> mConfirmados{0};
    std::atomic<qint64> mPerdidos{0};
    std::atomic<qint64> mResueltos{0};
};
