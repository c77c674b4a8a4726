#include "core/pictures/ImagenesPublicidad.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/common/Rutas.h"
#include "core/screen/CacheImagenes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>

QString gPosicionImagen;

namespace {

// `nombre` under `carpeta`, taking a folder that exists only with other letter case as it is.
QString Subcarpeta(const QString& carpeta, const QString& nombre) {
    return ResolverArchivo(NormalizarRuta(carpeta) + nombre);
}

// One walk of the folder: when the picture files reach `posicion`, loads that one into `Img1`
// (unchanged when it cannot be decoded), moves gPosicionImagen past it and returns true.
bool CargarEnPosicion(const QString& carpeta, double posicion, ImagenCargada& Img1) {
    // An empty folder text would list the working folder.
    if (carpeta.isEmpty())
        return false;
    int cuenta = 0;
    // Listing order as the file system gives it. Hidden entries are not listed: the download
    // keeps its unfinished files hidden.
    QDirIterator archivos(carpeta, QDir::Files);
    while (archivos.hasNext()) {
        const QString nombre = archivos.nextFileInfo().fileName();
        if (!EsArchivoImagen(nombre) || ++cuenta != posicion)
            continue;
        // A picture that declares more pixels than the screen's budget is skipped unread.
        QImageReader lector(carpeta + nombre);
        const QSize tamano = lector.size();
        QImage imagen;
        if (tamano.isValid() &&
            qint64(tamano.width()) * tamano.height() <= CacheImagenes::kPixelesMaximos &&
            lector.read(&imagen))
            Img1 = {carpeta + nombre, imagen};
        gPosicionImagen = QString::number(cuenta + 1);
        return true;
    }
    return false;
}

// Error number the platform gives a path that cannot be created.
constexpr long kErrorRuta = 75;

} // namespace

bool EsArchivoImagen(const QString& nombre) {
    static const QStringList finales = {QStringLiteral("PNG"), QStringLiteral("JPG"),
                                        QStringLiteral("GIF")};
    const QString final3 = nombre.right(3);
    for (const QString& final : finales) {
        if (final3.compare(final, Qt::CaseInsensitive) == 0)
            return true;
    }
    return nombre.right(4).compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0;
}

QString CarpetaPublicidad() {
    return Subcarpeta(Subcarpeta(CarpetaPrograma(), QStringLiteral("IMAGENES")),
                      QStringLiteral("IMAGENES_PUBLICIDAD"));
}

QString CrearCarpetaPublicidad() {
    QString carpeta = CarpetaPrograma();
    for (const QString& nombre :
         {QStringLiteral("IMAGENES"), QStringLiteral("IMAGENES_PUBLICIDAD")}) {
        carpeta = Subcarpeta(carpeta, nombre);
        if (!QFileInfo(carpeta).isDir() && !QDir().mkdir(carpeta))
            throw ErrorVerificador(kErrorRuta,
                                   QStringLiteral("No se pudo crear la carpeta %1").arg(carpeta));
    }
    return carpeta;
}

void SiguienteImagenPublicidad(ImagenCargada& Img1, const QString& Carpeta) {
    for (int reinicios = 0;; ++reinicios) {
        if (gPosicionImagen.isEmpty())
            gPosicionImagen = QStringLiteral("1");
        if (CargarEnPosicion(NormalizarRuta(Carpeta), ValorNumerico(gPosicionImagen), Img1))
            return;
        if (reinicios == 3)
            return;
        gPosicionImagen = QStringLiteral("1");
    }
}
