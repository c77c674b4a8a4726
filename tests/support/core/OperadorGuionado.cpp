#include "support/core/OperadorGuionado.h"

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
    const bool sola = mSinPersona && mRespuestas.isEmpty();
    const int respuesta = !mRespuestas.isEmpty() ? mRespuestas.dequeue()
                          : sola                 ? respuestaAutomatica(texto, estilo, titulo)
                                                 : mPorDefecto;
    anotarRespuesta(texto, titulo, respuesta, sola);
    return respuesta;
}
