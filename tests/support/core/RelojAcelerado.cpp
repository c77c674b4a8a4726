#include "support/core/RelojAcelerado.h"

RelojAcelerado::RelojAcelerado(int factor)
    : mInicio(QDateTime::currentDateTime())
    , mFactor(factor)
    , mAnterior(instalarReloj(this)) {
    mReal.start();
}

RelojAcelerado::~RelojAcelerado() {
    instalarReloj(mAnterior);
}

QDateTime RelojAcelerado::ahora() const {
    return mInicio.addMSecs(transcurrido());
}
