#pragma once

#include "core/fleet/Escaneo.h"
#include "core/scan/ResultadoEscaneo.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>

// Follows one scan through the kiosk window's signals and hands it over, finished, to whoever
// listens (the metrics, the record). The answer counts as painted at the first paint of
// `pintado` (the description label) after the answer was placed on the screen.
class SeguimientoEscaneos : public QObject {
    Q_OBJECT

public:
    explicit SeguimientoEscaneos(QObject* pintado, QObject* parent = nullptr);

public slots:
    // Enter on a code.
    void codigoRecibido(const QString& codigo);
    // The exit code: the program ends, the scan is handed over now.
    void codigoSalida();
    // The scan's outcome: what it resolved to and what the shopper is shown first.
    void escaneoResuelto(const ResultadoEscaneo& resultado);
    // The answer is on the screen, about to be waited on.
    void respuestaMostrada();
    // The scan's handling is over (after its wait).
    void escaneoAtendido();
    // Hands over the scan in hand as it stands (the program is ending), if there is one.
    void terminar();

signals:
    void escaneoTerminado(const Escaneo& escaneo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QObject* mPintado;
    QElapsedTimer mReloj;
    std::optional<Escaneo> mActual;
    bool mMostrada = false;
};
