#include "core/db/CacheTraduccion.h"

#include "core/db/TraduccionSql.h"

QStringList CacheTraduccion::Piezas(const QString& texto, Dialecto dialecto) {
    if (dialecto != Dialecto::SQLite && dialecto != Dialecto::PostgreSQL)
        return {texto};
    if (dialecto != mDialecto) {
        mPiezas.clear();
        mDialecto = dialecto;
    }
    auto it = mPiezas.constFind(texto);
    if (it != mPiezas.constEnd())
        return *it;
    if (mPiezas.size() >= kMaximo)
        mPiezas.clear();
    QStringList piezas = TraduccionSql::DividirLote(texto, dialecto);
    // Transaction control ("SET TRANSACTION", "COMMIT", "ROLLBACK") comes out unchanged.
    for (QString& pieza : piezas)
        pieza = TraduccionSql::TraducirDialecto(pieza, dialecto);
    return *mPiezas.insert(texto, piezas);
}
