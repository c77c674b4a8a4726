#pragma once

#include "core/common/Operador.h"

#include <QList>
#include <QQueue>

// An operator that answers from a script and remembers every message it was shown.
// Installed on construction, uninstalled on destruction.
class OperadorGuionado : public Operador {
public:
    struct Mensaje {
        QString texto;
        int estilo;
        QString titulo;
    };

    OperadorGuionado();
    ~OperadorGuionado() override;

    // Answers given in order; when they run out, `respuestaPorDefecto` is given.
    void responder(std::initializer_list<int> respuestas);
    void setRespuestaPorDefecto(int respuesta) { mPorDefecto = respuesta; }
    // Nobody at the screen: once the scripted answers run out, every box answers itself as the
    // program's own boxes do (Operador::respuestaAutomatica), and says it was not answered.
    void setSinPersona(bool sinPersona) { mSinPersona = sinPersona; }

    const QList<Mensaje>& mensajes() const { return mMensajes; }
    void olvidar() { mMensajes.clear(); }

    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override;

private:
    QQueue<int> mRespuestas;
    QList<Mensaje> mMensajes;
    int mPorDefecto = Operador::Ignorar;
    bool mSinPersona = false;
    Operador* mAnterior = nullptr;
};
