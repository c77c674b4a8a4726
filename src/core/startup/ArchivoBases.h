#pragma once

#include <QString>
#include <QStringList>

// One registered connection of the list file.
struct RegistroBase {
    QString nombre; // connection name, "DATABASE / SERVER"
    QString baseDatos;
    QString usuario;  // database login
    QString clave;    // database password, encoded with CodificarTexto
    QString servidor; // server text as typed, port included
};

// The list of registered connections, "BASES.TXT" in the program folder: one record a line,
// five comma-separated fields. Lines end with CR LF; a lone CR (or LF) also ends a record.
class ArchivoBases {
public:
    explicit ArchivoBases(QString ruta = rutaPorDefecto());
    static QString rutaPorDefecto();

    const QString& ruta() const { return mRuta; }
    bool existe() const;

    // Reads the file; raises ErrorVerificador when it cannot be read. Blank lines are skipped.
    void cargar();
    qsizetype cantidad() const { return mLineas.size(); }
    // Record `indice` of the loaded file; raises ErrorVerificador (62) when it has fewer than
    // five fields.
    RegistroBase registro(qsizetype indice) const;

    // Appends one record, creating the file when missing. When the file's last line has no
    // line end, a CR ends it first. Raises ErrorVerificador when the file cannot be written.
    void RegistrarConexion(const QString& nombre, const QString& baseDatos, const QString& usuario,
                           const QString& clave, const QString& servidor) const;

    // The key of a connection: database and server trimmed and upper-cased, the server
    // without its port. "ventas", "srv01:1433" give "VENTAS / SRV01".
    static QString NombreConexion(const QString& baseDatos, const QString& servidor);
    // A server text's port: the text after the ":" that separates it (TextoServidor), empty
    // when it has none. A PostgreSQL address ("pg:host:port") is a server text of its own and
    // keeps its port; so does a bare IPv6 address, whose port follows a ",".
    static QString PuertoDe(const QString& servidor);
    // The server text without ":" and its port.
    static QString SinPuerto(const QString& servidor);

    // The fields of one line read the way the list has always been read: commas separate,
    // leading blanks are skipped, a field may be enclosed in double quotes.
    static QStringList Campos(const QString& linea);

private:
    QString mRuta;
    QStringList mLineas;
    QList<int> mNumerosLinea;
};
