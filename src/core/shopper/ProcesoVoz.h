#pragma once

// The speaker's side in its own thread: starts the speech program and kills it. Starting a
// program suspends the starting thread until the program is executing, which is why it is
// not done on the window's thread. Only the speaker (Locutor) uses it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>

class QProcess;

class ProcesoVoz : public QObject {
    Q_OBJECT

public:
    // `vivos` counts the programs started and not yet gone (read from any thread).
    explicit ProcesoVoz(std::atomic<int>& vivos);

    // Kills the program being run, if any, then starts `programa` with `argumentos`; `turno`
    // names this start in the signals.
    void Iniciar(quint64 turno, const QString& programa, const QStringList& argumentos);
    // Kills the program being run, if any.
    void Callar();
    // Kills every program and waits for their end (only when the speaker goes away).
    void Apagar();

signals:
    // The program of `turno` ended by itself or could not start; `falla` tells why it did not
    // say its text whole (empty when it did).
    void terminado(quint64 turno, bool completo, const QString& falla);
    // The program of `turno`, killed, has ended and is gone.
    void cortado(quint64 turno);

private:
    void Abandonar(QProcess* proceso, quint64 turno);

    std::atomic<int>& mVivos;
    // The program being run and its start's number.
    QProcess* mActual = nullptr;
    quint64 mTurnoActual = 0;
};
