#include "core/db/SentenciasPreparadas.h"

std::shared_ptr<QSqlQuery> SentenciasPreparadas::Preparada(const QSqlDatabase& db,
                                                           const QString& texto, bool& preparada) {
    preparada = true;
    const auto it = mConsultas.constFind(texto);
    if (it != mConsultas.constEnd())
        return *it;
    auto consulta = std::make_shared<QSqlQuery>(db);
    consulta->setForwardOnly(true);
    preparada = consulta->prepare(texto);
    if (!preparada)
        return consulta;
    if (mConsultas.size() >= kMaximo)
        mConsultas.clear();
    mConsultas.insert(texto, consulta);
    return consulta;
}
