#include "support/core/PostgresDemo.h"

#include "core/common/Comun.h"
#include "core/demo/ConexionPostgres.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

bool PostgresDemo::disponible() {
    return !qEnvironmentVariableIsEmpty("VERIFICADOR_PG_HOST");
}

DemoPostgres::Servidor PostgresDemo::servidorDePruebas() {
    DemoPostgres::Servidor servidor;
    servidor.host = qEnvironmentVariable("VERIFICADOR_PG_HOST");
    servidor.puerto = qEnvironmentVariableIntValue("VERIFICADOR_PG_PUERTO");
    servidor.usuario = qEnvironmentVariable("VERIFICADOR_PG_USUARIO");
    return servidor;
}

PostgresDemo::PostgresDemo(qint64 articulos)
    : PostgresDemo(servidorDePruebas(), articulos) {}

PostgresDemo::PostgresDemo(const DemoPostgres::Servidor& servidor, qint64 articulos)
    : mServidor(servidor) {
    if (mServidor.host.isEmpty())
        throw std::runtime_error("no PostgreSQL server for the tests (VERIFICADOR_PG_HOST)");
    // Unique among parallel tests and among the fixtures of one test.
    static int numero = 0;
    mBase = QStringLiteral("demo_%1_%2_%3")
                .arg(QCoreApplication::applicationName().toLower().remove(
                    QRegularExpression(QStringLiteral("[^a-z0-9_]"))))
                .arg(QCoreApplication::applicationPid())
                .arg(++numero);
    // Throws ErrorVerificador when the server refuses: the test fails loudly.
    DemoPostgres::crear(mServidor, mBase, articulos, DemoPostgres::SiExiste::Rechazar);
}

PostgresDemo::~PostgresDemo() {
    for (const QString& conexion : std::as_const(mConexiones)) {
        QSqlDatabase::database(conexion, false).close();
        QSqlDatabase::removeDatabase(conexion);
    }
    try {
        const ConexionPostgres servidor(mServidor, QStringLiteral("postgres"));
        QSqlQuery(servidor.base())
            .exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(mBase));
    } catch (...) {
        // A server stopped by the test: the database goes with the server's folder.
    }
}

QString PostgresDemo::servidor() const {
    return QStringLiteral("pg:%1:%2").arg(mServidor.host).arg(mServidor.puerto);
}

void PostgresDemo::crearLoginDeLaBase() {
    const QString rol = u'"' + mBase + u'"';
    QSqlQuery q(erp());
    if (!q.exec("CREATE ROLE " + rol + " LOGIN PASSWORD " + LiteralSql(mBase)) ||
        !q.exec("GRANT ALL ON ALL TABLES IN SCHEMA public TO " + rol))
        qWarning("%s", qPrintable(q.lastError().text()));
}

QSqlDatabase PostgresDemo::erp() {
    return abrir(mBase);
}

QSqlDatabase PostgresDemo::estadisticas() {
    return abrir(DemoPostgres::kBaseEstadisticas);
}

QSqlDatabase PostgresDemo::abrir(const QString& base) {
    const QString conexion = QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase db = DemoPostgres::conectar(mServidor, base, conexion);
    mConexiones << conexion;
    return db;
}
