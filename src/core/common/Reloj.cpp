#include "core/common/Reloj.h"

namespace {

class RelojSistema : public Reloj {
public:
    QDateTime ahora() const override { return QDateTime::currentDateTime(); }
};

RelojSistema gRelojSistema;
const Reloj* gReloj = nullptr;

} // namespace

const Reloj& reloj() {
    return gReloj ? *gReloj : gRelojSistema;
}

const Reloj* instalarReloj(const Reloj* nuevo) {
    const Reloj* anterior = gReloj;
    gReloj = nuevo;
    return anterior;
}

double SegundosDelDia(const QDateTime& momento) {
    return momento.time().msecsSinceStartOfDay() / 1000.0;
}
