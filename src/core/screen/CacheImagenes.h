#pragma once

#include "core/common/ErrorVerificador.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

// Pictures decoded at the size they are painted, kept while their file is unchanged (same
// size and modification time), so that showing an article does not decode the same 1920×1080
// background again. What it returns is exactly what decoding afresh gives.
class CacheImagenes {
public:
    // Pictures whose header declares more pixels than this are refused before decoding.
    static constexpr qint64 kPixelesMaximos = 40'000'000;
    // Error number of a file that is not a picture that can be shown.
    static constexpr long kImagenNoValida = 481;

    explicit CacheImagenes(qint64 limiteBytes = 96LL * 1024 * 1024);

    // The picture's size in pixels, read from its header. Throws ErrorVerificador 53 when the
    // file is missing and 481 when it is not a picture that can be read, or declares more
    // than kPixelesMaximos pixels.
    QSize Tamano(const QString& ruta);

    // Where a picture that cannot be shown is said, once per version of its file.
    void setAviso(std::function<void(const ErrorVerificador&)> aviso) { mAviso = std::move(aviso); }
    // Tamano and Imagen for a screen that goes on without the picture: a damaged, empty or
    // oversized file is said through the aviso and gives false or a null picture. A missing
    // file still throws.
    bool Utilizable(const QString& ruta);
    QImage ImagenUtilizable(const QString& ruta, const QSize& destino);

    // The picture decoded and stretched to `destino` pixels. A picture larger than that is
    // reduced while decoding, so a huge file costs no more memory than its painted size.
    // Throws like Tamano.
    QImage Imagen(const QString& ruta, const QSize& destino);

    // Imagen without keeping the caller waiting: a picture in memory is given to `alTener` at
    // once; any other is decoded once the events already waiting (the screen's repaint among
    // them) have been handled, so that the screen shows its texts first. A picture that cannot
    // be shown gives a null picture and is said through the aviso. A request still pending
    // when another is made, or when CancelarDiferida is called, is dropped.
    void ImagenDiferida(const QString& ruta, const QSize& destino,
                        std::function<void(const QImage&)> alTener);
    void CancelarDiferida() { ++mPedido; }
    // No decoding is pending (for whoever must wait for the picture).
    bool SinDiferidas() const { return mPendientes == 0; }

    void Vaciar();
    // How many times a file was decoded (the rest came from memory).
    int Decodificaciones() const { return mDecodificaciones; }
    qint64 BytesEnUso() const { return mBytes; }

    // Decodes without keeping anything: what the cache must always equal.
    static QImage Decodificar(const QString& ruta, const QSize& destino);
    static QSize LeerTamano(const QString& ruta);

private:
    struct Huella {
        qint64 bytes = -1;
        QDateTime modificado;
        bool operator==(const Huella&) const = default;
    };
    struct Entrada {
        Huella huella;
        QSize tamanoOriginal;
        QHash<quint64, QImage> escaladas; // by painted size
        quint64 uso = 0;
    };

    static Huella HuellaDe(const QString& ruta);
    // True when `error` is a picture that cannot be shown; said the first time.
    bool Informar(const QString& ruta, const ErrorVerificador& error);
    Entrada& EntradaDe(const QString& ruta);
    // The picture already decoded at `destino`, counted in the metrics as a hit or a miss.
    static const QImage* EnMemoria(const Entrada& entrada, const QSize& destino);
    void Guardar(Entrada& entrada, const QString& ruta, const QSize& destino, const QImage& imagen);
    void Recortar(const QString& conservar);

    qint64 mLimite;
    qint64 mBytes = 0;
    quint64 mReloj = 0;
    int mDecodificaciones = 0;
    QHash<QString, Entrada> mEntradas;
    std::function<void(const ErrorVerificador&)> mAviso;
    QSet<QString> mInformadas;
    // The deferred pictures: the last request's number, those not yet answered, and what
    // their decoding waits on (gone with the cache, and any decoding still waiting with it).
    quint64 mPedido = 0;
    int mPendientes = 0;
    std::unique_ptr<QObject> mEntrega = std::make_unique<QObject>();
};
