#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Every line the kiosk writes to its daily log or to TLERR.LOG is also written to standard
// error, so that a service's journal holds the kiosk's life. Passwords never reach it.
//
// When standard error is the journal's stream (systemd names its device and inode in
// JOURNAL_STREAM), a line starts with its syslog priority ("<3>") and an ISO 8601 time, and
// carries no program name: journald adds it. Elsewhere (a terminal, a file) a line reads
// "verificador: MM-dd-yyyy HH:mm:ss text", as the log files date their lines.
class EcoBitacora {
public:
    // Syslog's levels, as journald reads them from a "<n>" prefix.
    enum class Prioridad {
        Critica = 2,
        Error = 3,
        Aviso = 4,
        Nota = 5,
        Informacion = 6,
        Depuracion = 7
    };

    // `linea` with the value of every password-like key ("Pwd=", "Password=", "@Password=",
    // "Clave…=") replaced by "***".
    static QString SinClaves(const QString& linea);
    // "MM-dd-yyyy HH:mm:ss": how the log files (and a terminal) date their lines.
    static QString Sello(const QDateTime& momento);
    // True when standard error is the stream JOURNAL_STREAM names ("device:inode").
    static bool HaciaDiario();
    // What Escribir writes for `texto` (passwords masked, one line per line of `texto`,
    // each ended by "\n"), in the journal's form or the terminal's.
    static QByteArray Forma(Prioridad prioridad, const QDateTime& momento, const QString& texto,
                            bool diario);
    // Writes `texto`, stamped with `momento`, to standard error in the form it calls for.
    static void Escribir(Prioridad prioridad, const QDateTime& momento, const QString& texto);
    // Sends Qt's own messages (warnings of its drivers and plugins) through Escribir, with the
    // priority of their kind. Returns the handler it replaces.
    static QtMessageHandler InstalarManejadorQt();
};
