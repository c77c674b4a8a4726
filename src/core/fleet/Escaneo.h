#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One scan as the kiosk lived it: what was typed, what it resolved to, what was shown and how
// long it took.
struct Escaneo {
    enum class Resultado { Encontrado, Inexistente, Error, Salida };

    QDateTime momento;
    QString codigo;
    QString normalizado;
    Resultado resultado = Resultado::Inexistente;
    QString articulo;
    QString precio;
    bool conImagen = false;
    // From Enter to the article's resolution, and from Enter to the answer painted; none when
    // the scan ended before (the exit code, a failed lookup).
    std::optional<double> resolucionMs;
    std::optional<double> pintadoMs;
    // A GS1 code's GTIN, lot and expiry, and the description of the article it showed; empty
    // for any other code.
    QString gtin;
    QString lote;
    std::optional<QDate> vencimiento;
    QString descripcion;

    // "encontrado", "inexistente", "error", "salida": the record's and the metrics' label.
    static QString nombre(Resultado resultado);
    static std::optional<Resultado> deNombre(const QString& nombre);
};
