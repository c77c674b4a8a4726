#include "db/TratamientoErrores.h"

#include "common/Comun.h"
#include "common/Operador.h"
#include "common/Reloj.h"

#include <QFile>

namespace {

constexpr int kEstiloPorDefecto = Operador::AbortarReintentarIgnorar | int(Operador::Critico);

// An environment variable, by its Windows name in either case.
QString variableEntorno(const char* nombre) {
    QString valor = qEnvironmentVariable(nombre);
    if (valor.isEmpty())
        valor = qEnvironmentVariable(QByteArray(nombre).toUpper().constData());
    return valor;
}

} // namespace

QString TextoRespuesta(int respuesta) {
    switch (respuesta) {
    case Operador::Reintentar:
        return QStringLiteral("Reintentar");
    case Operador::Ignorar:
        return QStringLiteral("Ignorar");
    case Operador::Abortar:
        return QStringLiteral("Abortar");
    case Operador::Cancelar:
        return QStringLiteral("Cancelar");
    case Operador::Si:
        return QStringLiteral("Sí");
    case Operador::No:
        return QStringLiteral("No");
    default:
        return QString();
    }
}

QString MensajeError(const ErrorVerificador& error) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.numero()) +
           QStringLiteral(") ") + error.descripcion().trimmed();
}

int MostrarYRegistrarError(const ErrorVerificador& error, int botones, const QString& rutina,
                           const QString& sufijoTitulo, const QString& rutaLog,
                           bool creaLogSinError) {
    // Nothing here may fail the caller: a log that cannot be written loses its line only.
    QFile log(rutaLog);
    if (error.numero() == 0) {
        if (creaLogSinError && log.open(QIODevice::Append))
            log.close();
        return 0;
    }
    const QString mensaje = MensajeError(error);
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = error.fuente() + parteRutina + sufijoTitulo;
    const int estilo = botones < 0 ? kEstiloPorDefecto : botones;
    const int respuesta = operador().mostrarMensaje(mensaje, estilo, titulo);
    const QDateTime ahora = reloj().ahora();
    QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy")) + u' ' +
                    ahora.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") +
                    parteRutina.trimmed() + QStringLiteral(" Mensaje ") + mensaje.trimmed() +
                    QStringLiteral(" Respondió : ") + TextoRespuesta(respuesta);
    // One report, one line: a driver's message may span several.
    linea.replace(u'\r', u' ');
    linea.replace(u'\n', u' ');
    if (log.open(QIODevice::Append)) {
        log.write((linea + QStringLiteral("\r\n")).toUtf8());
        log.close();
    }
    return respuesta;
}

QString CarpetaLogGlobal() {
    QString carpeta;
    // The "tmp" folder is read only when "temp" is set, as the ERP's programs do.
    if (!variableEntorno("temp").isEmpty())
        carpeta = variableEntorno("tmp");
    carpeta = carpeta.trimmed();
    if (carpeta.isEmpty())
        carpeta = CarpetaTemporal();
    return NormalizarRuta(carpeta);
}

int TratamientoErroresGlobal(const ErrorVerificador& error, int botones, const QString& rutina) {
    return MostrarYRegistrarError(error, botones, rutina,
                                  QStringLiteral(" Aviso al operador!!! - 2 "),
                                  CarpetaLogGlobal() + QStringLiteral("TLERR.LOG"), true);
}
