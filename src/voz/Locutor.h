#pragma once

// Says texts aloud through the espeak-ng program, one at a time and never making the caller
// wait: each call starts the program and returns. A new text cuts the one being said short.
// A program that is missing or fails is said once in the daily log, never in a box; without
// a sound device the program fails and nothing is heard.

#include "voz/AjustesVoz.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

class Locutor : public QObject {
    Q_OBJECT

public:
    explicit Locutor(const AjustesVoz& ajustes = AjustesVoz(), QObject* parent = nullptr);
    ~Locutor() override;

    // The voice and speed of the next texts (whether to speak at all is the caller's choice:
    // `mActiva` is not looked at).
    void FijarAjustes(const AjustesVoz& ajustes);
    // The program started; "espeak-ng" (found on PATH) unless told otherwise.
    void FijarPrograma(const QString& programa);

    // Says `texto` through the sound device, cutting short what was being said. A blank text
    // only silences.
    void Decir(const QString& texto);
    // Writes `texto` spoken to the WAV file `rutaWav` instead of the sound device (checks and
    // tests); like Decir it cuts short what was being said and returns at once.
    void Grabar(const QString& texto, const QString& rutaWav);
    // Stops what is being said: the program is killed and forgotten; `terminado` is not
    // emitted for it.
    void Callar();
    // True from Decir/Grabar until `terminado` or Callar.
    bool Hablando() const;

    // The program's arguments: voice, speed, UTF-8 text, "-w FILE" when `rutaWav` is not
    // empty, and the text after "--" so that it never reads as an option. Control characters
    // of the text become blanks.
    static QStringList Argumentos(const AjustesVoz& ajustes, const QString& texto,
                                  const QString& rutaWav = QString());

signals:
    // The program ended by itself (or could not start): `completo` when it said everything
    // (exit code 0). Always delivered from the event loop, never from inside Decir/Grabar.
    void terminado(bool completo);

private:
    void Iniciar(const QStringList& argumentos);
    void Terminar(QProcess* proceso, bool completo);
    void AvisarUnaVez(const QString& motivo);

    AjustesVoz mAjustes;
    QString mPrograma = QStringLiteral("espeak-ng");
    QPointer<QProcess> mProceso;
    bool mAvisado = false;
};
