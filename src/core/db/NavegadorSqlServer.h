#pragma once

#include <QString>

// The SQL Server Browser's answer for one named instance (SSRP over UDP): the TCP port it
// listens on. The wait is bounded by the caller, so that an unanswered question never holds a
// connection attempt longer than its time-out.
class NavegadorSqlServer {
public:
    static constexpr quint16 kPuertoNavegador = 1434;

    struct Respuesta {
        int puerto = -1;  // the instance's TCP port; -1 when there is none
        QString problema; // why there is none, in the user's words
    };

    static Respuesta PuertoDeInstancia(const QString& host, const QString& instancia,
                                       int milisegundos,
                                       quint16 puertoNavegador = kPuertoNavegador);
    // The TCP port named in one SVR_RESP datagram; -1 when it names none.
    static int PuertoEnRespuesta(const QByteArray& datagrama);
};
