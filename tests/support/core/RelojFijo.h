#pragma once

#include "core/common/Reloj.h"

// A clock that stands still until told to move; optionally it moves by a step on every read,
// so a wait that polls the clock ends without real time passing. Installed while it lives.
class RelojFijo : public Reloj {
public:
    explicit RelojFijo(QDateTime momento);
    ~RelojFijo() override;

    void fijar(const QDateTime& momento) { mMomento = momento; }
    void avanzar(qint64 milisegundos) { mMomento = mMomento.addMSecs(milisegundos); }
    void setPasoPorLectura(qint64 milisegundos) { mPaso = milisegundos; }

    QDateTime ahora() const override;

private:
    mutable QDateTime mMomento;
    qint64 mPaso = 0;
    const Reloj* mAnterior = nullptr;
};
