#include "core/common/Rutas.h"

#include "core/common/Comun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace {

// The names of one folder by their lower-case form, read again whenever the folder changes.
// Picture folders hold thousands of files and most articles have no picture: listing the
// folder at each look-up would cost more than the look-up itself. A folder changed in the last
// seconds is listed every time, since its time stamp may not show a change made just after.
struct ListadoCarpeta {
    QDateTime modificada;
    QHash<QString, QString> nombres;
};

QString NombreSinMayusculas(const QDir& carpeta, const QString& nombre) {
    static QMutex cerrojo;
    static QHash<QString, ListadoCarpeta> listados;
    const QString ruta = carpeta.absolutePath();
    const QDateTime modificada = QFileInfo(ruta).lastModified();
    const QMutexLocker bloqueo(&cerrojo);
    ListadoCarpeta& listado = listados[ruta];
    const bool reciente = modificada.secsTo(QDateTime::currentDateTime()) < 3;
    if (listado.modificada != modificada || !modificada.isValid() || reciente) {
        listado.modificada = modificada;
        listado.nombres.clear();
        // In name order, so that of names differing only in case the first one wins.
        const QStringList entradas =
            carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        for (const QString& entrada : entradas) {
            const QString clave = entrada.toLower();
            if (!listado.nombres.contains(clave))
                listado.nombres.insert(clave, entrada);
        }
    }
    return listado.nombres.value(nombre.toLower());
}

} // namespace

QString CarpetaSistema() {
    const QString variable = qEnvironmentVariable("VERIFICADOR_ETC").trimmed();
    return NormalizarRuta(variable.isEmpty() ? QStringLiteral("/etc/verificador") : variable);
}

QString CarpetaProgramaDe(const QString& carpetaEjecutable) {
    const QString carpeta = QDir(carpetaEjecutable).absolutePath();
    const bool instalado = carpeta == QLatin1String("/usr") ||
                           carpeta.startsWith(QLatin1String("/usr/")) ||
                           !QFileInfo(carpeta).isWritable();
    if (!instalado)
        return NormalizarRuta(carpeta);
    const QString propia =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/verificador";
    QDir().mkpath(propia);
    return NormalizarRuta(propia);
}

QString CarpetaPrograma() {
    const QString carpeta = qEnvironmentVariable("VERIFICADOR_CARPETA");
    if (!carpeta.trimmed().isEmpty())
        return NormalizarRuta(QDir(carpeta).absolutePath());
    return CarpetaProgramaDe(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                          : QDir::currentPath());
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
    const QString encontrado = NombreSinMayusculas(carpeta, info.fileName());
    return encontrado.isEmpty() ? ruta : carpeta.filePath(encontrado);
}
