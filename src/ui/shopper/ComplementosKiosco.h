#pragma once

// Wires what the kiosk tells the shopper beyond the price into the kiosk screen: scale labels
// in the code resolution, the details beside the price, and the spoken price of a scanned
// article, cut short by the next scan. The settings are read again at each initialisation of
// the screen.

#include "core/shopper/Complementos.h"

#include <QObject>
#include <QTimer>
#include <memory>

class FrmVerificador;
class Locutor;
class PanelComprador;
struct FilaPresentacion;

class ComplementosKiosco : public QObject {
    Q_OBJECT

public:
    explicit ComplementosKiosco(FrmVerificador& pantalla);
    ~ComplementosKiosco() override;

    PanelComprador& panel() const { return *mPanel; }

signals:
    // The voice starts saying `texto`.
    void hablando(const QString& texto);
    // The scanned code was GS1 data (told during its resolution, found or not).
    void gs1Leido(const DatosGs1& datos);

private:
    // The details of a row about to be shown; a scanned row's are spoken once it is.
    DetalleComprador Detalle(const FilaPresentacion& fila);

    FrmVerificador& mPantalla;
    Complementos mComplementos;
    PanelComprador* mPanel;
    // Made when there is something to say (each has a thread of its own), gone when the voice
    // is switched off.
    std::unique_ptr<Locutor> mLocutor;
    // Between Enter and the end of the scan's handling: its rows are spoken.
    bool mEnEscaneo = false;
    // The voice starts once the screen has been painted.
    QTimer mVoz;
    QString mTextoHablado;
};
