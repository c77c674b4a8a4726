#include "core/db/DiagnosticoOdbc.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>
#include <utility>

namespace {

SQLHANDLE manejador(const QVariant& valor) {
    // Qt hands ODBC handles over as void*.
    if (!valor.isValid() || valor.metaType() != QMetaType::fromType<void*>())
        return SQL_NULL_HANDLE;
    return *static_cast<const SQLHANDLE*>(valor.constData());
}

// The state and native code of the record that names the cause; the messages of all, as the
// driver gives a general record first and the cause after it ("Unknown host machine name.").
DiagnosticoOdbc leer(SQLSMALLINT tipo, SQLHANDLE handle) {
    DiagnosticoOdbc d;
    if (handle == SQL_NULL_HANDLE)
        return d;
    QStringList mensajes;
    for (SQLSMALLINT registro = 1;; ++registro) {
        SQLCHAR estado[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER nativo = 0;
        SQLCHAR mensaje[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLSMALLINT largo = 0;
        const SQLRETURN r = SQLGetDiagRec(tipo, handle, registro, estado, &nativo, mensaje,
                                          SQLSMALLINT(sizeof mensaje), &largo);
        if (!SQL_SUCCEEDED(r))
            break;
        // The driver's general "unable to connect" (S1000, HY000) or a warning (01xxx) yields to
        // the record that names the cause (28000 login failed, 08S01 unreachable).
        const QString este = QString::fromLatin1(reinterpret_cast<const char*>(estado));
        const auto general = [](const QString& e) {
            return e.isEmpty() || e == QLatin1String("S1000") || e == QLatin1String("HY000") ||
                   e.startsWith(QLatin1String("01"));
        };
        if (registro == 1 || (general(d.sqlState) && !general(este))) {
            d.sqlState = este;
            d.nativo = nativo;
        }
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(mensaje),
                                                qMin<int>(largo, int(sizeof mensaje) - 1))
                                  .trimmed();
        if (!texto.isEmpty() && !mensajes.contains(texto))
            mensajes << texto;
    }
    d.mensaje = mensajes.join(u' ');
    return d;
}

} // namespace

DiagnosticoOdbc DiagnosticoOdbc::deSentencia(const QSqlQuery& consulta) {
    const QSqlResult* resultado = consulta.result();
    if (!resultado)
        return {};
    return leer(SQL_HANDLE_STMT, manejador(resultado->handle()));
}

namespace {

thread_local DiagnosticoOdbc gUltimaConexion;

} // namespace

// Qt's ODBC driver connects with SQLDriverConnectW and, when that fails, keeps the message and
// the native code but drops the SQLSTATE and frees the handle. The program defines the
// function itself (the executables export it, so the driver plugin binds to it) and hands
// the call to the driver manager's: the diagnostics are read from the failed attempt's own
// handle, and no second connect is ever made to learn them.
extern "C" SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC hdbc, SQLHWND hwnd, SQLWCHAR* entrada,
                                               SQLSMALLINT largoEntrada, SQLWCHAR* salida,
                                               SQLSMALLINT largoSalida, SQLSMALLINT* largo,
                                               SQLUSMALLINT completar) {
    using Funcion = SQLRETURN(SQL_API*)(SQLHDBC, SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                        SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT);
    static const auto gestor = reinterpret_cast<Funcion>(dlsym(RTLD_NEXT, "SQLDriverConnectW"));
    gUltimaConexion = DiagnosticoOdbc{};
    if (!gestor) {
        gUltimaConexion.sqlState = QStringLiteral("IM001");
        gUltimaConexion.mensaje = QStringLiteral("No se encuentra SQLDriverConnectW en el "
                                                 "administrador de controladores ODBC");
        return SQL_ERROR;
    }
    const SQLRETURN r =
        gestor(hdbc, hwnd, entrada, largoEntrada, salida, largoSalida, largo, completar);
    if (!SQL_SUCCEEDED(r))
        gUltimaConexion = leer(SQL_HANDLE_DBC, hdbc);
    return r;
}

DiagnosticoOdbc DiagnosticoOdbc::deUltimaConexion() {
    return std::exchange(gUltimaConexion, DiagnosticoOdbc{});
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
