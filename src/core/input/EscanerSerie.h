#pragma once

// A scanner on a serial line (USB CDC-ACM or RS-232), read beside the keyboard: its bytes
// arrive as the scanner sends them, GS and any keyboard layout untouched, each code ending at
// CR or LF (CR LF ends one code). A code longer than BufferTeclado::kLargoMaximo is dropped
// whole, said once; so is a line that cannot be a code (blank, invalid UTF-8, control
// characters other than GS). A device that is missing, errors or hangs up is closed, said once,
// and opened again when it returns.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <optional>

class EscanerSerie : public QObject {
    Q_OBJECT

public:
    struct Ajuste {
        QString dispositivo;
        qint32 baudios = 9600;
    };

    // The workstation key "Escaner=DEVICE[,BAUD]" (a device path, or a name under /dev).
    static const QString kClave;
    // Its value: empty (blank) when there is no serial scanner; `error` says why a value that is
    // not blank cannot be read (a speed that is not a positive number).
    static std::optional<Ajuste> Leer(const QString& valor, QString* error = nullptr);
    // How often a device that is away is looked for.
    static constexpr int kReintentoMs = 3000;

    explicit EscanerSerie(const Ajuste& ajuste, QObject* parent = nullptr);

    // Opens the device for reading (8 data bits, no parity, one stop bit, no flow control).
    // What it already holds was sent before anyone could answer it: dropped, said once.
    bool abrir();
    // Opens the device, and keeps looking for it while it is away.
    void iniciar();
    bool abierto() const { return mPuerto.isOpen(); }
    QString error() const { return mPuerto.errorString(); }
    const Ajuste& ajuste() const { return mAjuste; }

    // Why `linea` (without its end) cannot be a code; empty when it can.
    static QString MotivoDescarte(const QByteArray& linea);

signals:
    // A whole code, without its end.
    void codigo(const QString& codigo);
    // Something dropped (a code too long, a line that is no code, what waited at the opening),
    // as the daily log says it.
    void descartado(const QString& texto);
    // The device went away or came back, as the daily log says it.
    void aviso(const QString& texto);

private:
    void leer();
    // Splits what arrived into lines; codes are emitted when `entregar`.
    void cortar(const QByteArray& bytes, bool entregar);
    void perdido();

    Ajuste mAjuste;
    QSerialPort mPuerto;
    QTimer mReintento;
    QByteArray mPendiente;
    // The code being received is past the length limit: dropped up to its end.
    bool mDesbordado = false;
    // The device's absence has been said; its return will be.
    bool mAusente = false;
    // Opening: what arrives is what waited, not a scan to answer.
    bool mAbriendo = false;
    int mEnEspera = 0;
};
