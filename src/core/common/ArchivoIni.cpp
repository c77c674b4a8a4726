#include "core/common/ArchivoIni.h"

#include "core/common/Rutas.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

QString claveUnica(const QString& seccion, const QString& clave) {
    return (seccion + QLatin1Char('/') + clave).toLower();
}

} // namespace

QStringList ArchivoIni::Rutas(const QString& nombre) {
    return {ResolverArchivo(RutaLocal(nombre)), ResolverArchivo(CarpetaSistema() + nombre)};
}

ArchivoIni::ArchivoIni(const QString& ruta) {
    if (!QFileInfo(ruta).isFile())
        return;
    mExiste = true;
    const QSettings ini(ruta, QSettings::IniFormat);
    // QSettings lists the keys sorted: of two spellings the first listed is kept.
    for (const QString& nombre : ini.allKeys()) {
        const QString unica = nombre.toLower();
        if (mValores.contains(unica))
            continue;
        const QVariant valor = ini.value(nombre);
        // A value with commas comes back as a list; the file holds one text.
        mValores.insert(unica, valor.typeId() == QMetaType::QStringList
                                   ? valor.toStringList().join(QLatin1Char(','))
                                   : valor.toString());
    }
}

std::optional<QString> ArchivoIni::valor(const QString& seccion, const QString& clave) const {
    const auto encontrado = mValores.constFind(claveUnica(seccion, clave));
    if (encontrado == mValores.constEnd())
        return std::nullopt;
    return *encontrado;
}
