#pragma once

// The demo ERP on a PostgreSQL server: a database created when missing and loaded with the
// demo's schema and data, and the statistics database TL_ESTADISTICAS beside it.

#include <QSqlDatabase>
#include <QString>

class DemoPostgres {
public:
    // The statistics database's name, exactly as the program connects to it.
    static const QString kBaseEstadisticas;

    struct Servidor {
        QString host;
        int puerto = 5432;
        // Empty: libpq's own defaults (PGUSER, PGPASSWORD, ~/.pgpass).
        QString usuario;
        QString clave;
    };

    // Reads "pg:HOST[:PUERTO]"; false when the text is not one.
    static bool leerServidor(const QString& texto, Servidor& servidor);

    // A new connection `conexion` to database `base`, open. Throws ErrorVerificador.
    static QSqlDatabase conectar(const Servidor& servidor, const QString& base,
                                 const QString& conexion);

    // Creates database `nombre` unless it exists, also when another process creates it at the
    // same moment. Throws ErrorVerificador for any other refusal.
    static void crearBaseSiFalta(const Servidor& servidor, const QString& nombre);

    // What the open database holds: none of the demo's tables, a demo (its configuration
    // carries the demo's mark), or tables of the same names that are not a demo (a store's
    // ERP, never touched).
    enum class Contenido { Vacia, Demo, Ajena };
    static Contenido contenido(QSqlDatabase& base);
    // Drops the demo's tables from the open database.
    static void quitarDemo(QSqlDatabase& base);

    // Loads the statistics database's configuration table unless it is there; safe when
    // several processes do it at once.
    static void prepararEstadisticas(const Servidor& servidor);

    // What to do with a database that already holds a demo.
    enum class SiExiste { Rechazar, Reemplazar, Conservar };

    // Database `base` (created when missing) loaded with a demo of `articulos` articles, and
    // the statistics database when missing. Returns false when a demo was there and kept.
    // Throws ErrorVerificador, with a Spanish description, when it holds a demo that is
    // neither to be replaced nor kept, when it holds tables that are not a demo's, or when
    // the server refuses.
    static bool crear(const Servidor& servidor, const QString& base, qint64 articulos,
                      SiExiste siExiste);
};
