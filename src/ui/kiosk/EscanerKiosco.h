#pragma once

// The workstation's serial scanner (key Escaner of cn000pr.ini) typing into the kiosk screen
// beside the keyboard. Without the key nothing is opened; a value that cannot be read or a
// device that cannot be opened is said in the daily log and the keyboard goes on alone.

#include <QObject>
#include <memory>

class EscanerSerie;
class FrmVerificador;

class EscanerKiosco : public QObject {
    Q_OBJECT

public:
    explicit EscanerKiosco(FrmVerificador& ventana);
    ~EscanerKiosco() override;

    // The scanner being read; null without one.
    EscanerSerie* escaner() const { return mEscaner.get(); }

private:
    std::unique_ptr<EscanerSerie> mEscaner;
};
