#include "core/shopper/PrecioPorUnidad.h"

#include "core/lookup/Formatos.h"

QString PrecioPorUnidad(double importe, const ContenidoEnvase& contenido, const QString& simbolo) {
    if (!contenido.conocido())
        return QString();
    QString unidad;
    switch (contenido.unidad) {
    case ContenidoEnvase::Unidad::Kilogramo:
        unidad = QStringLiteral(" el kg");
        break;
    case ContenidoEnvase::Unidad::Litro:
        unidad = QStringLiteral(" el litro");
        break;
    case ContenidoEnvase::Unidad::Unidad:
        unidad = QStringLiteral(" la unidad");
        break;
    case ContenidoEnvase::Unidad::Ninguna:
        return QString();
    }
    return simbolo + FmtMoneda(importe / contenido.cantidad) + unidad;
}
