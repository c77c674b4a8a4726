#include "core/common/CartelProgreso.h"

namespace {

class CartelSilencioso : public CartelProgreso {
public:
    void CartelInicio(const QString&, bool) override {}
    bool CartelMostrar(const std::optional<QVariant>&, const std::optional<QVariant>&,
                       const std::optional<QVariant>&) override {
        return false;
    }
    void CartelCerrar() override {}
};

CartelSilencioso gSilencioso;
CartelProgreso* gCartel = nullptr;

} // namespace

CartelProgreso& cartelProgreso() {
    return gCartel ? *gCartel : gSilencioso;
}

CartelProgreso* instalarCartelProgreso(CartelProgreso* nuevo) {
    CartelProgreso* anterior = gCartel;
    gCartel = nuevo;
    return anterior;
}
