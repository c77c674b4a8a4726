#include "support/core/CorridaPrograma.h"

#include <QProcess>

Corrida CorrerPrograma(const QString& programa, const QStringList& argumentos,
                       const OpcionesCorrida& opciones) {
    QProcess proceso;
    proceso.setProcessEnvironment(opciones.entorno);
    if (!opciones.carpetaTrabajo.isEmpty())
        proceso.setWorkingDirectory(opciones.carpetaTrabajo);
    if (opciones.mezclada)
        proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(programa, argumentos);
    Corrida corrida;
    const bool terminado = proceso.waitForFinished(opciones.plazoMs);
    if (!terminado) {
        proceso.kill();
        proceso.waitForFinished();
    }
    if (terminado && proceso.exitStatus() == QProcess::NormalExit)
        corrida.estado = proceso.exitCode();
    corrida.salida = QString::fromUtf8(proceso.readAllStandardOutput());
    corrida.errores = QString::fromUtf8(proceso.readAllStandardError());
    return corrida;
}
