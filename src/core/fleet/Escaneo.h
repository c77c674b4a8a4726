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
    // What the screen showed of the article: its description, the barcode under it, and the
    // amount behind the price text.
    QString descripcion;
    QString codigoBarras;
    std::optional<double> importe;
    bool conImagen = false;
    // From Enter to the article's resolution, and from Enter to the answer painted; none when
    // the scan ended before (the exit code, a failed lookup).
    std::optional<double> resolucionMs;
    std::optional<double> pintadoMs;
    // A GS1 code's GTIN, lot and expiry; empty for any other code.
    QString gtin;
    QString lote;
    std::optional<QDate> vencimiento;

    // "encontrado", "inexistente", "error", "salida": the record's and the metrics' label.
    static QString nombre(Resultado resultado);
    static std::optional<Resultado> deNombre(const QString& nombre);
};
