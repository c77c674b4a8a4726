#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

// Statements prepared once on a connection and run again with new bound values. The kiosk's
// lookups differ only in the code they look for: the database parses and plans each of them
// once per session instead of once per scan.
class SentenciasPreparadas {
public:
    // The statement prepared on `db`, from the cache when it was prepared before. When the
    // database refuses it, `preparada` is false and the query (not kept) holds the error.
    std::shared_ptr<QSqlQuery> Preparada(const QSqlDatabase& db, const QString& texto,
                                         bool& preparada);
    // Forgets every statement. Called before the connection closes or reopens: a statement
    // belongs to the connection it was prepared on.
    void Vaciar() { mConsultas.clear(); }
    qsizetype Tamano() const { return mConsultas.size(); }

    // Statements kept at most; the kiosk uses a dozen.
    static constexpr qsizetype kMaximo = 64;

private:
    QHash<QString, std::shared_ptr<QSqlQuery>> mConsultas;
};
