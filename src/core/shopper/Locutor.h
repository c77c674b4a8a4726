#pragma once

// Says texts aloud through the espeak-ng program, one at a time and never making the caller
// wait: the program is started and killed from a thread of the speaker's own, so a call only
// posts a request and returns. A new text cuts the one being said short. A program that is
// missing or fails is said once in the daily log, never in a box; without a sound device the
// program fails or plays nothing, and nothing else happens.

#include "core/shopper/AjustesVoz.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

class ProcesoVoz;

class Locutor : public QObject {
    Q_OBJECT

public:
    explicit Locutor(const AjustesVoz& ajustes = AjustesVoz(), QObject* parent = nullptr);
    // Kills what is being said and waits for its thread (only when the kiosk goes away).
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
    // Stops what is being said: its program is killed; `terminado` is not emitted for it.
    void Callar();
    // True from Decir/Grabar until `terminado` or Callar.
    bool Hablando() const;
    // The speech programs started and not yet gone, whether saying or cut short.
    int ProgramasVivos() const;

    // The program's arguments: voice, speed, UTF-8 text, "-w FILE" when `rutaWav` is not
    // empty, and the text after "--" so that it never reads as an option. Control characters
    // of the text become blanks, and only its first kLargoMaximo characters are said; voice
    // and speed are held to what AjustesVoz allows.
    static constexpr int kLargoMaximo = 10000;
    static QStringList Argumentos(const AjustesVoz& ajustes, const QString& texto,
                                  const QString& rutaWav = QString());

signals:
    // The text being said ended by itself (or its program could not start): `completo` when
    // it was said whole (exit code 0).
    void terminado(bool completo);
    // A text cut short (by Callar, or by a new text): its program was killed and is gone.
    void cortado();

private:
    void Iniciar(const QStringList& argumentos);
    void AlTerminar(quint64 turno, bool completo, const QString& falla);
    void AvisarUnaVez(const QString& motivo);

    AjustesVoz mAjustes;
    QString mPrograma = QStringLiteral("espeak-ng");
    QThread mHilo;
    std::atomic<int> mVivos{0};
    ProcesoVoz* mProceso = nullptr;
    // Each start has its number; only the last one's end is reported.
    quint64 mTurno = 0;
    bool mHablando = false;
    bool mAvisado = false;
};
