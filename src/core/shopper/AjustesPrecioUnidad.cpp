#include "core/shopper/AjustesPrecioUnidad.h"

#include "core/settings/Configuracion.h"

#include <QRegularExpression>

bool AjustesPrecioUnidad::EsIdentificador(const QString& nombre) {
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identificador.match(nombre).hasMatch();
}

AjustesPrecioUnidad AjustesPrecioUnidad::Leer(const std::function<QString(const QString&)>& cfg) {
    AjustesPrecioUnidad ajustes;
    ajustes.mActivo = EsSi(cfg(QStringLiteral("Verificador_PrecioUnidad")));
    ajustes.mColumnaContenido = cfg(QStringLiteral("Verificador_ColumnaContenido")).trimmed();
    ajustes.mColumnaUnidad = cfg(QStringLiteral("Verificador_ColumnaUnidad")).trimmed();
    return ajustes;
}
