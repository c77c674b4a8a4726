#include "common/Rutas.h"

#include "common/Comun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString CarpetaPrograma() {
    QString carpeta = qEnvironmentVariable("VERIFICADOR_CARPETA");
    if (carpeta.trimmed().isEmpty())
        carpeta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QDir::currentPath();
    return NormalizarRuta(QDir(carpeta).absolutePath());
}

QString RutaLocal(const QString& ruta) {
    QString local = ruta;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (local.isEmpty() || QDir::isAbsolutePath(local))
        return local;
    return CarpetaPrograma() + local;
}

QString ResolverArchivo(const QString& ruta) {
    if (ruta.isEmpty() || QFileInfo::exists(ruta))
        return ruta;
    const QFileInfo info(ruta);
    QString rutaCarpeta = info.path();
    if (rutaCarpeta != ruta && !QFileInfo::exists(rutaCarpeta))
        rutaCarpeta = ResolverArchivo(rutaCarpeta);
    const QDir carpeta(rutaCarpeta);
    if (!carpeta.exists())
        return ruta;
    const QString nombre = info.fileName();
    const QStringList entradas = carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entrada : entradas) {
        if (entrada.compare(nombre, Qt::CaseInsensitive) == 0)
            return carpeta.filePath(entrada);
    }
    return ruta;
}
