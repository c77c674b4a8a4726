#pragma once

// The workstation's serial scanner (key Escaner of cn000pr.ini) typing into the kiosk screen
// beside the keyboard, from the screen's first initialisation on. Without the key nothing is
// opened; a value that cannot be read is said in the daily log, and so is a device that is
// away (looked for again until it returns) while the keyboard goes on alone.

#include <QObject>
#include <memory>

class EscanerSerie;
class FrmVerificador;

class EscanerKiosco : public QObject {
    Q_OBJECT

public:
    explicit EscanerKiosco(FrmVerificador& ventana);
    ~EscanerKiosco() override;

    // The scanner; null without one.
    EscanerSerie* escaner() const { return mEscaner.get(); }

private:
    std::unique_ptr<EscanerSerie> mEscaner;
};
