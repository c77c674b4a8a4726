#pragma once

#include "core/fleet/Escaneo.h"
#include "core/fleet/Histograma.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

// The kiosk's figures for Prometheus, one set per process. Every part of the program adds to
// them from the window's thread; the exposer's thread reads them to answer a scrape, so every
// figure is an atomic (the few texts sit behind a mutex held only to copy them).
class MetricasKiosco {
public:
    static MetricasKiosco& global();

    // A finished scan: its result and its two durations.
    void registrarEscaneo(const Escaneo& escaneo);
    void sentenciaEnviada() { mSentencias.fetch_add(1, std::memory_order_relaxed); }
    void sentenciaExitosa();
    void conexionPerdida();
    void reconexion();
    void fijarSesionAbierta(bool abierta) { mSesion.store(abierta, std::memory_order_relaxed); }
    void pasadaRotacion() { mPasadas.fetch_add(1, std::memory_order_relaxed); }
    // An article whose price the ERP gave as no usable amount (shown as not found).
    void precioInvalido() { mPreciosInvalidos.fetch_add(1, std::memory_order_relaxed); }
    // Scans the scan record gave up on (never written).
    void escaneosPerdidos(std::uint64_t cantidad) {
        mEscaneosPerdidos.fetch_add(cantidad, std::memory_order_relaxed);
    }
    enum class Descarga { Completa, Fallida, Excedida };
    void descargaPublicidad(Descarga resultado);
    void imagenEnCache(bool acierto);
    void fijarUltimoError(const QString& texto);
    // The labels of `verificador_info`; the version is `verificador_build_info`'s.
    void fijarInformacion(const QString& base, const QString& equipo);

    // The text exposition format (version 0.0.4), the process's own figures included. A
    // moment that never happened is left out rather than written as 0.
    QByteArray exposicion() const;
    // The health answer: 200 and a small JSON while the ERP session is open, 503 otherwise.
    struct Salud {
        int estado = 200;
        QByteArray json;
    };
    Salud salud() const;

    bool sesionAbierta() const { return mSesion.load(std::memory_order_relaxed); }
    std::uint64_t escaneos(Escaneo::Resultado resultado) const {
        return mEscaneos[std::size_t(resultado)].load(std::memory_order_relaxed);
    }

private:
    static std::int64_t ahoraMs();

    std::array<std::atomic<std::uint64_t>, 4> mEscaneos{};
    Histograma mResolucion;
    Histograma mPintado;
    std::atomic<std::uint64_t> mSentencias{0};
    std::atomic<std::uint64_t> mPerdidas{0};
    std::atomic<std::uint64_t> mReconexiones{0};
    std::atomic<bool> mSesion{false};
    std::atomic<std::int64_t> mUltimoEscaneoMs{0};
    std::atomic<std::int64_t> mUltimaSentenciaMs{0};
    std::atomic<std::uint64_t> mPasadas{0};
    std::atomic<std::uint64_t> mPreciosInvalidos{0};
    std::atomic<std::uint64_t> mEscaneosPerdidos{0};
    std::array<std::atomic<std::uint64_t>, 3> mDescargas{};
    std::atomic<std::uint64_t> mAciertos{0};
    std::atomic<std::uint64_t> mFallos{0};

    mutable QMutex mTextos;
    QString mUltimoError;
    std::int64_t mUltimoErrorMs = 0;
    QString mBase, mEquipo;
};
