#include "support/core/FilasSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QList<QStringList> FilasSql(QSqlDatabase base, const QString& sentencia) {
    QSqlQuery consulta(base);
    consulta.setForwardOnly(true);
    if (!consulta.exec(sentencia))
        qFatal("%s: %s", qPrintable(sentencia), qPrintable(consulta.lastError().text()));
    QList<QStringList> resultado;
    while (consulta.next()) {
        QStringList fila;
        for (int i = 0; i < consulta.record().count(); ++i)
            fila << consulta.value(i).toString();
        resultado << fila;
    }
    return resultado;
}
