#pragma once

// Wires what the kiosk tells the shopper beyond the price into the kiosk screen: the details
// beside the price and the spoken price of a scanned article, cut short by the next scan. The
// scan's use case decides both; this only places and says them.

#include <QObject>
#include <QTimer>
#include <memory>

class FrmVerificador;
class Locutor;
class PanelComprador;
struct PantallaEscaneo;

class ComplementosKiosco : public QObject {
    Q_OBJECT

public:
    explicit ComplementosKiosco(FrmVerificador& pantalla);
    ~ComplementosKiosco() override;

    PanelComprador& panel() const { return *mPanel; }

signals:
    // The voice starts saying `texto`.
    void hablando(const QString& texto);

private:
    // An article screen is up: a scanned row's text is said once it is painted.
    void Decir(const PantallaEscaneo& pantalla);

    FrmVerificador& mPantalla;
    PanelComprador* mPanel;
    // Made when there is something to say (each has a thread of its own), gone when the voice
    // is switched off.
    std::unique_ptr<Locutor> mLocutor;
    // The voice starts once the screen has been painted.
    QTimer mVoz;
    QString mTextoHablado;
};
