#include "support/OperadorGuionado.h"

OperadorGuionado::OperadorGuionado()
    : mAnterior(instalarOperador(this)) {}

OperadorGuionado::~OperadorGuionado() {
    instalarOperador(mAnterior);
}

void OperadorGuionado::responder(std::initializer_list<int> respuestas) {
    for (int respuesta : respuestas)
        mRespuestas.enqueue(respuesta);
}

int OperadorGuionado::mostrarMensaje(const QString& texto, int estilo, const QString& titulo) {
    mMensajes.append({texto, estilo, titulo});
    return mRespuestas.isEmpty() ? mPorDefecto : mRespuestas.dequeue();
}
