#include "core/shopper/AhorroOferta.h"

#include "core/lookup/Formatos.h"
#include "core/lookup/PresentacionArticulo.h"
#include "core/settings/Configuracion.h"

#include <cmath>

bool AhorroOferta::Activo(const std::function<QString(const QString&)>& cfg) {
    return EsSi(cfg(QStringLiteral("Verificador_AhorroOferta")));
}

std::optional<AhorroOferta> AhorroOferta::De(const FilaPresentacion& fila, const QString& simbolo) {
    // Both amounts were read with four decimals: their difference is exact at that scale.
    const double diferencia = std::round((fila.importeVenta - fila.importe) * 10000) / 10000;
    if (!fila.oferta || diferencia <= 0)
        return std::nullopt;
    // A saving that rounds to no cent is not one.
    const QString ahorro = FmtMoneda(diferencia);
    if (ahorro == FmtMoneda(0.0))
        return std::nullopt;
    return AhorroOferta{simbolo + FmtMoneda(fila.importeVenta),
                        QStringLiteral("Ahorrás ") + simbolo + ahorro};
}
