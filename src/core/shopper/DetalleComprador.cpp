#include "core/shopper/DetalleComprador.h"

#include <QJsonObject>

QStringList DetalleComprador::Lineas() const {
    QStringList lineas{vencido ? marcaVencido() : QString(), vencimiento, lote,
                       etiqueta ? etiqueta->peso : QString(), precioPorUnidad};
    if (ahorro)
        lineas << AhorroOferta::marca() << ahorro->precioRegular << ahorro->ahorro;
    lineas.removeAll(QString());
    return lineas;
}

void DetalleComprador::AgregarJson(QJsonObject& objeto) const {
    const auto agregar = [&objeto](const char* campo, const QString& valor) {
        if (!valor.isEmpty())
            objeto.insert(QLatin1String(campo), valor);
    };
    if (etiqueta) {
        const QJsonObject campos = etiqueta->json();
        for (auto campo = campos.begin(); campo != campos.end(); ++campo)
            objeto.insert(campo.key(), campo.value());
    } else {
        agregar("precio_por_unidad", precioPorUnidad);
    }
    if (ahorro) {
        objeto.insert(QStringLiteral("precio_regular"), ahorro->precioRegular);
        objeto.insert(QStringLiteral("ahorro"), ahorro->ahorro);
    }
    agregar("texto_hablado", textoHablado);
    if (!gs1.isEmpty())
        objeto.insert(QStringLiteral("gs1"), gs1);
}
