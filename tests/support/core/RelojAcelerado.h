#pragma once

#include "core/common/Reloj.h"

#include <QElapsedTimer>

// The real clock sped up `factor` times from the moment it is made: the program's waits (the
// displays, the pauses between reconnections) pass that much sooner, while real timers and the
// outside world (a server, a scanner) keep real time. Installed while it lives.
class RelojAcelerado : public Reloj {
public:
    explicit RelojAcelerado(int factor);
    ~RelojAcelerado() override;

    QDateTime ahora() const override;
    // Clock milliseconds since it was made.
    qint64 transcurrido() const { return mReal.elapsed() * mFactor; }

private:
    QDateTime mInicio;
    QElapsedTimer mReal;
    int mFactor;
    const Reloj* mAnterior = nullptr;
};
