#include "core/settings/ClaveExpuesta.h"

#include "core/common/ArchivoIni.h"
#include "core/common/Comun.h"
#include "core/db/TratamientoErrores.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {

// The number a file access refused has in the ERP's programs.
constexpr long kArchivoExpuesto = 75;

// The passwords a workstation file may hold, with the words that name them.
const QList<QPair<QString, QString>>& Claves() {
    static const QList<QPair<QString, QString>> claves = {
        {QStringLiteral("ClaveBase"), QStringLiteral("la contraseña de la base")},
        {QStringLiteral("ClaveEstadisticas"),
         QStringLiteral("la contraseña de la base de estadísticas")},
    };
    return claves;
}

// "la contraseña de la base (ClaveBase)" for each password `ruta` holds, not empty.
QStringList ClavesGuardadas(const QString& ruta) {
    const ArchivoIni ini(ruta);
    QStringList guardadas;
    for (const auto& [clave, nombre] : Claves()) {
        const auto valor = ini.valor(QStringLiteral("Verificador"), clave);
        if (valor && !valor->isEmpty())
            guardadas << nombre + QStringLiteral(" (") + clave + QLatin1Char(')');
    }
    return guardadas;
}

// A workstation file others may read, and the passwords it holds (never empty).
struct Expuesto {
    QString ruta;
    QStringList claves;
};

QList<Expuesto> Expuestos() {
    QList<Expuesto> expuestos;
    for (const QString& ruta : ArchivoIni::Rutas(QStringLiteral("cn000pr.ini"))) {
        const QFileInfo info(ruta);
        if (!info.isFile() || !(info.permissions() & QFileDevice::ReadOther))
            continue;
        const QStringList claves = ClavesGuardadas(ruta);
        if (!claves.isEmpty())
            expuestos.append({ruta, claves});
    }
    return expuestos;
}

QString Aviso(const Expuesto& expuesto) {
    const QString nativa = QDir::toNativeSeparators(expuesto.ruta);
    QString aviso = QStringLiteral("El archivo %1 guarda %2 y otros usuarios pueden leerlo. "
                                   "Corríjalo con: chmod 600 %1")
                        .arg(nativa, expuesto.claves.join(QStringLiteral(" y ")));
    // A file of another owner (root's /etc/verificador) must stay readable by the kiosk's user.
    if (QFileInfo(expuesto.ruta).ownerId() != ::geteuid())
        aviso += QStringLiteral(" (si el dueño es otro usuario: chgrp con el grupo del usuario "
                                "del verificador y chmod 640)");
    return aviso;
}

} // namespace

QStringList ClaveExpuesta::ArchivosExpuestos() {
    QStringList rutas;
    for (const Expuesto& expuesto : Expuestos())
        rutas << expuesto.ruta;
    return rutas;
}

void ClaveExpuesta::Avisar() {
    for (const Expuesto& expuesto : Expuestos())
        AvisarFalla(ErrorVerificador(kArchivoExpuesto, Aviso(expuesto)),
                    QStringLiteral("IniciarSistema"), EcoBitacora::Prioridad::Aviso);
}
