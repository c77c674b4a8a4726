#include "core/input/BufferTeclado.h"

#include <QStringList>
#include <utility>

BufferTeclado::Resultado BufferTeclado::Tecla(int tecla, const QString& texto) {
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
    if (texto.isEmpty() || !texto.front().isPrint())
        return Resultado::Nada;
    if (mPendiente.size() + texto.size() > kLargoMaximo)
        return std::exchange(mDesbordado, true) ? Resultado::Nada : Resultado::Descartada;
    mPendiente += texto;
    return Resultado::Texto;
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
