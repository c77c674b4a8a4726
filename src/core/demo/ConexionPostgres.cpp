#include "core/demo/ConexionPostgres.h"

#include <QUuid>

ConexionPostgres::ConexionPostgres(const DemoPostgres::Servidor& servidor, const QString& base)
    : mNombre(QUuid::createUuid().toString(QUuid::Id128)) {
    DemoPostgres::conectar(servidor, base, mNombre);
}

ConexionPostgres::~ConexionPostgres() {
    QSqlDatabase::database(mNombre, false).close();
    QSqlDatabase::removeDatabase(mNombre);
}

QSqlDatabase ConexionPostgres::base() const {
    return QSqlDatabase::database(mNombre, false);
}
