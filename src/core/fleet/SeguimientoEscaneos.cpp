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

void SeguimientoEscaneos::codigoSalida() {
    if (!mActual)
        return;
    mActual->resultado = Escaneo::Resultado::Salida;
    terminar();
}

void SeguimientoEscaneos::escaneoResuelto(const ResultadoEscaneo& resultado) {
    if (!mActual)
        return;
    using Desenlace = ResultadoEscaneo::Desenlace;
    const bool encontrado = resultado.desenlace == Desenlace::Encontrado && !resultado.interrumpido;
    mActual->resultado =
        resultado.desenlace == Desenlace::Encontrado    ? Escaneo::Resultado::Encontrado
        : resultado.desenlace == Desenlace::Inexistente ? Escaneo::Resultado::Inexistente
                                                        : Escaneo::Resultado::Error;
    mActual->normalizado = encontrado ? QString() : resultado.normalizado;
    mActual->articulo = encontrado ? resultado.idArticulo : QString();
    // A code that could not be resolved (the database was gone) says nothing of the lookup's
    // speed.
    if (resultado.desenlace != Desenlace::Error)
        mActual->resolucionMs = resultado.resolucionMs;
    if (resultado.gs1) {
        mActual->gtin = resultado.gs1->gtin;
        mActual->lote = resultado.gs1->lote;
        mActual->vencimiento = resultado.gs1->vencimiento;
    }
    // The record keeps what the shopper read first.
    if (const PantallaEscaneo* primera = resultado.primeraFila()) {
        mActual->descripcion = primera->fila->descripcionLeida;
        mActual->codigoBarras = primera->fila->codigoLeido;
        mActual->importe = primera->importe;
    }
    if (const PantallaEscaneo* respuesta = resultado.respuesta())
        mActual->conImagen = respuesta->conImagen();
}

void SeguimientoEscaneos::respuestaMostrada() {
    mMostrada = mActual.has_value();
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
