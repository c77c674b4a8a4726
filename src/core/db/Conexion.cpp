#include "core/db/Conexion.h"

#include "core/fleet/MetricasKiosco.h"

#include "core/common/Comun.h"
#include "core/common/Rutas.h"
#include "core/db/DiagnosticoOdbc.h"
#include "core/db/DireccionSqlServer.h"
#include "core/db/MapaErrores.h"
#include "core/db/NavegadorSqlServer.h"
#include "core/db/TextoServidor.h"
#include "core/db/TraduccionSql.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSysInfo>

using namespace ErroresAdo;

namespace {

constexpr int kSegundosConexion = Conexion::kSegundosConexion;
// The name the program gives itself on the database server.
const QString kNombreAplicacion = QStringLiteral("verificador");

QAtomicInt gSiguienteConexion;

// The connection text's pairs, keys without blanks and in lower case ("Database =" is
// "database").
QHash<QString, QString> pares(const QString& texto) {
    QHash<QString, QString> resultado;
    const QStringList partes = texto.split(u';');
    for (const QString& parte : partes) {
        const qsizetype igual = parte.indexOf(u'=');
        if (igual < 0)
            continue;
        QString clave = parte.left(igual).toLower();
        clave.remove(u' ');
        resultado.insert(clave, parte.mid(igual + 1).trimmed());
    }
    return resultado;
}

QString primero(const QHash<QString, QString>& pares, std::initializer_list<const char*> claves) {
    for (const char* clave : claves) {
        const auto it = pares.constFind(QLatin1String(clave));
        if (it != pares.constEnd())
            return *it;
    }
    return QString();
}

// A value of an ODBC connection text; braces keep separators inside it.
QString valorOdbc(const QString& valor) {
    if (!valor.contains(u';') && !valor.contains(u'{') && !valor.contains(u'}') &&
        !valor.contains(u'=') && valor == valor.trimmed())
        return valor;
    QString doblado = valor;
    doblado.replace(QLatin1String("}"), QLatin1String("}}"));
    return u'{' + doblado + u'}';
}

// What a connection text asks for, in terms of a Qt driver.
struct Destino {
    QString driver;
    Dialecto dialecto = Dialecto::SqlServer;
    QString baseDatos; // file, database name or ODBC text
    QString host;
    int puerto = -1;
    QString usuario;
    QString clave;
    QString opciones;
    QString problema; // why it cannot be reached, when it cannot
    QString estadoProblema = QStringLiteral("IM002");
    DireccionSqlServer direccion; // SQL Server only
    QString restoOdbc;            // SQL Server: the ODBC text after the server part
};

QString archivoSqlite(const QString& nombre, const QString& carpetaBase) {
    const QString ruta = QString(nombre).replace(u'\\', u'/');
    if (ruta.contains(u'/'))
        return ResolverArchivo(RutaLocal(ruta));
    const QString carpeta = carpetaBase.isEmpty() ? CarpetaPrograma() : NormalizarRuta(carpetaBase);
    const QString archivo =
        QFileInfo(ruta).suffix().isEmpty() ? ruta + QStringLiteral(".db") : ruta;
    return ResolverArchivo(carpeta + archivo);
}

// The ODBC text's server part: "Server=HOST;Port=N;" once the port is known.
QString servidorOdbc(const DireccionSqlServer& direccion) {
    QString texto = QStringLiteral("Server=%1;").arg(valorOdbc(direccion.host));
    if (direccion.puerto > 0)
        texto += QStringLiteral("Port=%1;").arg(direccion.puerto);
    else if (!direccion.instancia.isEmpty())
        texto = QStringLiteral("Server=%1;").arg(valorOdbc(direccion.nombre()));
    return texto;
}

bool seResuelve(const QString& host) {
    if (host.isEmpty() || !QHostAddress(host).isNull())
        return true;
    return !QHostInfo::fromName(host).addresses().isEmpty();
}

QString odbcSqlServer(const Destino& d) {
    return QStringLiteral("DRIVER={%1};")
               .arg(AjusteEquipo(QStringLiteral("DriverSqlServer")).trimmed()) +
           servidorOdbc(d.direccion) + d.restoOdbc;
}

// `direccion` is the server text the connection text's server name was cut from (the port
// the name lost): when it names the same server, the connection goes there.
Destino destinoDe(const QString& texto, const QString& usuario, const QString& clave,
                  const QString& carpetaBase, const QString& direccion) {
    const auto p = pares(texto);
    Destino d;
    d.usuario = primero(p, {"uid", "userid", "user"});
    d.clave = primero(p, {"pwd", "password"});
    if (!p.contains(QStringLiteral("uid")) && !p.contains(QStringLiteral("userid")) &&
        !p.contains(QStringLiteral("user"))) {
        d.usuario = usuario;
        d.clave = clave;
    }
    const QString proveedor = primero(p, {"provider"});
    const QString servidor = primero(p, {"server", "datasource"});
    if (proveedor.contains(QLatin1String("oracle"), Qt::CaseInsensitive)) {
        d.driver = QStringLiteral("QODBC");
        d.dialecto = Dialecto::Oracle;
        const QString driverOdbc = AjusteEquipo(QStringLiteral("DriverOracle")).trimmed();
        if (driverOdbc.isEmpty()) {
            d.problema = QStringLiteral("No hay un controlador ODBC de Oracle configurado "
                                        "(DriverOracle, sección [Verificador] de cn000pr.ini)");
            return d;
        }
        d.baseDatos = QStringLiteral("DRIVER={%1};DBQ=%2;UID=%3;PWD=%4;")
                          .arg(driverOdbc, valorOdbc(primero(p, {"datasource"})),
                               valorOdbc(d.usuario), valorOdbc(d.clave));
        return d;
    }
    const QString base = primero(p, {"database", "initialcatalog"});
    // A store that secured its logins names them in the workstation file; the ERP's
    // convention is a login and password equal to the database name.
    const QString usuarioBase = AjusteEquipo(QStringLiteral("UsuarioBase")).trimmed();
    if (!usuarioBase.isEmpty() && d.usuario.compare(base, Qt::CaseInsensitive) == 0 &&
        d.clave.compare(base, Qt::CaseInsensitive) == 0) {
        d.usuario = usuarioBase;
        d.clave = AjusteEquipo(QStringLiteral("ClaveBase"));
    }
    const TextoServidor textoServidor = TextoServidor::Leer(servidor);
    if (textoServidor.plataforma == TextoServidor::Plataforma::SQLite) {
        d.driver = QStringLiteral("QSQLITE");
        d.dialecto = Dialecto::SQLite;
        d.baseDatos = archivoSqlite(base, carpetaBase);
        d.opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSegundosConexion * 1000);
        if (base.trimmed().isEmpty() || !QFileInfo(d.baseDatos).isFile())
            d.problema =
                QStringLiteral("No se encuentra el archivo de base de datos: ") + d.baseDatos;
        return d;
    }
    if (textoServidor.plataforma == TextoServidor::Plataforma::PostgreSQL) {
        d.driver = QStringLiteral("QPSQL");
        d.dialecto = Dialecto::PostgreSQL;
        d.host = textoServidor.host;
        d.puerto = textoServidor.puerto > 0 ? textoServidor.puerto : 5432;
        d.baseDatos = base;
        d.opciones = QStringLiteral("connect_timeout=%1;application_name=%2")
                         .arg(kSegundosConexion)
                         .arg(kNombreAplicacion);
        return d;
    }
    d.driver = QStringLiteral("QODBC");
    d.direccion = DireccionSqlServer::Leer(servidor);
    if (!direccion.trimmed().isEmpty()) {
        const DireccionSqlServer completa = DireccionSqlServer::Leer(direccion);
        if (completa.nombre().compare(d.direccion.nombre(), Qt::CaseInsensitive) == 0 &&
            !d.direccion.puertoEscrito)
            d.direccion = completa;
    }
    // The program and the workstation name themselves, so that the DBA sees which kiosk holds
    // which session.
    d.restoOdbc = QStringLiteral("Database=%1;UID=%2;PWD=%3;TDS_Version=%4;APP=%5;WSID=%6;")
                      .arg(valorOdbc(base), valorOdbc(d.usuario), valorOdbc(d.clave),
                           valorOdbc(AjusteEquipo(QStringLiteral("VersionTDS")).trimmed()),
                           kNombreAplicacion, valorOdbc(QSysInfo::machineHostName()));
    d.baseDatos = odbcSqlServer(d);
    d.opciones = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kSegundosConexion);
    return d;
}

} // namespace

QString Conexion::TextoOdbc(const QString& texto) {
    const Destino d = destinoDe(texto, QString(), QString(), QString(), QString());
    return d.driver == QLatin1String("QODBC") ? d.baseDatos : QString();
}

Conexion::Conexion()
    : mNombre(QStringLiteral("verificador-%1").arg(gSiguienteConexion.fetchAndAddRelaxed(1))) {}

Conexion::~Conexion() {
    if (QSqlDatabase::contains(mNombre)) {
        QSqlDatabase::database(mNombre, false).close();
        QSqlDatabase::removeDatabase(mNombre);
    }
}

QSqlDatabase Conexion::baseDatos() const {
    return QSqlDatabase::database(mNombre, false);
}

void Conexion::Open(const QString& texto, const QString& usuario, const QString& clave,
                    int opciones) {
    Q_UNUSED(opciones)
    if (mAbierta)
        throw ErrorAdo(kYaAbierto);
    mTexto = texto;
    mUsuarioOpen = usuario;
    mClaveOpen = clave;
    abrirDestino(texto, usuario, clave);
}

void Conexion::abrirDestino(const QString& texto, const QString& usuario, const QString& clave) {
    Destino d = destinoDe(texto, usuario, clave, mCarpetaBase, mDireccionServidor);
    if (d.problema.isEmpty() && d.direccion.requiereNavegador()) {
        // FreeTDS would ask the SQL Browser itself, for longer than the connection's time-out.
        const auto respuesta = NavegadorSqlServer::PuertoDeInstancia(
            d.direccion.host, d.direccion.instancia, kSegundosConexion * 1000);
        d.direccion.puerto = respuesta.puerto;
        d.problema = respuesta.problema;
        d.estadoProblema = QStringLiteral("08001");
        d.baseDatos = odbcSqlServer(d);
    }
    if (QSqlDatabase::contains(mNombre)) {
        if (QSqlDatabase::database(mNombre, false).driverName() != d.driver) {
            QSqlDatabase::database(mNombre, false).close();
            QSqlDatabase::removeDatabase(mNombre);
        }
    }
    QSqlDatabase db = QSqlDatabase::contains(mNombre)
                          ? QSqlDatabase::database(mNombre, false)
                          : QSqlDatabase::addDatabase(d.driver, mNombre);
    mDialecto = d.dialecto;
    mEnTransaccion = false;
    if (!d.problema.isEmpty()) {
        FalloDriver fallo = MapearFalloConexion(
            d.dialecto, d.driver, QSqlError(d.problema, d.problema, QSqlError::ConnectionError),
            d.dialecto == Dialecto::SQLite ? QStringLiteral("08001") : d.estadoProblema,
            d.dialecto == Dialecto::SQLite ? 14 : 0);
        Errors = {fallo.entrada};
        throw fallo.comoError();
    }
    olvidarSesion();
    db.close();
    db.setDatabaseName(d.baseDatos);
    db.setHostName(d.host);
    db.setPort(d.puerto);
    db.setUserName(d.usuario);
    db.setPassword(d.clave);
    db.setConnectOptions(d.opciones);
    if (d.driver == QLatin1String("QODBC"))
        DiagnosticoOdbc::deUltimaConexion();
    if (!db.open()) {
        DiagnosticoOdbc diagnostico;
        if (d.driver == QLatin1String("QODBC"))
            diagnostico = DiagnosticoOdbc::deUltimaConexion();
        FalloDriver fallo = MapearFalloConexion(
            d.dialecto, d.driver, db.lastError(), diagnostico.sqlState,
            diagnostico.sqlState.isEmpty() ? db.lastError().nativeErrorCode().toLong()
                                           : diagnostico.nativo);
        if (!diagnostico.mensaje.isEmpty())
            fallo.entrada.Description = diagnostico.mensaje;
        // FreeTDS reports a name that does not resolve as a general failure: say what it is.
        if (d.driver == QLatin1String("QODBC") && d.dialecto == Dialecto::SqlServer &&
            fallo.entrada.Number != kAutenticacion && !seResuelve(d.direccion.host)) {
            fallo.entrada.SQLState = QStringLiteral("08001");
            fallo.entrada.Description =
                QStringLiteral("No se encuentra el servidor %1: el nombre no se resuelve (%2)")
                    .arg(d.direccion.host, fallo.entrada.Description);
        }
        Errors = {fallo.entrada};
        throw fallo.comoError();
    }
    if (d.driver == QLatin1String("QODBC"))
        mDialecto = DiagnosticoOdbc::dialectoDe(db, d.dialecto);
    mArchivo = d.dialecto == Dialecto::SQLite ? d.baseDatos : QString();
    mAbierta = true;
    aplicarAjustes();
}

void Conexion::aplicarAjustes() {
    setCommandTimeout(mTiempoEspera);
    setIsolationLevel(mAislamiento);
}

void Conexion::Close() {
    if (!mAbierta)
        throw ErrorAdo(kNoAbierto);
    olvidarSesion();
    baseDatos().close();
    mAbierta = false;
    mEnTransaccion = false;
}

void Conexion::setCommandTimeout(int segundos) {
    mTiempoEspera = segundos;
    if (mAbierta && mDialecto == Dialecto::PostgreSQL)
        QSqlQuery(baseDatos())
            .exec(
                QStringLiteral("SET statement_timeout = %1").arg(qint64(qMax(0, segundos)) * 1000));
}

void Conexion::setIsolationLevel(int nivel) {
    mAislamiento = nivel;
    // 256 is read uncommitted; the ERP reads while the stores' other programs write.
    if (!mAbierta || nivel != 256)
        return;
    QSqlQuery consulta(baseDatos());
    switch (mDialecto) {
    case Dialecto::SqlServer:
        consulta.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
        break;
    case Dialecto::PostgreSQL:
        consulta.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION "
                                     "LEVEL READ UNCOMMITTED"));
        break;
    case Dialecto::SQLite:
        consulta.exec(QStringLiteral("PRAGMA read_uncommitted = 1"));
        break;
    case Dialecto::Oracle:
        break;
    }
}

void Conexion::setDefaultDatabase(const QString& base) {
    mBaseDefecto = base;
    // Only SQL Server switches databases on one connection; the others are bound to theirs.
    if (!mAbierta || mDialecto != Dialecto::SqlServer || base.trimmed().isEmpty())
        return;
    QString nombre = base.trimmed();
    nombre.replace(QLatin1String("]"), QLatin1String("]]"));
    Execute(QStringLiteral("USE [") + nombre + u']');
}

QSqlQuery Conexion::Execute(const QString& sentencia, qint64* afectados, bool esLectura) {
    if (!mAbierta)
        throw ErrorAdo(kConexionInvalida);
    const QStringList piezas = mTraducciones.Piezas(sentencia, mDialecto);
    if (afectados)
        *afectados = 0;
    QSqlQuery ultima(baseDatos());
    for (const QString& pieza : piezas) {
        if (pieza.compare(QLatin1String("SET TRANSACTION"), Qt::CaseInsensitive) == 0) {
            BeginTrans();
        } else if (pieza.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
            CommitTrans();
        } else if (pieza.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0) {
            RollbackTrans();
        } else {
            qint64 filas = 0;
            ultima = enviar(pieza, &filas, esLectura && piezas.size() == 1);
            if (afectados)
                *afectados += filas;
        }
    }
    return ultima;
}

bool Conexion::enviarContada(const std::function<bool()>& envio, Envio clase) {
    ++mEnviadas;
    MetricasKiosco::global().sentenciaEnviada();
    const bool hecho = envio();
    if (hecho && clase == Envio::Sentencia)
        MetricasKiosco::global().sentenciaExitosa();
    return hecho;
}

QSqlQuery Conexion::enviar(const QString& texto, qint64* afectados, bool esLectura) {
    if (!esLectura)
        cerrarLectura();
    QSqlQuery consulta(baseDatos());
    consulta.setForwardOnly(true);
    if (enviarContada([&] { return consulta.exec(texto); })) {
        if (afectados)
            *afectados = qMax(0, consulta.numRowsAffected());
        return consulta;
    }
    try {
        fallarSentencia(consulta);
    } catch (const ErrorVerificador&) {
        if (mAbierta || !esLectura || !reabrirEnSilencio())
            throw;
    }
    Errors.clear();
    return enviar(texto, afectados, false);
}

void Conexion::fallarSentencia(const QSqlQuery& consulta) {
    QString sqlState;
    if (baseDatos().driverName() == QLatin1String("QODBC"))
        sqlState = DiagnosticoOdbc::deSentencia(consulta).sqlState;
    fallar(consulta.lastError(), sqlState);
}

void Conexion::fallar(const QSqlError& error, const QString& sqlState) {
    const FalloDriver fallo = MapearFalloSentencia(mDialecto, baseDatos().driverName(), error,
                                                   sqlState, baseDatos().isOpen());
    if (fallo.conexionPerdida) {
        MetricasKiosco::global().conexionPerdida();
        olvidarSesion();
        baseDatos().close();
        mAbierta = false;
        mEnTransaccion = false;
    }
    Errors = {fallo.entrada};
    throw fallo.comoError();
}

bool Conexion::reabrirEnSilencio() {
    if (mEnTransaccion)
        return false;
    const QList<ErrorConexion> anteriores = Errors;
    try {
        abrirDestino(mTexto, mUsuarioOpen, mClaveOpen);
        MetricasKiosco::global().reconexion();
        return true;
    } catch (const ErrorVerificador&) {
        Errors = anteriores;
        return false;
    }
}

QString Conexion::LiteralValor() {
    return QStringLiteral("'\u0001'");
}

namespace {

// Whether the value whose literal starts at `posicion` is compared with = or <> (the
// translation then drops its trailing blanks, as SQL Server's comparison ignores them).
bool comparadoPorIgualdad(const QString& sentencia, qsizetype posicion) {
    const QString antes = sentencia.left(posicion).trimmed();
    return antes.endsWith(u'=') || antes.endsWith(QLatin1String("<>"));
}

} // namespace

std::shared_ptr<QSqlQuery> Conexion::ConsultarConValores(const QString& sentencia,
                                                         const QStringList& valores) {
    return consultarConValores(sentencia, valores, true);
}

std::shared_ptr<QSqlQuery> Conexion::consultarConValores(const QString& sentencia,
                                                         const QStringList& valores,
                                                         bool puedeReabrir) {
    if (!mAbierta)
        throw ErrorAdo(kConexionInvalida);
    const QStringList piezas = mTraducciones.Piezas(sentencia, mDialecto);
    const QString literal = LiteralValor();
    QStringList enlazados;
    for (qsizetype p = sentencia.indexOf(literal); p >= 0; p = sentencia.indexOf(literal, p + 1)) {
        QString valor = valores.value(enlazados.size());
        if (mDialecto != Dialecto::SqlServer && mDialecto != Dialecto::Oracle &&
            comparadoPorIgualdad(sentencia, p)) {
            while (valor.endsWith(u' '))
                valor.chop(1);
        }
        enlazados << valor;
    }
    if (piezas.size() != 1 || piezas.first().count(literal) != valores.size() ||
        enlazados.size() != valores.size()) {
        // Not one statement with its values: sent as text, the values as literals.
        QString texto = sentencia;
        for (const QString& valor : valores) {
            const qsizetype p = texto.indexOf(literal);
            if (p >= 0)
                texto.replace(p, literal.size(), LiteralSql(valor));
        }
        return std::make_shared<QSqlQuery>(Execute(texto, nullptr, true));
    }
    bool preparada = false;
    auto consulta = mPreparadas.Preparada(
        baseDatos(), QString(piezas.first()).replace(literal, QStringLiteral("?")), preparada);
    const bool hecha = enviarContada([&] {
        if (!preparada)
            return false;
        for (qsizetype i = 0; i < enlazados.size(); ++i)
            consulta->bindValue(int(i), enlazados.at(i));
        return consulta->exec();
    });
    if (hecha)
        return consulta;
    // The failure is read before the statements go: they belong to a connection that may be
    // closed below.
    const QSqlError error = consulta->lastError();
    const QString sqlState = baseDatos().driverName() == QLatin1String("QODBC")
                                 ? DiagnosticoOdbc::deSentencia(*consulta).sqlState
                                 : QString();
    consulta.reset();
    mPreparadas.Vaciar();
    try {
        fallar(error, sqlState);
    } catch (const ErrorVerificador&) {
        if (mAbierta || !puedeReabrir || !reabrirEnSilencio())
            throw;
    }
    Errors.clear();
    return consultarConValores(sentencia, valores, false);
}

void Conexion::IniciarLectura() {
    if (mLecturas++ > 0 || !mAbierta || mEnTransaccion || mDialecto != Dialecto::SQLite)
        return;
    // Not counted: it is no statement of the program's, only how its reads are grouped.
    mLecturaAbierta = baseDatos().transaction();
}

void Conexion::TerminarLectura() {
    if (mLecturas > 0 && --mLecturas == 0)
        cerrarLectura();
}

void Conexion::cerrarLectura() {
    if (!mLecturaAbierta)
        return;
    mLecturaAbierta = false;
    QSqlDatabase db = baseDatos();
    if (!db.commit())
        db.rollback();
}

// What belongs to one open connection: its prepared statements and its read transaction.
void Conexion::olvidarSesion() {
    mPreparadas.Vaciar();
    mLecturaAbierta = false;
}

QSqlQuery Conexion::EjecutarPreparada(const QString& sentencia, const QVariantList& valores) {
    if (!mAbierta)
        throw ErrorAdo(kConexionInvalida);
    cerrarLectura();
    QSqlQuery consulta(baseDatos());
    if (!consulta.prepare(sentencia))
        fallarSentencia(consulta);
    for (const QVariant& valor : valores)
        consulta.addBindValue(valor);
    if (!enviarContada([&] { return consulta.exec(); }))
        fallarSentencia(consulta);
    return consulta;
}

void Conexion::BeginTrans() {
    controlTransaccion(&QSqlDatabase::transaction, true);
}

void Conexion::CommitTrans() {
    controlTransaccion(&QSqlDatabase::commit, false);
}

void Conexion::RollbackTrans() {
    controlTransaccion(&QSqlDatabase::rollback, false);
}

// A begin inside a transaction, or an end outside one, has nothing to do.
void Conexion::controlTransaccion(bool (QSqlDatabase::*operacion)(), bool inicia) {
    if (!mAbierta)
        throw ErrorAdo(kConexionInvalida);
    if (mEnTransaccion == inicia)
        return;
    cerrarLectura();
    mEnTransaccion = inicia;
    QSqlDatabase db = baseDatos();
    if (enviarContada([&] { return (db.*operacion)(); }, Envio::Control))
        return;
    mEnTransaccion = false;
    fallar(db.lastError(), QString());
}

QStringList Conexion::Tablas() {
    if (!mAbierta)
        throw ErrorAdo(kConexionInvalida);
    QStringList tablas;
    enviarContada(
        [&] {
            tablas = baseDatos().tables(QSql::Tables) + baseDatos().tables(QSql::Views);
            return true;
        },
        Envio::Control);
    return tablas;
}

QStringList Conexion::ClavePrimaria(const QString& tabla) {
    if (!mAbierta)
        throw ErrorAdo(kConexionInvalida);
    QString nombre = tabla;
    if (mDialecto == Dialecto::PostgreSQL)
        nombre = nombre.toLower();
    const QSqlIndex indice = baseDatos().primaryIndex(nombre);
    QStringList columnas;
    for (int i = 0; i < indice.count(); ++i)
        columnas.append(indice.fieldName(i));
    return columnas;
}
