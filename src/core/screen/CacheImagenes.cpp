#include "core/screen/CacheImagenes.h"
#include "core/fleet/MetricasKiosco.h"

#include "core/common/ErrorVerificador.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

namespace {

quint64 ClaveTamano(const QSize& tamano) {
    return (quint64(quint32(tamano.width())) << 32) | quint32(tamano.height());
}

[[noreturn]] void ImagenNoValida(const QString& ruta, const QString& detalle) {
    throw ErrorVerificador(
        CacheImagenes::kImagenNoValida,
        QStringLiteral("Imagen no válida: ") + ruta +
            (detalle.isEmpty() ? QString() : QStringLiteral(" (") + detalle + QLatin1Char(')')));
}

void ComprobarArchivo(const QString& ruta) {
    if (!QFileInfo(ruta).isFile())
        throw ErrorVerificador(53, QStringLiteral("No se encontró el archivo: ") + ruta);
}

// The size a picture's header declares, refused above the pixel budget before anything is
// decoded: decoding a picture that claims 30000 × 30000 pixels takes seconds whatever size it
// is painted at.
QSize TamanoDeclarado(QImageReader& lector, const QString& ruta) {
    const QSize tamano = lector.size();
    if (!tamano.isValid() || tamano.isEmpty())
        ImagenNoValida(ruta, lector.errorString());
    if (qint64(tamano.width()) * tamano.height() > CacheImagenes::kPixelesMaximos)
        ImagenNoValida(ruta, QStringLiteral("%1 × %2 píxeles, más de %3 millones")
                                 .arg(tamano.width())
                                 .arg(tamano.height())
                                 .arg(CacheImagenes::kPixelesMaximos / 1000000));
    return tamano;
}

// Decodes the whole file into a tiny copy, the cheapest way the reader has (a JPEG reduced
// while its blocks are decoded, at the fastest settings): whether it decodes, not how it looks.
void ComprobarDecodificacion(const QString& ruta, const QSize& original) {
    QImageReader lector(ruta);
    lector.setQuality(0);
    lector.setScaledSize(
        original.scaled(QSize(32, 32), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    if (lector.read().isNull())
        ImagenNoValida(ruta, lector.errorString());
}

} // namespace

CacheImagenes::CacheImagenes(qint64 limiteBytes)
    : mLimite(limiteBytes) {}

QSize CacheImagenes::LeerTamano(const QString& ruta) {
    ComprobarArchivo(ruta);
    QImageReader lector(ruta);
    return TamanoDeclarado(lector, ruta);
}

QImage CacheImagenes::Decodificar(const QString& ruta, const QSize& destino) {
    ComprobarArchivo(ruta);
    QImageReader lector(ruta);
    const QSize original = TamanoDeclarado(lector, ruta);
    if (destino.isEmpty())
        ImagenNoValida(ruta, QStringLiteral("sin lugar donde pintarla"));
    // Reducing while decoding keeps a huge picture within its painted size; enlarging is
    // done after decoding.
    const bool reducir = original.width() > destino.width() || original.height() > destino.height();
    if (reducir)
        lector.setScaledSize(destino);
    QImage imagen = lector.read();
    if (imagen.isNull())
        ImagenNoValida(ruta, lector.errorString());
    if (imagen.size() != destino)
        imagen = imagen.scaled(destino, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return imagen.convertToFormat(imagen.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

CacheImagenes::Huella CacheImagenes::HuellaDe(const QString& ruta) {
    const QFileInfo info(ruta);
    return {info.size(), info.lastModified()};
}

CacheImagenes::Entrada& CacheImagenes::EntradaDe(const QString& ruta) {
    ComprobarArchivo(ruta);
    const Huella huella = HuellaDe(ruta);
    auto it = mEntradas.find(ruta);
    if (it != mEntradas.end() && !(it->huella == huella)) {
        for (const QImage& imagen : std::as_const(it->escaladas))
            mBytes -= imagen.sizeInBytes();
        mEntradas.erase(it);
        it = mEntradas.end();
    }
    if (it == mEntradas.end()) {
        Entrada nueva;
        nueva.huella = huella;
        nueva.tamanoOriginal = LeerTamano(ruta);
        // A header that reads is not yet a picture: one that does not decode is no picture, so
        // that the screen lays the article out without one and the record says so.
        ComprobarDecodificacion(ruta, nueva.tamanoOriginal);
        it = mEntradas.insert(ruta, nueva);
        Recortar(ruta);
        it = mEntradas.find(ruta);
    }
    it->uso = ++mReloj;
    return *it;
}

QSize CacheImagenes::Tamano(const QString& ruta) {
    return EntradaDe(ruta).tamanoOriginal;
}

const QImage* CacheImagenes::EnMemoria(const Entrada& entrada, const QSize& destino) {
    const auto encontrada = entrada.escaladas.constFind(ClaveTamano(destino));
    const bool guardada = encontrada != entrada.escaladas.cend();
    MetricasKiosco::global().imagenEnCache(guardada);
    return guardada ? &*encontrada : nullptr;
}

QImage CacheImagenes::Imagen(const QString& ruta, const QSize& destino) {
    Entrada& entrada = EntradaDe(ruta);
    if (const QImage* guardada = EnMemoria(entrada, destino))
        return *guardada;
    const QImage imagen = Decodificar(ruta, destino);
    Guardar(entrada, ruta, destino, imagen);
    return imagen;
}

void CacheImagenes::Guardar(Entrada& entrada, const QString& ruta, const QSize& destino,
                            const QImage& imagen) {
    ++mDecodificaciones;
    entrada.escaladas.insert(ClaveTamano(destino), imagen);
    mBytes += imagen.sizeInBytes();
    Recortar(ruta);
}

void CacheImagenes::ImagenDiferida(const QString& ruta, const QSize& destino,
                                   std::function<void(const QImage&)> alTener) {
    const quint64 pedido = ++mPedido;
    const auto fallar = [this, ruta, alTener](const ErrorVerificador& error) {
        if (!Informar(ruta, error) && mAviso)
            mAviso(error);
        alTener(QImage());
    };
    Huella huella;
    try {
        const Entrada& entrada = EntradaDe(ruta);
        huella = entrada.huella;
        if (const QImage* guardada = EnMemoria(entrada, destino)) {
            alTener(*guardada);
            return;
        }
    } catch (const ErrorVerificador& error) {
        fallar(error);
        return;
    }
    ++mPendientes;
    QTimer::singleShot(0, mEntrega.get(), [=, this] {
        --mPendientes;
        if (pedido != mPedido)
            return;
        const auto entrada = mEntradas.find(ruta);
        QImage imagen;
        try {
            imagen = Decodificar(ruta, destino);
        } catch (const ErrorVerificador& error) {
            fallar(error);
            return;
        }
        // Kept only for the version of the file it was decoded from.
        if (entrada != mEntradas.end() && entrada->huella == huella)
            Guardar(*entrada, ruta, destino, imagen);
        alTener(imagen);
    });
}

void CacheImagenes::Recortar(const QString& conservar) {
    // Least recently used files go first; the one just asked for stays.
    constexpr qsizetype kMaximoArchivos = 256;
    while (mBytes > mLimite || mEntradas.size() > kMaximoArchivos) {
        auto menosUsada = mEntradas.end();
        for (auto it = mEntradas.begin(); it != mEntradas.end(); ++it) {
            if (it.key() != conservar &&
                (menosUsada == mEntradas.end() || it->uso < menosUsada->uso))
                menosUsada = it;
        }
        if (menosUsada == mEntradas.end())
            return;
        for (const QImage& imagen : std::as_const(menosUsada->escaladas))
            mBytes -= imagen.sizeInBytes();
        mEntradas.erase(menosUsada);
    }
}

bool CacheImagenes::Informar(const QString& ruta, const ErrorVerificador& error) {
    if (error.numero() != kImagenNoValida)
        return false;
    const Huella huella = HuellaDe(ruta);
    const QString clave = ruta + u'|' + QString::number(huella.bytes) + u'|' +
                          huella.modificado.toString(Qt::ISODateWithMs);
    if (!mInformadas.contains(clave)) {
        if (mInformadas.size() >= 1024)
            mInformadas.clear();
        mInformadas.insert(clave);
        if (mAviso)
            mAviso(error);
    }
    return true;
}

bool CacheImagenes::Utilizable(const QString& ruta) {
    try {
        Tamano(ruta);
        return true;
    } catch (const ErrorVerificador& error) {
        if (!Informar(ruta, error))
            throw;
        return false;
    }
}

QImage CacheImagenes::ImagenUtilizable(const QString& ruta, const QSize& destino) {
    try {
        return Imagen(ruta, destino);
    } catch (const ErrorVerificador& error) {
        if (!Informar(ruta, error))
            throw;
        return {};
    }
}

void CacheImagenes::Vaciar() {
    mEntradas.clear();
    mBytes = 0;
}
