#include "core/db/TextoServidor.h"

#include <QHostAddress>

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

bool esIpv6(const QString& texto) {
    return texto.contains(u':') && QHostAddress(texto).protocol() == QAbstractSocket::IPv6Protocol;
}

// The port of the text after a separator, -1 when it is none.
int puertoDe(const QString& texto) {
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    return ok && numero > 0 && numero <= 65535 ? numero : -1;
}

// Where the separator of the port stands in `cuerpo` (the text after the prefix), -1 when
// none; fills the host, instance and IPv6 flags of `t`.
qsizetype leerCuerpo(const QString& cuerpo, TextoServidor& t) {
    QString hostEInstancia;
    qsizetype separador = -1;
    if (cuerpo.startsWith(u'[') && cuerpo.indexOf(u']') > 0) {
        const qsizetype cierre = cuerpo.indexOf(u']');
        t.host = cuerpo.mid(1, cierre - 1).trimmed();
        t.corchetes = true;
        t.ipv6 = true;
        // "[::1]\VENTAS,1500": an instance may follow the brackets, then the port.
        const qsizetype dosPuntos = cuerpo.indexOf(u':', cierre);
        const qsizetype coma = cuerpo.indexOf(u',', cierre);
        separador = dosPuntos < 0 ? coma : (coma < 0 ? dosPuntos : qMin(dosPuntos, coma));
        const QString despues = cuerpo.mid(cierre + 1, separador < 0 ? -1 : separador - cierre - 1);
        if (despues.trimmed().startsWith(u'\\'))
            t.instancia = despues.trimmed().mid(1).trimmed();
        return separador;
    }
    const qsizetype coma = cuerpo.lastIndexOf(u',');
    const QString cabeza = coma < 0 ? cuerpo : cuerpo.left(coma);
    if (esIpv6(cabeza.section(u'\\', 0, 0).trimmed())) {
        // A bare IPv6 address: only a "," separates its port.
        t.ipv6 = true;
        separador = coma;
    } else {
        const qsizetype dosPuntos = cuerpo.indexOf(u':');
        separador = dosPuntos >= 0 && (coma < 0 || dosPuntos < coma) ? dosPuntos : coma;
    }
    hostEInstancia = separador < 0 ? cuerpo : cuerpo.left(separador);
    const qsizetype barraInvertida = hostEInstancia.indexOf(u'\\');
    if (barraInvertida >= 0) {
        t.instancia = hostEInstancia.mid(barraInvertida + 1).trimmed();
        hostEInstancia = hostEInstancia.left(barraInvertida);
    }
    t.host = hostEInstancia.trimmed();
    return separador;
}

} // namespace

TextoServidor TextoServidor::LeerSqlServer(const QString& texto) {
    TextoServidor t;
    const QString limpio = texto.trimmed();
    // "tcp/srv01:1433": the prefix before the first "/" is no part of the address.
    const qsizetype barra = limpio.indexOf(u'/');
    if (barra >= 0)
        t.prefijo = limpio.left(barra).trimmed();
    const QString cuerpo = limpio.mid(barra + 1).trimmed();
    const qsizetype separador = leerCuerpo(cuerpo, t);
    if (separador >= 0) {
        t.separador = cuerpo.at(separador);
        t.puertoTexto = cuerpo.mid(separador + 1);
        t.puerto = puertoDe(t.puertoTexto);
    }
    const bool dosPuntos = t.separador == u':';
    t.mNombre = dosPuntos ? cuerpo.left(separador) : cuerpo;
    t.mSinPuerto = dosPuntos ? limpio.left(limpio.size() - cuerpo.size() + separador) : limpio;
    return t;
}

TextoServidor TextoServidor::Leer(const QString& texto) {
    const QString limpio = texto.trimmed();
    if (limpio.compare(QLatin1String("sqlite"), CI) == 0) {
        TextoServidor t;
        t.plataforma = Plataforma::SQLite;
        t.mNombre = t.mSinPuerto = texto;
        return t;
    }
    if (limpio.startsWith(QLatin1String("pg:"), CI)) {
        TextoServidor t;
        t.plataforma = Plataforma::PostgreSQL;
        t.mNombre = t.mSinPuerto = texto;
        const QString direccion = limpio.mid(3).trimmed();
        qsizetype separador = -1;
        if (direccion.startsWith(u'[') && direccion.indexOf(u']') > 0) {
            const qsizetype cierre = direccion.indexOf(u']');
            t.host = direccion.mid(1, cierre - 1);
            t.corchetes = t.ipv6 = true;
            separador = direccion.indexOf(u':', cierre);
        } else if (esIpv6(direccion)) {
            t.host = direccion;
            t.ipv6 = true;
        } else {
            separador = direccion.lastIndexOf(u':');
            t.host = separador < 0 ? direccion : direccion.left(separador);
        }
        if (separador >= 0) {
            t.separador = u':';
            t.puertoTexto = direccion.mid(separador + 1);
            t.puerto = puertoDe(t.puertoTexto);
        }
        return t;
    }
    TextoServidor t = LeerSqlServer(texto);
    if (limpio.contains(u'#')) {
        t.plataforma = Plataforma::Oracle;
        t.oracleAlInicio = limpio.startsWith(u'#');
    }
    return t;
}

QString TextoServidor::ConPuerto(const QString& servidor, const QString& puerto) {
    if (puerto.trimmed().isEmpty() || servidor.trimmed().isEmpty())
        return servidor;
    const TextoServidor t = Leer(servidor);
    const bool ipv6Desnudo = t.plataforma == Plataforma::SqlServer && t.ipv6 && !t.corchetes;
    return servidor + (ipv6Desnudo ? u',' : u':') + puerto;
}
