#include "core/fleet/FormatoPrometheus.h"

QByteArray FormatoPrometheus::Cabecera(const QByteArray& nombre, const QByteArray& tipo,
                                       const QByteArray& ayuda) {
    return "# HELP " + nombre + ' ' + ayuda + "\n# TYPE " + nombre + ' ' + tipo + '\n';
}

QByteArray FormatoPrometheus::Familia(const QByteArray& nombre, const QByteArray& tipo,
                                      const QByteArray& ayuda, double valor, int decimales) {
    return Cabecera(nombre, tipo, ayuda) + nombre + ' ' +
           QByteArray::number(valor, 'f', decimales) + '\n';
}

QByteArray FormatoPrometheus::Etiqueta(const QString& valor) {
    QByteArray texto = valor.toUtf8();
    texto.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return texto;
}
