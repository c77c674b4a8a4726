#include "comprador/DetalleComprador.h"

#include <QJsonObject>
#include <cmath>

void DetalleComprador::AgregarJson(QJsonObject& objeto) const {
    const auto agregar = [&objeto](const char* campo, const QString& valor) {
        if (!valor.isEmpty())
            objeto.insert(QLatin1String(campo), valor);
    };
    if (!importeEtiqueta.isEmpty()) {
        // A price label carries no weight: null rather than a figure nobody weighed.
        objeto.insert(QStringLiteral("peso"), peso ? QJsonValue(std::round(*peso * 1000) / 1000)
                                                   : QJsonValue(QJsonValue::Null));
        objeto.insert(QStringLiteral("importe_etiqueta"), importeEtiqueta);
    }
    agregar("precio_por_unidad", precioPorUnidad);
    if (ahorro) {
        objeto.insert(QStringLiteral("precio_regular"), ahorro->precioRegular);
        objeto.insert(QStringLiteral("ahorro"), ahorro->ahorro);
    }
    agregar("texto_hablado", textoHablado);
}
