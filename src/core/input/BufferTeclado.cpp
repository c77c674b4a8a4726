#include "core/input/BufferTeclado.h"

#include "core/gs1/LectorGs1.h"

#include <QStringList>
#include <utility>

BufferTeclado::Resultado BufferTeclado::Tecla(int tecla, const QString& texto,
                                              Qt::KeyboardModifiers modificadores) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (mPendiente.isEmpty())
            return Resultado::Nada;
        mCodigos.enqueue(mPendiente);
        // A new string, not a cleared one: the buffer keeps no capacity of long codes.
        mPendiente = QString();
        mDesbordado = false;
        return Resultado::CodigoCompleto;
    }
    if (tecla == Qt::Key_Backspace) {
        if (mPendiente.isEmpty())
            return Resultado::Nada;
        mPendiente.chop(1);
        return Resultado::Texto;
    }
    const bool separador = texto == QString(LectorGs1::kGS) ||
                           (tecla == Qt::Key_BracketRight && modificadores & Qt::ControlModifier);
    if (!separador && (texto.isEmpty() || !texto.front().isPrint()))
        return Resultado::Nada;
    const QString recibido = separador ? QString(LectorGs1::kGS) : texto;
    if (mPendiente.size() + recibido.size() > kLargoMaximo)
        return std::exchange(mDesbordado, true) ? Resultado::Nada : Resultado::Descartada;
    mPendiente += recibido;
    return Resultado::Texto;
}

BufferTeclado::Resultado BufferTeclado::Codigo(const QString& codigo) {
    if (codigo.isEmpty())
        return Resultado::Nada;
    if (codigo.size() > kLargoMaximo)
        return Resultado::Descartada;
    mCodigos.enqueue(codigo);
    return Resultado::CodigoCompleto;
}

QString BufferTeclado::TomarCodigo() {
    return mCodigos.isEmpty() ? QString() : mCodigos.dequeue();
}

QString BufferTeclado::QuitarUltimo() {
    return mCodigos.isEmpty() ? QString() : mCodigos.takeLast();
}

QStringList BufferTeclado::Descartar() {
    QStringList codigos(mCodigos.begin(), mCodigos.end());
    mCodigos.clear();
    mPendiente = QString();
    mDesbordado = false;
    return codigos;
}
