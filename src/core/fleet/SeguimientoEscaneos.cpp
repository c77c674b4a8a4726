#include "core/fleet/SeguimientoEscaneos.h"

#include <QEvent>

SeguimientoEscaneos::SeguimientoEscaneos(QObject* pintado, QObject* parent)
    : QObject(parent)
    , mPintado(pintado) {
    if (mPintado)
        mPintado->installEventFilter(this);
}

void SeguimientoEscaneos::codigoRecibido(const QString& codigo) {
    terminar();
    mReloj.start();
    mActual = Escaneo();
    mActual->momento = QDateTime::currentDateTime();
    mActual->codigo = codigo;
    mMostrada = false;
}

void SeguimientoEscaneos::codigoResuelto(Escaneo::Resultado resultado, const QString& normalizado,
                                         const QString& articulo) {
    if (!mActual)
        return;
    mActual->resultado = resultado;
    mActual->normalizado = normalizado;
    mActual->articulo = articulo;
    // A code that could not be resolved (the database was gone) says nothing of the lookup's
    // speed.
    if (resultado != Escaneo::Resultado::Salida && resultado != Escaneo::Resultado::Error)
        mActual->resolucionMs = double(mReloj.nsecsElapsed()) / 1e6;
    // The program ends right after the exit code: the scan is handed over now.
    if (resultado == Escaneo::Resultado::Salida)
        terminar();
}

void SeguimientoEscaneos::respuestaMostrada(bool conImagen) {
    if (!mActual || mMostrada)
        return;
    mMostrada = true;
    mActual->conImagen = conImagen;
}

void SeguimientoEscaneos::datosGs1(const DatosGs1& datos) {
    if (!mActual)
        return;
    mActual->gtin = datos.gtin;
    mActual->lote = datos.lote;
    mActual->vencimiento = datos.vencimiento;
}

void SeguimientoEscaneos::articuloMostrado(const FilaPresentacion& fila) {
    // The first row shown answers the scan; the record keeps what the shopper read.
    if (!mActual || mMostrada || mActual->importe)
        return;
    mActual->descripcion = fila.descripcionLeida;
    mActual->codigoBarras = fila.codigoLeido;
    mActual->importe = fila.importe;
}

void SeguimientoEscaneos::escaneoAtendido() {
    terminar();
}

bool SeguimientoEscaneos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == mPintado && evento->type() == QEvent::Paint && mActual && mMostrada &&
        !mActual->pintadoMs) {
        // Taken as the label starts painting its new text (the filter runs just before).
        mActual->pintadoMs = double(mReloj.nsecsElapsed()) / 1e6;
    }
    return QObject::eventFilter(objeto, evento);
}

void SeguimientoEscaneos::terminar() {
    if (!mActual)
        return;
    const Escaneo escaneo = *mActual;
    mActual.reset();
    mMostrada = false;
    emit escaneoTerminado(escaneo);
}
