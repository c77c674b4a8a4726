#pragma once

#include "core/startup/ArchivoBases.h"

#include <QString>
#include <optional>

class DB_Dll;

// "Registrar" of the connection dialog: tests the typed connection (first with the database's
// own login, then with the typed one through the session), appends it to the connection list
// and starts the store's optional ODBC helper. Messages go to the operator; the dialog shows
// the boxes and the list as the action leaves them.
class RegistroConexion {
public:
    // What the dialog's boxes hold.
    struct Cajas {
        QString baseDatos;
        QString servidor;
        QString usuario;
        QString clave;
        QString puerto;
        // Port of the record picked from the list, which the server box does not show.
        QString puertoElegido;
        // The placeholders the database and server boxes show while empty (no value).
        QString baseDatosInicial;
        QString servidorInicial;
    };

    struct Resultado {
        // The boxes as the action left them (trimmed once the connection is tried).
        Cajas cajas;
        // The record of the same name found in the list (the connection was registered already
        // when its server is not blank).
        std::optional<RegistroBase> existente;
        // The port the action settled on (the port box's number, 1433 for none); empty when it
        // stopped before.
        QString puerto;
        bool registrada = false;
        // Stopped before the end (already registered, or no login connected): the helper is not
        // started, the session not closed and the list not to be refreshed.
        bool detenida = false;
    };

    RegistroConexion(DB_Dll& sesion, QString rutaBases);

    Resultado Registrar(const Cajas& cajas);

    // The record of the list whose trimmed name is `nombre` trimmed; nothing when none or the
    // list does not exist. A failure goes to the error treatment ("DatosBase") and ends the
    // search.
    std::optional<RegistroBase> Buscar(const QString& nombre) const;

    // The server box with the port picked from the list; the placeholder is no server.
    static QString ServidorConPuerto(const Cajas& cajas);

private:
    // True when the connection text opens the session's connection (closed again at once);
    // gOpenFlag is left as it is.
    bool ExisteBaseDeDatos(const QString& servidor, const QString& baseDatos,
                           const QString& usuario, const QString& clave, const QString& proveedor);
    void IniciarOdbc(const QString& servidor, const QString& baseDatos) const;

    DB_Dll& mSesion;
    QString mRutaBases;
};
