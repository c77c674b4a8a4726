#pragma once

// Loads the demo ERP into an open database, SQLite or PostgreSQL: the schema from the SQL
// scripts of this folder, then the store's data, in one transaction with prepared multi-row
// inserts (a million articles in seconds).

#include <QSqlDatabase>
#include <QString>

class CargaDemo {
public:
    // The price list the demo's prices live in, and the class whose column holds the retail
    // price.
    static const QString kListaPrecios;
    static const QString kClasePrecio;
    // The configuration key that marks a database as a demo (replacing one never touches a
    // store's ERP).
    static const QString kClaveMarca;

    // The ERP: TA_CONFIGURACION with the kiosk's settings (with `detallesComprador`, the
    // shopper's details on too), `articulos` articles with their prices, the users (DEMO among
    // them), menu and tasks, and the empty logs the program writes. Throws ErrorVerificador
    // when the database refuses a statement; nothing is kept then.
    static void cargarErp(QSqlDatabase& base, qint64 articulos, bool detallesComprador = true);
    // The statistics database: its TA_CONFIGURACION with "TimeOut" and "FTP_CODIGOCTA".
    static void cargarEstadisticas(QSqlDatabase& base);

    // The statements of one of this folder's scripts ("erp" or "configuracion") for the
    // database's driver, comments removed, in order.
    static QStringList sentenciasEsquema(const QSqlDatabase& base, const QString& script);
};
