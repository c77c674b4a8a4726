#include "core/db/TratamientoErrores.h"

#include "core/common/ArchivoPrivado.h"
#include "core/common/Comun.h"
#include "core/common/Operador.h"
#include "core/common/Reloj.h"
#include "core/service/EcoBitacora.h"
#include "core/service/RetencionBitacoras.h"

#include <QFile>
#include <QFileInfo>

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

namespace {

// A line of TLERR.LOG without its date and time, as standard error gets it.
QString CuerpoLog(const QString& parteRutina, const QString& mensaje, int respuesta) {
    QString cuerpo = QStringLiteral("Rutina: ") + parteRutina.trimmed() +
                     QStringLiteral(" Mensaje ") + mensaje.trimmed() +
                     QStringLiteral(" Respondió : ") + TextoRespuesta(respuesta);
    // One report, one line: a driver's message may span several.
    cuerpo.replace(u'\r', u' ');
    cuerpo.replace(u'\n', u' ');
    return cuerpo;
}

QString LineaLog(const QDateTime& momento, const QString& cuerpo) {
    return EcoBitacora::Sello(momento) + u' ' + cuerpo;
}

QString ParteRutina(const QString& rutina) {
    return rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
}

// Appends one line (or nothing, creating the file) to a log. The module variant's log lies in
// the temporary folder, where only a private append is safe.
bool AnexarLog(const QString& rutaLog, bool privado, const QByteArray& datos) {
    if (rutaLog.isEmpty())
        return false;
    RetencionBitacoras::RotarSiExcede(rutaLog);
    if (privado)
        return ArchivoPrivado::Anexar(rutaLog, datos);
    QFile log(rutaLog);
    if (!log.open(QIODevice::Append))
        return false;
    return log.write(datos) == datos.size();
}

QString RutaLogGlobal() {
    const QString carpeta = CarpetaLogGlobal();
    return carpeta.isEmpty() ? QString() : carpeta + QStringLiteral("TLERR.LOG");
}

} // namespace

int MostrarYRegistrarError(const ErrorVerificador& error, int botones, const QString& rutina,
                           const QString& sufijoTitulo, const QString& rutaLog, bool global) {
    // Nothing here may fail the caller: a log that cannot be written loses its line only.
    if (error.numero() == 0) {
        if (global)
            AnexarLog(rutaLog, true, QByteArray());
        return 0;
    }
    const QString mensaje = MensajeError(error);
    const QString parteRutina = ParteRutina(rutina);
    const QString titulo = error.fuente() + parteRutina + sufijoTitulo;
    const int estilo = botones < 0 ? kEstiloPorDefecto : botones;
    const int respuesta = operador().mostrarMensaje(mensaje, estilo, titulo);
    const QDateTime momento = reloj().ahora();
    const QString cuerpo = CuerpoLog(parteRutina, mensaje, respuesta);
    AnexarLog(rutaLog, global, (LineaLog(momento, cuerpo) + QStringLiteral("\r\n")).toUtf8());
    // A log sent to a device (/dev/null: a check from the command line) is no log.
    const QFileInfo destino(rutaLog);
    if (!rutaLog.isEmpty() && (!destino.exists() || destino.isFile()))
        EcoBitacora::Escribir(EcoBitacora::Prioridad::Error, momento, cuerpo);
    return respuesta;
}

void AvisarFalla(const ErrorVerificador& error, const QString& rutina,
                 EcoBitacora::Prioridad prioridad) {
    const QDateTime momento = reloj().ahora();
    const QString cuerpo = CuerpoLog(ParteRutina(rutina), MensajeError(error), 0);
    EcoBitacora::Escribir(prioridad, momento, cuerpo);
    QString motivo;
    const QString ruta = RutaLogGlobal();
    if (ruta.isEmpty() ||
        !ArchivoPrivado::Anexar(ruta, (LineaLog(momento, cuerpo) + QStringLiteral("\r\n")).toUtf8(),
                                &motivo))
        EcoBitacora::Escribir(EcoBitacora::Prioridad::Error, momento,
                              QStringLiteral("no se pudo registrar en %1 %2")
                                  .arg(ruta.isEmpty() ? CarpetaTemporal() : ruta, motivo));
}

QString CarpetaTemporalGlobal() {
    QString carpeta;
    // The "tmp" folder is read only when "temp" is set, as the ERP's programs do.
    if (!variableEntorno("temp").isEmpty())
        carpeta = variableEntorno("tmp");
    carpeta = carpeta.trimmed();
    if (carpeta.isEmpty())
        carpeta = CarpetaTemporal();
    return NormalizarRuta(carpeta);
}

QString CarpetaLogGlobal() {
    // Others may write to the temporary folder: the log lives in a folder of this user's own.
    return ArchivoPrivado::Carpeta(CarpetaTemporalGlobal());
}

int TratamientoErroresGlobal(const ErrorVerificador& error, int botones, const QString& rutina) {
    return MostrarYRegistrarError(error, botones, rutina,
                                  QStringLiteral(" Aviso al operador!!! - 2 "), RutaLogGlobal(),
                                  true);
}
