#include "core/screen/TratamientoVerificador.h"
#include "core/fleet/MetricasKiosco.h"

#include "core/common/Comun.h"
#include "core/common/Operador.h"
#include "core/common/Reloj.h"
#include "core/common/Rutas.h"
#include "core/db/TratamientoErrores.h"
#include "core/service/EcoBitacora.h"

#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kEstiloPorDefecto = int(Operador::AbortarReintentarIgnorar) + int(Operador::Critico);

QString ParteRutina(const std::optional<QString>& rutina) {
    return rutina ? QStringLiteral(" - ") + *rutina : QString();
}

QRegularExpression& patronOculto() {
    static QRegularExpression patron;
    return patron;
}

// A log that cannot be written is said once per file, not once per line.
void avisarLogPerdido(const QFile& archivo) {
    static QString avisado;
    if (avisado == archivo.fileName())
        return;
    avisado = archivo.fileName();
    AvisarFalla(ErrorVerificador(75, QStringLiteral("No se puede escribir la bitácora %1: %2")
                                         .arg(archivo.fileName(), archivo.errorString())),
                QStringLiteral("TratamientoErroresVerificador"));
}

} // namespace

QString TratamientoVerificador::NombreArchivo(const QDate& dia) {
    return QStringLiteral("VERIFICADOR_") + dia.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".LOG");
}

QString TratamientoVerificador::RutaArchivo(const QDate& dia) {
    return CarpetaPrograma() + NombreArchivo(dia);
}

QString TratamientoVerificador::Mensaje(const ErrorVerificador& error) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.numero()) +
           QStringLiteral(") ") + error.descripcion().trimmed();
}

QString TratamientoVerificador::Titulo(const ErrorVerificador& error,
                                       const std::optional<QString>& rutina) {
    return error.fuente() + ParteRutina(rutina) + QStringLiteral(" Aviso al operador!!! - 2 ");
}

QString TratamientoVerificador::TextoRespuesta(int respuesta) {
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

QString TratamientoVerificador::UnaLinea(const QString& texto) {
    return TextoEnUnaLinea(texto);
}

QString TratamientoVerificador::Linea(const QDateTime& momento, const ErrorVerificador& error,
                                      const std::optional<QString>& rutina, int respuesta) {
    return EcoBitacora::Sello(momento) + QLatin1Char(' ') + Cuerpo(error, rutina, respuesta);
}

QString TratamientoVerificador::Cuerpo(const ErrorVerificador& error,
                                       const std::optional<QString>& rutina, int respuesta) {
    QString linea = QStringLiteral("Rutina: ") + ParteRutina(rutina).trimmed();
    if (error.numero() != 0)
        linea += QStringLiteral(" Mensaje ") + Mensaje(error) + QStringLiteral(" Respondió : ") +
                 TextoRespuesta(respuesta);
    if (!patronOculto().pattern().isEmpty())
        linea.replace(patronOculto(), QStringLiteral("*****"));
    return UnaLinea(linea);
}

void TratamientoVerificador::OcultarEnBitacora(const QString& texto) {
    // As a whole word only, with the AIM identifier a scanner may put before it: a short exit
    // code must not blot out parts of other codes.
    patronOculto().setPattern(
        texto.isEmpty() ? QString()
                        : QStringLiteral("(?<!\\S)(?:\\][A-Za-z][0-9A-Za-z])?") +
                              QRegularExpression::escape(texto) + QStringLiteral("(?!\\S)"));
}

int TratamientoVerificador::TratamientoErroresVerificador(const ErrorVerificador& error,
                                                          std::optional<int> botones,
                                                          const std::optional<QString>& rutina) {
    return Tratar(error, botones, rutina, true);
}

void TratamientoVerificador::Anotar(const ErrorVerificador& error, const QString& rutina) {
    Tratar(error, std::nullopt, rutina, false);
}

int TratamientoVerificador::Tratar(const ErrorVerificador& error, std::optional<int> botones,
                                   const std::optional<QString>& rutina, bool preguntar,
                                   EcoBitacora::Prioridad prioridadTraza) {
    int respuesta = 0;
    try {
        // The file is chosen before the dialog, the line stamped once it was answered.
        QFile archivo(RutaArchivo(reloj().ahora().date()));
        if (error.numero() != 0) {
            // What /salud says of it, with the exit code masked as in the log.
            QString ultimo =
                QStringLiteral("%1 %2").arg(error.numero()).arg(UnaLinea(error.descripcion()));
            if (!patronOculto().pattern().isEmpty())
                ultimo.replace(patronOculto(), QStringLiteral("*****"));
            MetricasKiosco::global().fijarUltimoError(ultimo);
        }
        if (error.numero() != 0 && preguntar)
            respuesta = operador().mostrarMensaje(
                Mensaje(error), botones.value_or(kEstiloPorDefecto), Titulo(error, rutina));
        const QDateTime momento = reloj().ahora();
        if (archivo.open(QIODevice::WriteOnly | QIODevice::Append))
            archivo.write(
                (Linea(momento, error, rutina, respuesta) + QStringLiteral("\r\n")).toUtf8());
        else
            avisarLogPerdido(archivo);
        EcoBitacora::Escribir(error.numero() != 0 ? EcoBitacora::Prioridad::Error : prioridadTraza,
                              momento, Cuerpo(error, rutina, respuesta));
    } catch (const std::exception&) {
        // Reporting must never become a failure of the routine that reports.
    }
    return respuesta;
}

void TratamientoVerificador::Traza(const QString& rutina) {
    TratamientoErroresVerificador(ErrorVerificador(0, QString()), std::nullopt, rutina);
}

void TratamientoVerificador::Traza(const QString& rutina, EcoBitacora::Prioridad prioridad) {
    Tratar(ErrorVerificador(0, QString()), std::nullopt, rutina, true, prioridad);
}

EjecutorPasos::AlFallar TratamientoVerificador::SiempreSeguir(const QString& rutina) {
    return EjecutorPasos::siempreSeguir([rutina](const ErrorVerificador& error) {
        return TratamientoErroresVerificador(error, std::nullopt, rutina);
    });
}
