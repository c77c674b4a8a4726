#pragma once

#include "core/common/EjecutorPasos.h"
#include "core/common/ErrorVerificador.h"
#include "core/service/EcoBitacora.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The kiosk screen's error treatment: the operator is shown a pending error (number not 0)
// and a line goes to the day's log "VERIFICADOR_DD-MM-YYYY.LOG" in the program folder. With
// no error pending it only writes the line, which makes it the screen's trace.
class TratamientoVerificador {
public:
    // Shows and logs `error` for the routine; returns the operator's answer (0 when nothing
    // was asked). Never throws: a log that cannot be written loses its line.
    static int TratamientoErroresVerificador(const ErrorVerificador& error,
                                             std::optional<int> botones = std::nullopt,
                                             const std::optional<QString>& rutina = std::nullopt);
    // A trace line (no error pending) for the routine.
    static void Traza(const QString& rutina);
    // The same with the journal's priority of what it tells: an outage at error, a device gone
    // or a price the ERP cannot give at warning, their return at notice.
    static void Traza(const QString& rutina, EcoBitacora::Prioridad prioridad);
    // A fault that asks nobody (a setting that fails, whose part is switched off): the line of
    // `error` without an answer, and /salud's last error.
    static void Anotar(const ErrorVerificador& error, const QString& rutina);
    // `texto` (the exit code) is written as "*****" wherever it stands as a whole word in a
    // line of the log; empty: nothing is hidden.
    static void OcultarEnBitacora(const QString& texto);

    // The failure handler of the screen's routines: report, then go on with the next step
    // whatever the operator answers.
    static EjecutorPasos::AlFallar SiempreSeguir(const QString& rutina);

    // Pieces of the treatment, as the dialog and the log show them.
    static QString NombreArchivo(const QDate& dia);
    static QString RutaArchivo(const QDate& dia);
    static QString Mensaje(const ErrorVerificador& error);
    static QString Titulo(const ErrorVerificador& error, const std::optional<QString>& rutina);
    static QString TextoRespuesta(int respuesta);
    static QString Linea(const QDateTime& momento, const ErrorVerificador& error,
                         const std::optional<QString>& rutina, int respuesta);
    // The line without its date and time: "Rutina: …", as standard error gets it.
    static QString Cuerpo(const ErrorVerificador& error, const std::optional<QString>& rutina,
                          int respuesta);
    // Control characters shown as escapes (a line break in a scanned code stays on one line).
    static QString UnaLinea(const QString& texto);

private:
    static int Tratar(const ErrorVerificador& error, std::optional<int> botones,
                      const std::optional<QString>& rutina, bool preguntar,
                      EcoBitacora::Prioridad prioridadTraza = EcoBitacora::Prioridad::Informacion);
};
