#pragma once

#include <QString>

// Where a SQL Server server text leads: the host and port FreeTDS connects to. The server
// text keeps its forms ("HOST", "HOST:PORT", "HOST,PORT", "HOST\INSTANCE", an instance with
// a port, "[IPv6]:PORT", a bare IPv6 address, an optional "prefix/" before the name), read by
// TextoServidor; only the connection needs them as an address.
struct DireccionSqlServer {
    static constexpr int kPuertoPredeterminado = 1433;

    QString host;      // without brackets
    int puerto = -1;   // the port to connect to; -1 while an instance waits for the SQL Browser
    QString instancia; // the named instance whose port the SQL Browser gives
    bool puertoEscrito = false; // the text names its port

    static DireccionSqlServer Leer(const QString& servidor);
    // True when the port has still to be asked to the SQL Browser.
    bool requiereNavegador() const { return puerto < 0 && !instancia.isEmpty(); }
    // The server text's name as the session keeps it ("HOST" or "HOST\INSTANCE").
    QString nombre() const;
};
