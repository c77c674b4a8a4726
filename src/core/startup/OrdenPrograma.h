#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// What the command line asks the program to do. It is read before any window or display
// exists, so that --help, --version and usage errors never need a screen.
struct OrdenPrograma {
    enum class Modo { Kiosco, Demo, Consulta, CrearDemo, Informe };

    Modo modo = Modo::Kiosco;
    // Arguments that are not options: the connection markers, or a folder.
    QStringList posicionales;
    QString archivoConexion; // --conexion
    QString codigo;          // --consultar
    bool json = false;
    bool demo = false;
    std::optional<QString> articulos; // --articulos, as written
    bool reemplazar = false;
    bool siFalta = false;
    // --informe: the period (days, inclusive) and the file written (.pdf or .html).
    QDate desde;
    QDate hasta;
    QString salida;

    // The markers as one text, the way the ERP's menu passes them (one argument or several).
    QString marcas() const { return posicionales.join(QLatin1Char(' ')); }
    // The usage line of this mode.
    QString uso() const;
};

// The program ends at once: help and version on standard output (status 0), a usage error on
// standard error (status 2).
struct SalidaInmediata {
    int estado = 0;
    QString texto;
};

inline constexpr int kEstadoUsoIncorrecto = 2;

std::variant<OrdenPrograma, SalidaInmediata> LeerOrden(const QStringList& argumentos);

// A usage error of `orden`'s mode: the reason, its usage line and where to read more.
SalidaInmediata ErrorDeUso(const OrdenPrograma& orden, const QString& motivo);

QString TextoAyuda();
QString TextoVersion();
