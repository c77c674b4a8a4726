#pragma once

#include <QByteArray>
#include <QString>

// The pieces of Prometheus's text exposition format (version 0.0.4) every family shares.
class FormatoPrometheus {
public:
    // The "# HELP" and "# TYPE" lines of a family.
    static QByteArray Cabecera(const QByteArray& nombre, const QByteArray& tipo,
                               const QByteArray& ayuda);
    // A family of one sample without labels: its header and `valor` with `decimales` digits.
    static QByteArray Familia(const QByteArray& nombre, const QByteArray& tipo,
                              const QByteArray& ayuda, double valor, int decimales);
    // A label value with `\`, `"` and line breaks escaped.
    static QByteArray Etiqueta(const QString& valor);
};
