#pragma once

// A scanner on a serial line (USB CDC-ACM or RS-232), read beside the keyboard: its bytes
// arrive as the scanner sends them, GS and any keyboard layout untouched, each code ending at
// CR or LF (CR LF ends one code). A code longer than BufferTeclado::kLargoMaximo is dropped
// whole, said once.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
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

    explicit EscanerSerie(const Ajuste& ajuste, QObject* parent = nullptr);

    // Opens the device for reading (8 data bits, no parity, one stop bit, no flow control).
    bool abrir();
    QString error() const { return mPuerto.errorString(); }
    const Ajuste& ajuste() const { return mAjuste; }

signals:
    // A whole code, without its end.
    void codigo(const QString& codigo);
    // A code was dropped for being too long; `inicio` is its first characters.
    void descartado(const QString& inicio);

private:
    void leer();

    Ajuste mAjuste;
    QSerialPort mPuerto;
    QByteArray mPendiente;
    // The code being received is past the length limit: dropped up to its end.
    bool mDesbordado = false;
};
