#include "app/ModoInforme.h"

#include "core/common/Comun.h"
#include "core/common/Rutas.h"
#include "core/fleet/ResumenEscaneos.h"
#include "ui/fleet/InformeEscaneos.h"

#include <QDir>
#include <cstdio>

int ModoInforme(const OrdenPrograma& orden) {
    const QString carpeta =
        orden.demo ? QDir(orden.posicionales.value(0, QStringLiteral("demo"))).absolutePath() +
                         QLatin1Char('/')
                   : CarpetaPrograma();
    QString error;
    const auto resumen = ResumenEscaneos::Leer(carpeta + QStringLiteral("escaneos.db"), orden.desde,
                                               orden.hasta, &error);
    if (!resumen) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    // The store's name: the workstation's setting, else the ERP's business name the kiosk kept
    // in the record, else the machine's.
    QString tienda = AjusteEquipo(QStringLiteral("Tienda")).trimmed();
    if (tienda.isEmpty())
        tienda = resumen->comercio;
    if (tienda.isEmpty())
        tienda = NombreEquipo();
    const InformeEscaneos informe(*resumen, tienda);
    error = informe.escribir(orden.salida);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("Informe escrito en «%s»: %d escaneos.\n",
                QDir::toNativeSeparators(orden.salida).toUtf8().constData(), resumen->total);
    return 0;
}
