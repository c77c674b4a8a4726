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

} // namespace

QStringList ClaveExpuesta::ArchivosExpuestos() {
    QStringList expuestos;
    for (const QString& ruta : ArchivoIni::Rutas(QStringLiteral("cn000pr.ini"))) {
        const QFileInfo info(ruta);
        if (!info.isFile() || !(info.permissions() & QFileDevice::ReadOther))
            continue;
        if (!ClavesGuardadas(ruta).isEmpty())
            expuestos << ruta;
    }
    return expuestos;
}

QString ClaveExpuesta::Aviso(const QString& ruta) {
    const QString nativa = QDir::toNativeSeparators(ruta);
    QString aviso = QStringLiteral("El archivo %1 guarda %2 y otros usuarios pueden leerlo. "
                                   "Corríjalo con: chmod 600 %1")
                        .arg(nativa, ClavesGuardadas(ruta).join(QStringLiteral(" y ")));
    // A file of another owner (root's /etc/verificador) must stay readable by the kiosk's user.
    if (QFileInfo(ruta).ownerId() != ::geteuid())
        aviso += QStringLiteral(" (si el dueño es otro usuario: chgrp con el grupo del usuario "
                                "del verificador y chmod 640)");
    return aviso;
}

void ClaveExpuesta::Avisar() {
    for (const QString& ruta : ArchivosExpuestos())
        AvisarFalla(ErrorVerificador(kArchivoExpuesto, Aviso(ruta)),
                    QStringLiteral("IniciarSistema"), EcoBitacora::Prioridad::Aviso);
}
