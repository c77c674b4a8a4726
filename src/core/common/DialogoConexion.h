#pragma once

#include <QString>

// What the connection dialog shows and what the operator leaves in it.
struct DatosConexion {
    QString baseDatos;  // TxtDbName
    QString servidor;   // TxtServidor
    QString usuario;    // TxtUserId: the ERP user
    QString clave;      // TxtUserPassword: the ERP user's password
    int plataforma = 0; // CboPlataformaDB: 0 SQL Server, 1 ORACLE, 2 SQLite, 3 PostgreSQL
};

// The connection dialog as the session and the start-up see it. The window lives in the UI
// library; until one is installed every request is answered as cancelled.
class DialogoConexion {
public:
    virtual ~DialogoConexion() = default;
    // Shows the dialog modally filled with `datos`; returns its `Aceptar` and, when true,
    // leaves the operator's values in `datos`.
    virtual bool pedir(DatosConexion& datos) = 0;
};

DialogoConexion* dialogoConexion();
// Installs `nuevo` (not owned); returns the previous one.
DialogoConexion* instalarDialogoConexion(DialogoConexion* nuevo);
