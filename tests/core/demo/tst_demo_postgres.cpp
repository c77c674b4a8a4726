// The demo ERP on the real PostgreSQL server: the fixture, the `pg:` target of `--crear-demo`
// and the load script.

#include "ComprobacionesDemo.h"
#include "core/demo/ConexionPostgres.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/PostgresDemo.h"

#include "core/common/ErrorVerificador.h"
#include "support/core/Prueba.h"

#include <QThread>
#include <QUuid>

using namespace ComprobacionesDemo;

namespace {

Corrida ejecutar(const QString& programa, const QStringList& argumentos) {
    OpcionesCorrida opciones;
    opciones.entorno.insert(QStringLiteral("PGUSER"),
                            qEnvironmentVariable("VERIFICADOR_PG_USUARIO"));
    opciones.entorno.insert(QStringLiteral("VERIFICADOR"),
                            qEnvironmentVariable("VERIFICADOR_BINARIO"));
    opciones.mezclada = true;
    return CorrerPrograma(programa, argumentos, opciones);
}

// A database name no other test uses.
QString baseNueva() {
    return QStringLiteral("demo_cli_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A connection of its own to `base` of the tests' server, for plain SQL.
class Conexion : public ConexionPostgres {
public:
    explicit Conexion(const QString& base)
        : ConexionPostgres(PostgresDemo::servidorDePruebas(), base) {}
};

void borrarBase(const QString& base) {
    const Conexion servidor(QStringLiteral("postgres"));
    QSqlQuery(servidor.base())
        .exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(base));
}

} // namespace

class TstDemoPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!PostgresDemo::disponible())
            QSKIP("no PostgreSQL server (VERIFICADOR_PG_HOST); make test starts one");
        mDemo = std::make_unique<PostgresDemo>(200);
    }
    void cleanupTestCase() { mDemo.reset(); }

    void objetosConSusColumnas_data() { datosObjetos(); }
    void objetosConSusColumnas() { objetoConSusColumnas(mDemo->erp(), mDemo->estadisticas()); }

    void articuloPorCadaColumnaBuscada_data() { datosColumnasBuscadas(); }
    void articuloPorCadaColumnaBuscada() { articuloPorColumna(mDemo->erp()); }

    // With sequential scans priced out, each lookup column is read through an index.
    void busquedasUsanIndice_data() { datosColumnasBuscadas(); }
    void busquedasUsanIndice() {
        QFETCH(QString, columna);
        QSqlDatabase erp = mDemo->erp();
        QVERIFY(QSqlQuery(erp).exec(QStringLiteral("SET enable_seqscan = off")));
        const QString plan = FilasSql(erp, QStringLiteral("EXPLAIN SELECT * FROM V_MA_ARTICULOS "
                                                          "WHERE %1 = '7790001'")
                                               .arg(columna))
                                 .first()
                                 .first();
        QVERIFY(QSqlQuery(erp).exec(QStringLiteral("RESET enable_seqscan")));
        QVERIFY2(plan.contains(QLatin1String("Index")), qPrintable(plan));
    }

    void textoSinDistinguirMayusculas_data() {
        datosTexto();
        // citext has no trim of its own: the script adds them, so that trimmed columns still
        // compare without regard to case.
        QTest::newRow("recortado") << "SELECT SISTEMA FROM TA_USUARIOS WHERE "
                                      "LTRIM(RTRIM(NOMBRE)) = 'demo'"
                                   << "cn000pr";
    }
    void textoSinDistinguirMayusculas() {
        ComprobacionesDemo::textoSinDistinguirMayusculas(mDemo->erp());
    }

    void usuarioDemoConClaveCodificada() {
        ComprobacionesDemo::usuarioDemoConClaveCodificada(mDemo->erp());
    }

    void estadisticasConSusClaves_data() { datosEstadisticas(); }
    void estadisticasConSusClaves() {
        ComprobacionesDemo::estadisticasConSusClaves(mDemo->estadisticas());
    }

    // Two fixtures, two databases; the statistics database is shared.
    void cadaFixtureSuBase() {
        PostgresDemo otra(3);
        QVERIFY(otra.nombreBase() != mDemo->nombreBase());
        QCOMPARE(valor(otra.erp(), "SELECT COUNT(*) FROM V_MA_ARTICULOS"), QStringLiteral("3"));
        QCOMPARE(valor(mDemo->erp(), "SELECT COUNT(*) FROM V_MA_ARTICULOS"), QStringLiteral("200"));
        QCOMPARE(valor(otra.estadisticas(), "SELECT current_database()"),
                 DemoPostgres::kBaseEstadisticas);
    }

    // Several processes creating the same database at the same moment all succeed; so does
    // a later one (the database exists: 42P04).
    void basesCreadasALaVez() {
        const QString base = baseNueva();
        QList<QThread*> hilos;
        QAtomicInt fallos = 0;
        for (int i = 0; i < 4; ++i) {
            hilos << QThread::create([&] {
                try {
                    DemoPostgres::crearBaseSiFalta(PostgresDemo::servidorDePruebas(), base);
                    DemoPostgres::prepararEstadisticas(PostgresDemo::servidorDePruebas());
                } catch (const ErrorVerificador& error) {
                    qWarning("%s", qPrintable(error.descripcion()));
                    fallos.fetchAndAddRelaxed(1);
                }
            });
        }
        for (QThread* hilo : hilos)
            hilo->start();
        for (QThread* hilo : hilos) {
            QVERIFY(hilo->wait(60000));
            delete hilo;
        }
        QCOMPARE(fallos.loadRelaxed(), 0);
        DemoPostgres::crearBaseSiFalta(PostgresDemo::servidorDePruebas(), base);
        {
            const Conexion creada(base);
            QCOMPARE(valor(creada.base(), "SELECT current_database()"), base);
        }
        borrarBase(base);
    }

    // `--crear-demo pg:HOST:PUERTO/BASE`, directly and through the load script.
    void cargaDesdeLaLineaDeComandos_data() {
        QTest::addColumn<QString>("programa");
        QTest::newRow("programa") << qEnvironmentVariable("VERIFICADOR_BINARIO");
        QTest::newRow("guion") << QStringLiteral(VERIFICADOR_FUENTES
                                                 "/scripts/cargar-demo-postgres");
    }
    void cargaDesdeLaLineaDeComandos() {
        QFETCH(QString, programa);
        const bool guion = programa.endsWith(QLatin1String("cargar-demo-postgres"));
        const DemoPostgres::Servidor servidor = PostgresDemo::servidorDePruebas();
        const QString base = baseNueva();
        const QString destino = QStringLiteral("%1:%2").arg(servidor.host).arg(servidor.puerto);
        const auto argumentos = [&](const QStringList& opciones) {
            return guion ? opciones + QStringList{destino, base}
                         : QStringList{"--crear-demo", "pg:" + destino + "/" + base} + opciones;
        };
        Corrida r = ejecutar(programa, argumentos({"--articulos", "30"}));
        QVERIFY2(r.estado == 0, qPrintable(r.salida));
        r = ejecutar(programa, argumentos({"--articulos", "5"}));
        QCOMPARE(r.estado, 1);
        QVERIFY2(r.salida.contains(QStringLiteral("ya contiene una demostración")),
                 qPrintable(r.salida));
        {
            const Conexion creada(base);
            QCOMPARE(valor(creada.base(), "SELECT COUNT(*) FROM V_MA_ARTICULOS"),
                     QStringLiteral("30"));
        }
        r = ejecutar(programa, argumentos({"--articulos", "5", "--reemplazar"}));
        QVERIFY2(r.estado == 0, qPrintable(r.salida));
        {
            const Conexion creada(base);
            QCOMPARE(valor(creada.base(), "SELECT COUNT(*) FROM V_MA_ARTICULOS"),
                     QStringLiteral("5"));
        }
        borrarBase(base);
    }

    // A database with tables of the ERP's names that are not a demo's is never touched, not
    // even with --reemplazar.
    void baseAjenaIntacta() {
        const QString base = baseNueva();
        DemoPostgres::crearBaseSiFalta(PostgresDemo::servidorDePruebas(), base);
        {
            const Conexion ajena(base);
            QVERIFY(QSqlQuery(ajena.base())
                        .exec("CREATE TABLE v_ma_articulos (idarticulo text); INSERT INTO "
                              "v_ma_articulos VALUES ('propio')"));
        }
        const DemoPostgres::Servidor servidor = PostgresDemo::servidorDePruebas();
        const Corrida r = ejecutar(
            qEnvironmentVariable("VERIFICADOR_BINARIO"),
            {"--crear-demo",
             QStringLiteral("pg:%1:%2/%3").arg(servidor.host).arg(servidor.puerto).arg(base),
             "--reemplazar"});
        QCOMPARE(r.estado, 1);
        QVERIFY2(r.salida.contains(QStringLiteral("no son de una demostración")),
                 qPrintable(r.salida));
        {
            const Conexion ajena(base);
            QCOMPARE(FilasSql(ajena.base(), "SELECT idarticulo FROM v_ma_articulos"),
                     QList<QStringList>{{"propio"}});
        }
        borrarBase(base);
    }

    void destinoMalEscrito_data() {
        QTest::addColumn<QString>("destino");
        QTest::newRow("sin base") << "pg:127.0.0.1:5432/";
        QTest::newRow("sin servidor") << "pg:/tienda";
        QTest::newRow("puerto con letras") << "pg:127.0.0.1:abc/tienda";
        QTest::newRow("dos bases") << "pg:127.0.0.1/una/otra";
    }
    void destinoMalEscrito() {
        QFETCH(QString, destino);
        const Corrida r =
            ejecutar(qEnvironmentVariable("VERIFICADOR_BINARIO"), {"--crear-demo", destino});
        QCOMPARE(r.estado, 2);
        QVERIFY2(r.salida.contains(QStringLiteral("no es válido")), qPrintable(r.salida));
    }

private:
    std::unique_ptr<PostgresDemo> mDemo;
};

PRUEBA_SIN_VENTANAS(TstDemoPostgres)
#include "tst_demo_postgres.moc"
