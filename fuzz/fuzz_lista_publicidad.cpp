#include "core/pictures/DescargaPublicidad.h"

#include <QFileInfo>
#include <cstdlib>

// The bytes are the advertising list a web server sends: every line the download accepts names
// one file right inside the advertising folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString carpeta = QStringLiteral("/srv/verificador/IMAGENES/IMAGENES_PUBLICIDAD");
    const QByteArray lista(reinterpret_cast<const char*>(datos), qsizetype(largo));
    for (const QByteArray& linea : DescargaPublicidad::LineasLista(lista)) {
        if (linea.contains('\r') || linea.contains('\n'))
            std::abort();
        if (!DescargaPublicidad::EsNombreArchivoSeguro(linea))
            continue;
        const QString nombre = QString::fromUtf8(linea);
        const QFileInfo imagen(carpeta + QLatin1Char('/') + nombre);
        if (imagen.fileName() != nombre || imagen.path() != carpeta ||
            imagen.absoluteFilePath() != imagen.filePath())
            std::abort();
    }
    return 0;
}
