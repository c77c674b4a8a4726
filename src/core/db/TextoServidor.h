#pragma once

#include <QString>

// The server text of a connection, read in one place for every part that meets it (the
// command line, the session, its connection, the connection dialog and the list of registered
// connections). Its forms:
//   "sqlite"                   the SQLite demo (the database name is the file)
//   "pg:HOST[:PORT]"           PostgreSQL; HOST may be "[IPv6]"
//   "#NAME", "NAME#"           Oracle: a "#" anywhere marks it (the command line writes it
//                              first, the dialog appends it)
//   anything else              SQL Server: an optional "prefix/" ("tcp/"), then HOST,
//                              "[IPv6]" or a bare IPv6 address, an optional "\INSTANCE", an
//                              optional port after ":" or ",". A bare IPv6 address takes its
//                              port after "," only: its own colons are never a port.
struct TextoServidor {
    enum class Plataforma { SqlServer = 0, Oracle = 1, SQLite = 2, PostgreSQL = 3 };

    Plataforma plataforma = Plataforma::SqlServer;
    bool oracleAlInicio = false; // the "#" is the first character (the command line's mark)
    QString prefijo;             // "tcp" of "tcp/HOST"
    QString host;                // without brackets
    bool ipv6 = false;           // the host is an IPv6 address
    bool corchetes = false;      // written "[IPv6]"
    QString instancia;
    QChar separador;     // ':' or ',' before the port; null when no port is written
    QString puertoTexto; // the text after the separator, as written
    int puerto = -1;     // that text as a port (1-65535); -1 when absent or not a port

    static TextoServidor Leer(const QString& texto);
    // SQL Server's reading of a text, whatever it looks like (a connection text's "Server=").
    static TextoServidor LeerSqlServer(const QString& texto);

    // The index of the dialog's platform list ("SQL Server", "ORACLE", "SQLite", "PostgreSQL").
    int indicePlataforma() const { return int(plataforma); }

    // The session's server name: the text without its "prefix/" and without a port written
    // after ":" (a port after "," stays, as the session has always kept it). PostgreSQL and
    // SQLite texts are kept whole.
    QString nombre() const { return mNombre; }
    // The text without a port written after ":" (prefix kept): what the dialog shows in its
    // server box when it shows the port apart. PostgreSQL and SQLite texts are kept whole.
    QString sinPuertoDosPuntos() const { return mSinPuerto; }
    // The port the dialog shows apart: the text after a ":" separator of a SQL Server (or
    // Oracle) text, empty otherwise.
    QString puertoDosPuntos() const {
        const bool propio = plataforma == Plataforma::SqlServer || plataforma == Plataforma::Oracle;
        return propio && separador == u':' ? puertoTexto : QString();
    }

    // `servidor` with `puerto` appended as the dialog joins them: after ":", or after "," when
    // the server is a bare IPv6 address (whose own colons would swallow it). Either empty: the
    // other alone.
    static QString ConPuerto(const QString& servidor, const QString& puerto);

private:
    QString mNombre;
    QString mSinPuerto;
};
