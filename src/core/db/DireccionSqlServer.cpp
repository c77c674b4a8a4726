#include "core/db/DireccionSqlServer.h"

#include "core/db/TextoServidor.h"

DireccionSqlServer DireccionSqlServer::Leer(const QString& servidor) {
    const TextoServidor texto = TextoServidor::LeerSqlServer(servidor);
    DireccionSqlServer d;
    d.host = texto.host;
    d.instancia = texto.instancia;
    d.puerto = texto.puerto;
    d.puertoEscrito = texto.puerto > 0;
    if (d.puerto < 0 && d.instancia.isEmpty())
        d.puerto = kPuertoPredeterminado;
    return d;
}

QString DireccionSqlServer::nombre() const {
    return instancia.isEmpty() ? host : host + u'\\' + instancia;
}
