#include "core/settings/ConfiguracionGeneral.h"

#include "core/common/EjecutorPasos.h"
#include "core/common/Rutas.h"
#include "core/settings/Configuracion.h"

#include <QFile>
#include <QFileInfo>

bool gConfidencialidad = false;
bool gUsarFechaDia = false;
bool gLoteAutomaticoIngreso = false;
bool gLoteAutomaticoIngresoOP = false;

namespace {

// "SI" in any case, untrimmed: "si " and the missing key's " " are false.
bool esSi(const QString& valor) {
    return valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

} // namespace

void CargarConfiguracionGeneral(const QString& carpeta) {
    Q_UNUSED(carpeta)
    const QList<EjecutorPasos::Paso> pasos = {
        [] { gTablaConfiguracion = QStringLiteral("ta_configuracion"); },
        [] { gConfidencialidad = esSi(Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"))); },
        [] { gUsarFechaDia = esSi(Cfg(QStringLiteral("UTILIZARFECHADIA"))); },
        [] { gLoteAutomaticoIngreso = esSi(Cfg(QStringLiteral("AsignacionAutomaticaDeLoteING"))); },
        [] {
            gLoteAutomaticoIngresoOP = esSi(Cfg(QStringLiteral("AsignacionAutomaticaDeLoteINGOP")));
        },
    };
    EjecutorPasos::ejecutar(pasos, EjecutorPasos::saltarSilencioso());
}

bool ExisteArchivo(const QString& ruta) {
    QString limpia = ruta;
    limpia.remove(u'"');
    if (limpia.trimmed().isEmpty())
        return false;
    const QString local = ResolverArchivo(RutaLocal(limpia));
    if (!QFileInfo(local).isFile())
        return false;
    QFile archivo(local);
    const bool legible = archivo.open(QIODevice::ReadOnly);
    archivo.close();
    return legible;
}
