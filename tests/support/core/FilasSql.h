#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// Every row of a statement, each row's fields as texts in column order. A statement the
// database refuses ends the test program with the statement and the database's message.
QList<QStringList> FilasSql(QSqlDatabase base, const QString& sentencia);
