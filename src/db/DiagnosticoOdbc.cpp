#include "db/DiagnosticoOdbc.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>

namespace {

SQLHANDLE manejador(const QVariant& valor) {
    // Qt hands ODBC handles over as void*.
    if (!valor.isValid() || valor.metaType() != QMetaType::fromType<void*>())
        return SQL_NULL_HANDLE;
    return *static_cast<const SQLHANDLE*>(valor.constData());
}

DiagnosticoOdbc leer(SQLSMALLINT tipo, SQLHANDLE handle) {
    DiagnosticoOdbc d;
    if (handle == SQL_NULL_HANDLE)
        return d;
    SQLCHAR estado[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER nativo = 0;
    SQLCHAR mensaje[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT largo = 0;
    const SQLRETURN r = SQLGetDiagRec(tipo, handle, 1, estado, &nativo, mensaje,
                                      SQLSMALLINT(sizeof mensaje), &largo);
    if (!SQL_SUCCEEDED(r))
        return d;
    d.sqlState = QString::fromLatin1(reinterpret_cast<const char*>(estado));
    d.nativo = nativo;
    d.mensaje = QString::fromUtf8(reinterpret_cast<const char*>(mensaje),
                                  qMin<int>(largo, int(sizeof mensaje) - 1))
                    .trimmed();
    return d;
}

} // namespace

DiagnosticoOdbc DiagnosticoOdbc::deSentencia(const QSqlQuery& consulta) {
    const QSqlResult* resultado = consulta.result();
    if (!resultado)
        return {};
    return leer(SQL_HANDLE_STMT, manejador(resultado->handle()));
}

DiagnosticoOdbc DiagnosticoOdbc::deConexion(const QString& textoOdbc, int segundos) {
    SQLHENV entorno = SQL_NULL_HENV;
    SQLHDBC conexion = SQL_NULL_HDBC;
    DiagnosticoOdbc d;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &entorno)))
        return d;
    SQLSetEnvAttr(entorno, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, entorno, &conexion))) {
        SQLSetConnectAttr(conexion, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(SQLULEN(segundos)), 0);
        QByteArray texto = textoOdbc.toUtf8();
        const SQLRETURN r =
            SQLDriverConnect(conexion, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()),
                             SQLSMALLINT(texto.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        if (SQL_SUCCEEDED(r))
            SQLDisconnect(conexion);
        else
            d = leer(SQL_HANDLE_DBC, conexion);
        SQLFreeHandle(SQL_HANDLE_DBC, conexion);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, entorno);
    return d;
}

Dialecto DiagnosticoOdbc::dialectoDe(const QSqlDatabase& db, Dialecto porDefecto) {
    const SQLHANDLE conexion = manejador(db.driver()->handle());
    if (conexion == SQL_NULL_HANDLE)
        return porDefecto;
    SQLCHAR nombre[256] = {};
    SQLSMALLINT largo = 0;
    if (!SQL_SUCCEEDED(
            SQLGetInfo(conexion, SQL_DBMS_NAME, nombre, SQLSMALLINT(sizeof nombre), &largo)))
        return porDefecto;
    const QString producto = QString::fromUtf8(reinterpret_cast<const char*>(nombre));
    if (producto.contains(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return Dialecto::SQLite;
    if (producto.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return Dialecto::PostgreSQL;
    if (producto.contains(QLatin1String("Oracle"), Qt::CaseInsensitive))
        return Dialecto::Oracle;
    return porDefecto;
}
