#include "core/lookup/AjustesPrecio.h"

QString AjustesPrecio::ColumnaOferta(const QString& claseOferta) {
    const QString clase = claseOferta.trimmed();
    return clase.isEmpty() ? QStringLiteral("'0'") : QStringLiteral("Precio") + clase;
}

QString AjustesPrecio::Simbolo(const QString& valor) {
    const QString simbolo = valor.trimmed();
    return simbolo.isEmpty() ? QStringLiteral("$ ") : simbolo + QLatin1Char(' ');
}

AjustesPrecio AjustesPrecio::Leer(const std::function<QString(const QString&)>& cfg) {
    AjustesPrecio ajustes;
    ajustes.mListaPrecios = cfg(QStringLiteral("Gour_ListaPR")).trimmed();
    ajustes.mClasePrecio = cfg(QStringLiteral("ClaseDePrecioDefault")).trimmed();
    ajustes.mColumnaOferta = ColumnaOferta(cfg(QStringLiteral("CLASEPRECIOOFERTA")));
    ajustes.mSimbolo = Simbolo(cfg(QStringLiteral("Verificador_Simbolo")));
    const QString rutaImagenes = cfg(QStringLiteral("RutaImagenes")).trimmed();
    if (!rutaImagenes.isEmpty())
        ajustes.mRutaImagenes = rutaImagenes;
    return ajustes;
}
