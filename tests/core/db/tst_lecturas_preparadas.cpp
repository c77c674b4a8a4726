// The lookups' statements prepared once per session with the code bound, their translation
// kept per text, and one read transaction per scan on SQLite: on the demo ERP in SQLite and
// on the real PostgreSQL server.

#include "core/db/CacheTraduccion.h"
#include "core/db/DB_Dll.h"
#include "core/db/TraduccionSql.h"
#include "core/lookup/ExisteArticulo.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PostgresDemo.h"
#include "support/core/Prueba.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Codes no article carries: every statement of the resolution runs.
QStringList Desconocidos(int cantidad) {
    QStringList codigos;
    for (int i = 0; i < cantidad; ++i)
        codigos << QStringLiteral("99%1").arg(1000000000 + i * 7919);
    return codigos;
}

QString PrimerId(QSqlDatabase base) {
    QSqlQuery consulta(base);
    if (!consulta.exec("SELECT IdArticulo FROM V_MA_ARTICULOS ORDER BY IdArticulo") ||
        !consulta.next())
        return {};
    return consulta.value(0).toString();
}

} // namespace

class TstLecturasPreparadas : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mSqlite;
    std::unique_ptr<PostgresDemo> mPostgres;
    OperadorGuionado mOperador;

    void AbrirSqlite(DB_Dll& sesion) {
        if (!mSqlite) {
            mSqlite = std::make_unique<DemoTemporal>(40, false);
            mSqlite->usarComoCarpetaPrograma();
        }
        Abrir(sesion, QStringLiteral("sqlite"), mSqlite->rutaErp());
    }
    bool AbrirPostgres(DB_Dll& sesion) {
        if (!PostgresDemo::disponible())
            return false;
        if (!mPostgres) {
            mPostgres = std::make_unique<PostgresDemo>(40);
            mPostgres->crearLoginDeLaBase();
        }
        Abrir(sesion, mPostgres->servidor(), mPostgres->nombreBase());
        return true;
    }
    static void Abrir(DB_Dll& sesion, const QString& servidor, const QString& base) {
        if (sesion.gCnn.State() == Conexion::adStateOpen)
            sesion.gCnn.Close();
        sesion.gServidor = servidor;
        sesion.gDBName = base;
        sesion.gUsuario = sesion.gUserPassWord = base;
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(sesion.gOpenFlag);
    }

    // Resolves `codigo`; the statements it sent.
    static qint64 Resolver(DB_Dll& sesion, QString codigo, QString* encontrado = nullptr) {
        Recordset recordset;
        const qint64 antes = sesion.SentenciasEnviadas();
        const bool hallado = ExisteArticulo(sesion, codigo, recordset);
        if (encontrado)
            *encontrado = hallado ? codigo : QString();
        return sesion.SentenciasEnviadas() - antes;
    }

    // Statements the PostgreSQL session has prepared, read on that very session.
    static int PreparadasEnElServidor(DB_Dll& sesion) {
        QSqlQuery consulta(sesion.gCnn.baseDatos());
        if (!consulta.exec("SELECT count(*) FROM pg_prepared_statements") || !consulta.next())
            return -1;
        return consulta.value(0).toInt();
    }

private slots:
    void cleanupTestCase() {
        if (gDB().gCnn.State() == Conexion::adStateOpen)
            gDB().gCnn.Close();
        mSqlite.reset();
        mPostgres.reset();
    }

    // However many different codes are scanned, the session holds one prepared statement per
    // statement text; each scan still sends its statements in order.
    void unaPreparacionPorSentencia() {
        DB_Dll& sesion = gDB();
        AbrirSqlite(sesion);
        QCOMPARE(Resolver(sesion, "9900000000001"), qint64(10));
        const qsizetype preparadas = sesion.gCnn.SentenciasPreparadasActuales();
        QVERIFY(preparadas >= 8 && preparadas <= 10);
        for (const QString& codigo : Desconocidos(50))
            QCOMPARE(Resolver(sesion, codigo), qint64(10));
        QCOMPARE(sesion.gCnn.SentenciasPreparadasActuales(), preparadas);
        QString hallado;
        QCOMPARE(Resolver(sesion, PrimerId(mSqlite->erp()).toLower(), &hallado), qint64(1));
        QCOMPARE(hallado, PrimerId(mSqlite->erp()));
    }

    // The server itself holds the statements once, not once per scan.
    void postgresPreparaUnaVez() {
        DB_Dll& sesion = gDB();
        if (!AbrirPostgres(sesion))
            QSKIP("no PostgreSQL server (run through make test)");
        Resolver(sesion, "9900000000001");
        const int enServidor = PreparadasEnElServidor(sesion);
        QVERIFY2(enServidor >= 8 && enServidor <= 10, qPrintable(QString::number(enServidor)));
        for (const QString& codigo : Desconocidos(30))
            QCOMPARE(Resolver(sesion, codigo), qint64(10));
        QCOMPARE(PreparadasEnElServidor(sesion), enServidor);
    }

    // A connection cut under the session: the next scan reconnects in silence and prepares
    // its statements again on the new connection, with the same results.
    void postgresTrasPerderLaConexion() {
        DB_Dll& sesion = gDB();
        if (!AbrirPostgres(sesion))
            QSKIP("no PostgreSQL server (run through make test)");
        const QString id = PrimerId(mPostgres->erp());
        QString hallado;
        Resolver(sesion, id, &hallado);
        QCOMPARE(hallado, id);
        const auto proceso = [&] {
            QSqlQuery pid(sesion.gCnn.baseDatos());
            return pid.exec("SELECT pg_backend_pid()") && pid.next() ? pid.value(0).toInt() : -1;
        };
        const int anterior = proceso();
        QVERIFY(anterior > 0);
        QSqlQuery cortar(mPostgres->erp());
        QVERIFY2(cortar.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(anterior)),
                 qPrintable(cortar.lastError().text()));
        const QString vivo =
            QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(anterior);
        QTRY_VERIFY_WITH_TIMEOUT(cortar.exec(vivo) && cortar.next() && cortar.value(0).toInt() == 0,
                                 20000);
        hallado.clear();
        // The statement that met the cut, then the same one again on the new connection.
        QCOMPARE(Resolver(sesion, id, &hallado), qint64(2));
        QCOMPARE(hallado, id);
        QVERIFY(proceso() != anterior);
        QVERIFY(mOperador.mensajes().isEmpty());
        QCOMPARE(Resolver(sesion, "9900000000002"), qint64(10));
        QVERIFY(PreparadasEnElServidor(sesion) >= 8);
    }

    // Reopening the session drops what was prepared on the old connection.
    void reconexionVaciaLasPreparadas() {
        DB_Dll& sesion = gDB();
        AbrirSqlite(sesion);
        Resolver(sesion, "9900000000001");
        QVERIFY(sesion.gCnn.SentenciasPreparadasActuales() > 0);
        sesion.ReintentaConectar();
        QVERIFY(sesion.gOpenFlag);
        QCOMPARE(sesion.gCnn.SentenciasPreparadasActuales(), qsizetype(0));
        QString hallado;
        Resolver(sesion, PrimerId(mSqlite->erp()), &hallado);
        QCOMPARE(hallado, PrimerId(mSqlite->erp()));
    }

    // A scan's reads share one read transaction on SQLite: while it is open another program
    // cannot commit a write; a write of the session's own ends it first.
    void lecturaAgrupadaEnSqlite() {
        DB_Dll& sesion = gDB();
        AbrirSqlite(sesion);
        QSqlDatabase otro = mSqlite->erp();
        QSqlQuery sinEspera(otro);
        QVERIFY(sinEspera.exec("PRAGMA busy_timeout = 0"));
        QVERIFY(sinEspera.exec("CREATE TABLE IF NOT EXISTS PRUEBA_ESCRITURA (N integer)"));
        const QString escribir = QStringLiteral("INSERT INTO PRUEBA_ESCRITURA VALUES (1)");
        {
            const LecturaAgrupada lectura(sesion.gCnn);
            QVERIFY(sesion.gCnn.EnLecturaAgrupada());
            Recordset rs;
            QString sentencia = "SELECT IdArticulo FROM V_MA_ARTICULOS WHERE IdArticulo = " +
                                Conexion::LiteralValor();
            sesion.AbrirRecordsetConValores(sentencia, {PrimerId(otro)}, rs);
            QVERIFY(!rs.Eof());
            QSqlQuery escritura(otro);
            QVERIFY(!escritura.exec(escribir));
            QVERIFY2(escritura.lastError().text().contains("locked"),
                     qPrintable(escritura.lastError().text()));
            // The session's own write: the group's transaction ends before it.
            qint64 filas = 0;
            QString propia = escribir;
            sesion.EjecutaConsultaSQL(propia, filas);
            QVERIFY(sesion.gCnn.Errors.isEmpty());
            QSqlQuery despues(otro);
            QVERIFY2(despues.exec(escribir), qPrintable(despues.lastError().text()));
        }
        QVERIFY(!sesion.gCnn.EnLecturaAgrupada());
        QSqlQuery escritura(otro);
        QVERIFY2(escritura.exec(escribir), qPrintable(escritura.lastError().text()));
    }

    // The translation kept per text is the translation made afresh; the cache stays bounded.
    void traduccionGuardada_data() {
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("top y nolock") << "SELECT TOP 1 * FROM T with(nolock) WHERE A = 'x  '";
        QTest::newRow("lote") << "SET TRANSACTION UPDATE T SET A = 1 COMMIT";
        QTest::newRow("isnull") << "SELECT ISNULL(A, [B]) FROM T WHERE C <> 'Ab'";
    }
    void traduccionGuardada() {
        QFETCH(QString, sentencia);
        for (const Dialecto dialecto : {Dialecto::SQLite, Dialecto::PostgreSQL}) {
            QStringList esperadas = TraduccionSql::DividirLote(sentencia, dialecto);
            for (QString& pieza : esperadas)
                pieza = TraduccionSql::TraducirDialecto(pieza, dialecto);
            CacheTraduccion cache;
            QCOMPARE(cache.Piezas(sentencia, dialecto), esperadas);
            QCOMPARE(cache.Piezas(sentencia, dialecto), esperadas);
            QCOMPARE(cache.Tamano(), qsizetype(1));
        }
        CacheTraduccion cache;
        QCOMPARE(cache.Piezas(sentencia, Dialecto::SqlServer), QStringList{sentencia});
        QCOMPARE(cache.Tamano(), qsizetype(0));
    }
    void traduccionAcotada() {
        CacheTraduccion cache;
        for (int i = 0; i < CacheTraduccion::kMaximo * 3; ++i)
            cache.Piezas(QStringLiteral("SELECT * FROM T WHERE A = '%1'").arg(i), Dialecto::SQLite);
        QVERIFY(cache.Tamano() > 0 && cache.Tamano() <= CacheTraduccion::kMaximo);
    }
};

PRUEBA_SIN_VENTANAS(TstLecturasPreparadas)
#include "tst_lecturas_preparadas.moc"
