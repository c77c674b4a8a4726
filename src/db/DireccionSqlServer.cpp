#include "db/DireccionSqlServer.h"

namespace {

// The port after a separator, when the text after it is one.
bool puertoDe(const QString& texto, int& puerto) {
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    if (!ok || numero <= 0 || numero > 65535)
        return false;
    puerto = numero;
    return true;
}

} // namespace

DireccionSqlServer DireccionSqlServer::Leer(const QString& servidor) {
    DireccionSqlServer d;
    QString texto = servidor.trimmed();
    // "tcp/srv01:1433": the prefix before the first "/" is no part of the address.
    const qsizetype barra = texto.indexOf(u'/');
    if (barra >= 0)
        texto = texto.mid(barra + 1).trimmed();

    QString resto;
    if (texto.startsWith(u'[')) {
        const qsizetype cierre = texto.indexOf(u']');
        if (cierre > 0) {
            d.host = texto.mid(1, cierre - 1);
            resto = texto.mid(cierre + 1);
        } else {
            d.host = texto;
        }
    } else {
        // A port follows the last "," or, unless the host is a bare IPv6 address, the last ":".
        qsizetype separador = texto.lastIndexOf(u',');
        if (separador < 0 && texto.count(u':') == 1)
            separador = texto.indexOf(u':');
        d.host = separador < 0 ? texto : texto.left(separador);
        resto = separador < 0 ? QString() : texto.mid(separador);
    }
    if (resto.startsWith(u':') || resto.startsWith(u','))
        d.puertoEscrito = puertoDe(resto.mid(1), d.puerto);

    const qsizetype barraInvertida = d.host.indexOf(u'\\');
    if (barraInvertida >= 0) {
        d.instancia = d.host.mid(barraInvertida + 1).trimmed();
        d.host = d.host.left(barraInvertida);
    }
    d.host = d.host.trimmed();
    if (d.puerto < 0 && d.instancia.isEmpty())
        d.puerto = kPuertoPredeterminado;
    return d;
}

QString DireccionSqlServer::nombre() const {
    return instancia.isEmpty() ? host : host + u'\\' + instancia;
}
