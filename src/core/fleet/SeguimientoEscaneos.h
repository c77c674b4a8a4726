#pragma once

#include "core/fleet/Escaneo.h"
#include "core/gs1/DatosGs1.h"
#include "core/lookup/PresentacionArticulo.h"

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
    void codigoResuelto(Escaneo::Resultado resultado, const QString& normalizado,
                        const QString& articulo);
    // The article (or the not-found text) is on the screen, about to be waited on.
    void respuestaMostrada(bool conImagen);
    // The scan's code was GS1 data.
    void datosGs1(const DatosGs1& datos);
    // An article row is shown: the scan keeps its description, barcode and amount.
    void articuloMostrado(const FilaPresentacion& fila);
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
