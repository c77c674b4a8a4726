#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The pending field list from which insert statements are built: each entry a column and the
// SQL text of its value. Emptied once a statement has been built from it.
struct CampoSentencia {
    QString columna;
    QString valor;
};
using ListaCampos = QList<CampoSentencia>;

extern ListaCampos gCampos;

// Adds a column to gCampos (a fresh list when `nuevaLista`). Apostrophes are removed from the
// value, and the caller's variable receives the result; "NULL" in any case is the SQL Null.
// With the delimiter "'" the value is a text literal; with any other, a number.
void AgregarCampo(const QString& columna, QString& valor, const QString& delimitador,
                  bool nuevaLista);

// Appends to `sentencia` "(columns) VALUES (values)" from `campos`; empties gCampos when
// `limpiar`.
void ArmarInsert(QString& sentencia, const ListaCampos& campos, bool limpiar);

// Appends to the script the insert into `tabla` built from gCampos, then an empty line, and
// empties gCampos.
void ArmarSentencia(QStringList& script, const QString& tabla);
