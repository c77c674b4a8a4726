#include "core/startup/SesionEstadisticas.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/db/DB_Dll.h"
#include "core/settings/Configuracion.h"
#include "core/startup/GlobalesInicio.h"

#include <cmath>

namespace {
const QString kBaseEstadisticas = QStringLiteral("TL_ESTADISTICAS");
constexpr qint16 kTiempoPorDefecto = 90;
} // namespace

void AbrirEstadisticas() {
    gTimeOutConsultas = kTiempoPorDefecto;
    DB_Dll& estadisticas = gDBEstadisticas();
    bool conectada = false;
    EjecutorPasos::ejecutar(
        {
            [&] {
                if (estadisticas.gCnn.State() == Conexion::adStateOpen)
                    estadisticas.gCnn.Close();
            },
            [&] {
                estadisticas.setSecundaria(true);
                estadisticas.gProveedor = DB_Dll::pSQLOLEDB();
                estadisticas.gServidor = gDB().gServidor;
                estadisticas.gDireccionServidor = gDB().gDireccionServidor;
                estadisticas.gDBName = kBaseEstadisticas;
                estadisticas.gUsuario = kBaseEstadisticas;
                estadisticas.gUserPassWord = AjusteEquipo(QStringLiteral("ClaveEstadisticas"));
            },
            [&] {
                estadisticas.OpenServerADODB(false, 3, QString(), true, false);
                conectada = estadisticas.gOpenFlag;
            },
            [&] {
                if (conectada)
                    estadisticas.gCnn.setDefaultDatabase(kBaseEstadisticas);
            },
            [&] {
                if (!conectada)
                    return;
                // Not read (a lock, a time-out, a lost session): the default serves this run and
                // nothing is written.
                const std::optional<QString> leido = LeerCfgTL(QStringLiteral("TimeOut"));
                if (!leido)
                    return;
                const double segundos = std::round(ValorNumerico(*leido));
                // A time-out that is no count of seconds (negative, or beyond what the session
                // takes) counts as not configured.
                gTimeOutConsultas = segundos > 0 && segundos <= 32767 ? qint16(segundos) : 0;
                // The key is added for the administrator when it is missing (or blank); a value
                // the store wrote, even 0, stays as it is.
                if (leido->trimmed().isEmpty())
                    GrabaCfgTL(QStringLiteral("TimeOut"), 0, QStringLiteral("BaseDeDatos"));
            },
        },
        EjecutorPasos::saltarSilencioso());
    if (gTimeOutConsultas == 0)
        gTimeOutConsultas = kTiempoPorDefecto;
}
