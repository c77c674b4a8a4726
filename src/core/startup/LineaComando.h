#pragma once

#include <QString>

// The command line the ERP's menu and the desktop launchers start the program with, and the
// connection texts derived from it.

// The value of one marker ("@DbName") in the whole command line, found without regard to
// case: the text after the marker up to the next ";" (or the end of the text), without the
// "=" that joins marker and value, trimmed. Empty when the marker is absent.
QString ValorParametro(const QString& lineaComando, const QString& marca);
bool ParametroPresente(const QString& lineaComando, const QString& marca);

// What start-up takes from the command line.
struct LineaComando {
    QString servidor;  // "@Server"
    QString baseDatos; // "@DbName"
    QString usuario;   // "@Usuario"
    QString clave;     // "@Password"
    QString parametroAdicional;
    QString usuarioSistema; // "@UsuarioLogeado", else "@Usuario"
    QString claveSistema;   // "@Password"; "* *" when it equals the database name

    static LineaComando leer(const QString& lineaComando);

    // Whether the server text selects Oracle (a leading "#").
    bool esOracle() const;
    // The server text without its Oracle mark.
    QString servidorSinMarca() const;
};

// The server name the session connects to: the server text without a prefix ending in "/"
// and without a ":" port (TextoServidor::nombre). The PostgreSQL form "pg:host:port" is kept
// whole.
QString NombreServidor(const QString& servidor);

QString TextoConexionOracle(const QString& baseDatos, const QString& usuario, const QString& clave);
QString TextoConexionReportes(const QString& baseDatos, const QString& usuario,
                              const QString& clave);

// The arguments a desktop launcher starts the program with. The password is never written.
QString ArgumentosAccesoDirecto(const QString& servidor, const QString& baseDatos,
                                const QString& usuario);
