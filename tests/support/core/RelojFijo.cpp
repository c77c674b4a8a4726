#include "support/core/RelojFijo.h"

RelojFijo::RelojFijo(QDateTime momento)
    : mMomento(std::move(momento))
    , mAnterior(instalarReloj(this)) {}

RelojFijo::~RelojFijo() {
    instalarReloj(mAnterior);
}

QDateTime RelojFijo::ahora() const {
    const QDateTime actual = mMomento;
    mMomento = mMomento.addMSecs(mPaso);
    return actual;
}
