#include "core/db/MapaErrores.h"

#include <QHash>

using namespace ErroresAdo;

namespace {

const QString kFuenteConexion = QStringLiteral("ADODB.Connection");
const QString kFuenteRecordset = QStringLiteral("ADODB.Recordset");

QString textoDelDriver(const QSqlError& error) {
    QString texto = error.databaseText().trimmed();
    if (texto.isEmpty())
        texto = error.text().trimmed();
    return texto;
}

bool estadoDeConexionPerdida(const QString& sqlState) {
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

// FreeTDS's own numbers for a connection gone under a statement (its first record may be a
// warning, 01000): unexpected EOF, read failed, write failed, the connection is dead.
bool conexionMuertaFreeTds(long nativo) {
    return nativo == 20017 || nativo == 20004 || nativo == 20006 || nativo == 20047;
}

// The native code of the entry. Codes the session reads as conditions (network failure,
// truncation) are only ever given for those conditions, whatever the driver's own numbering.
long nativoDeEntrada(const QString& sqlState, long nativo, bool perdida) {
    if (perdida)
        return kNativoRed;
    if (sqlState == QLatin1String("22001"))
        return kNativoTruncado;
    if (nativo == kNativoRed)
        return 0;
    return nativo;
}

} // namespace

FalloDriver MapearFalloSentencia(Dialecto dialecto, const QString& driver, const QSqlError& error,
                                 const QString& sqlState, bool sigueAbierta) {
    FalloDriver fallo;
    QString estado = sqlState;
    long nativo = 0;
    bool perdida = false;
    if (driver == QLatin1String("QPSQL")) {
        // The PostgreSQL driver gives the SQLSTATE as its native code.
        estado = error.nativeErrorCode();
        const QString texto = error.text();
        perdida =
            estadoDeConexionPerdida(estado) || !sigueAbierta ||
            (estado.isEmpty() && (texto.contains(QLatin1String("server closed the connection")) ||
                                  texto.contains(QLatin1String("no connection to the server"))));
    } else {
        nativo = error.nativeErrorCode().toLong();
        // A file database has no connection to lose: a missing or unreadable file is an
        // ordinary error.
        perdida = dialecto != Dialecto::SQLite &&
                  (estadoDeConexionPerdida(estado) || conexionMuertaFreeTds(nativo));
    }
    if (estado.isEmpty() || (perdida && !estadoDeConexionPerdida(estado)))
        estado = perdida ? QStringLiteral("08S01") : QStringLiteral("HY000");
    fallo.conexionPerdida = perdida;
    fallo.entrada.SQLState = estado;
    fallo.entrada.NativeError = nativoDeEntrada(estado, nativo, perdida);
    fallo.entrada.Number = perdida                                  ? kFallo
                           : estado.startsWith(QLatin1String("28")) ? kAutenticacion
                                                                    : kErrorEnSentencia;
    fallo.entrada.Description = textoDelDriver(error);
    fallo.entrada.Source = driver;
    return fallo;
}

FalloDriver MapearFalloConexion(Dialecto, const QString& driver, const QSqlError& error,
                                const QString& sqlState, long nativo) {
    FalloDriver fallo;
    QString estado = sqlState;
    if (driver == QLatin1String("QPSQL") && estado.isEmpty())
        estado = error.nativeErrorCode();
    if (estado.isEmpty())
        estado = QStringLiteral("08001");
    const bool autenticacion = estado.startsWith(QLatin1String("28")) || nativo == 18456;
    // SQL Server's "Login failed" (18456) reaches FreeTDS before the server is known to be
    // SQL Server, and it reports the state of the message's class (37000, 42000): the session
    // reports the state of a refused authorization, as SQL Server's own drivers do.
    if (nativo == 18456)
        estado = QStringLiteral("28000");
    fallo.entrada.SQLState = estado;
    fallo.entrada.Number = autenticacion ? kAutenticacion : kFallo;
    fallo.entrada.NativeError = nativoDeEntrada(estado, nativo, false);
    fallo.entrada.Description = textoDelDriver(error);
    fallo.entrada.Source = driver;
    return fallo;
}

ErrorVerificador ErrorAdo(long numero) {
    struct Texto {
        QString descripcion;
        const QString* fuente;
    };
    static const QHash<long, Texto> textos = {
        {kNoAbierto,
         {QStringLiteral("No se permite realizar la operación si el objeto está cerrado."),
          &kFuenteConexion}},
        {kYaAbierto,
         {QStringLiteral("No se permite realizar la operación si el objeto está abierto."),
          &kFuenteConexion}},
        {kConexionInvalida,
         {QStringLiteral("No se puede usar la conexión para realizar esta operación. Está "
                         "cerrada o no es válida en este contexto."),
          &kFuenteConexion}},
        {kOperacionNoPermitida,
         {QStringLiteral("No se permite realizar la operación en este contexto."),
          &kFuenteRecordset}},
        {kSinFilaActual,
         {QStringLiteral("BOF o EOF es True, o el actual registro se eliminó. La operación "
                         "solicitada requiere un registro actual."),
          &kFuenteRecordset}},
        {kCampoInexistente,
         {QStringLiteral("No se encontró el elemento en la colección correspondiente al "
                         "nombre o al ordinal pedido."),
          &kFuenteRecordset}},
        {kNoAdmitido,
         {QStringLiteral("El proveedor no admite la operación solicitada."), &kFuenteRecordset}},
        {kFilaNoUbicada,
         {QStringLiteral("No se encuentra la fila para actualizarla. Algunos valores pueden "
                         "haber cambiado desde que se leyó por última vez."),
          &kFuenteRecordset}},
    };
    const auto texto = textos.constFind(numero);
    if (texto == textos.constEnd())
        return ErrorVerificador(numero, QString(), kFuenteConexion);
    return ErrorVerificador(numero, texto->descripcion, *texto->fuente);
}
