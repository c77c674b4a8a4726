// The session on the real PostgreSQL server: the same statements as on SQL Server, the
// configuration table, the error mapping and lost connections.

#include "BasePrueba.h"
#include "core/common/Comun.h"
#include "core/db/MapaErrores.h"
#include "core/settings/Configuracion.h"
#include "core/startup/GlobalesInicio.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/SalidaObservada.h"

using namespace prueba;

namespace {

const QStringList kEsquema = {
    "CREATE TABLE TA_CONFIGURACION (CLAVE citext NOT NULL, Grupo citext, VALOR citext, "
    "valoraux citext DEFAULT '', PoliticaNegocio boolean NOT NULL DEFAULT false)",
    "CREATE TABLE TA_USUARIOS (NOMBRE citext PRIMARY KEY, CLAVE citext, Administrador citext)",
    "INSERT INTO TA_USUARIOS VALUES ('DEMO', 'x', '1')",
    "CREATE TABLE T (ID integer PRIMARY KEY, NOMBRE citext, IMPORTE numeric(12,2), "
    "CORTO varchar(5), ALTA timestamp)",
    "INSERT INTO T VALUES (1, 'Yerba', 10.5, NULL, NULL)",
    "INSERT INTO T VALUES (2, 'Azucar', 3, 'ab', NULL)",
    "INSERT INTO TA_CONFIGURACION VALUES ('VERIFICADOR_SEGUNDOS', 'DATOS', '5', '', false)",
};

} // namespace

class TstSesionPostgres : public QObject {
    Q_OBJECT

    BasePostgres* mBase = nullptr;

private slots:
    void init() {
        mBase = new BasePostgres(kEsquema);
        if (!mBase->disponible())
            QSKIP("no PostgreSQL server (run through make test)");
        mBase->abrir(gDB());
        QVERIFY(gDB().gOpenFlag);
        gTablaConfiguracion.clear();
    }
    void cleanup() {
        reiniciar(gDB());
        delete mBase;
    }

    void administrador() {
        gUsuarioSistema = QStringLiteral("demo ");
        reiniciar(gDB());
        gDB().OpenServerADODB(false, 3, QString(), true, true);
        QVERIFY(gDB().gOpenFlag);
        QVERIFY(gDB().gEsAdmin);
        QVERIFY(gDB().ExisteTablaDB("ta_usuarios"));
        QVERIFY(!gDB().ExisteTablaDB("ta_nada"));
    }

    // The DBA sees the program's name on its session.
    void nombreDeAplicacion() {
        QSqlQuery consulta = gDB().gCnn.Execute("SELECT current_setting('application_name')");
        QVERIFY(consulta.next());
        QCOMPARE(consulta.value(0).toString(), QStringLiteral("verificador"));
    }

    // Statements in SQL Server's dialect, as the other parts write them, run unchanged.
    void dialecto_data() {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("top y nolock")
            << "SELECT TOP 1 * FROM T with(nolock)  WHERE NOMBRE = 'YERBA' ORDER BY ID"
            << "id" << QVariant(1);
        QTest::newRow("blancos al final")
            << "SELECT * FROM T WHERE (T.NOMBRE = 'azucar ') AND (NOMBRE LIKE '%ZUC%')"
            << "ID" << QVariant(2);
        QTest::newRow("isnull") << "SELECT ISNULL(CORTO, 'nada') AS C FROM T WHERE ID = 1"
                                << "c" << QVariant("nada");
        QTest::newRow("len y corchetes") << "SELECT LEN([NOMBRE]) AS L FROM [T] WHERE [ID] = 2"
                                         << "L" << QVariant(6);
        QTest::newRow("trim de la busqueda")
            << "SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='demo'"
            << "Administrador" << QVariant("1");
        QTest::newRow("unicode") << "SELECT ID FROM T WHERE NOMBRE = N'yerba'"
                                 << "ID" << QVariant(1);
    }
    void dialecto() {
        QFETCH(QString, sentencia);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        OperadorGuionado operador;
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Campo(campo).toString(), esperado.toString());
    }

    void fechaDelServidor() {
        QString sentencia = "select  getDate() as fecha";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QVERIFY(rs.Campo("FECHA").toDateTime().isValid());
    }

    void configuracion() {
        QCOMPARE(Cfg("verificador_segundos"), QStringLiteral("5"));
        QCOMPARE(Cfg("NO_ESTA"), QStringLiteral(" "));
        GrabaCfg(" Verificador_Medidas ", " 1920x1080 ");
        GrabaCfg("L'APOSTROFE", "d'Artagnan");
        GrabaCfg("verificador_segundos", 7);
        QCOMPARE(Cfg("VERIFICADOR_MEDIDAS"), QStringLiteral("1920x1080"));
        QCOMPARE(Cfg("l'apostrofe"), QStringLiteral("d'Artagnan"));
        QCOMPARE(Cfg("VERIFICADOR_SEGUNDOS"), QStringLiteral("7"));
        QCOMPARE(mBase->leer("SELECT count(*) FROM ta_configuracion").toInt(), 3);
        QCOMPARE(
            mBase->leer("SELECT clave FROM ta_configuracion WHERE valor = '1920x1080'").toString(),
            QStringLiteral("VERIFICADOR_MEDIDAS"));
    }

    // The access record's batch: begin and insert, then commit in a second call.
    void loteEnTransaccion() {
        QString lote = "BEGIN TRANSACTION \r\r\rINSERT INTO T (ID, NOMBRE) VALUES (3, 'c')\r"
                       "INSERT INTO T (ID, NOMBRE) VALUES (4, 'd')\r";
        qint64 filas = 0;
        gDB().EjecutaConsultaSQL(lote, filas);
        QCOMPARE(filas, qint64(2));
        QCOMPARE(mBase->leer("SELECT count(*) FROM t").toInt(), 2);
        QString fin = "COMMIT TRANSACTION";
        gDB().EjecutaConsultaSQL(fin, filas);
        QCOMPARE(mBase->leer("SELECT count(*) FROM t").toInt(), 4);
    }

    // Errors as the entries the failure paths read: number, native code, SQLState.
    void mapaDeErrores_data() {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<long>("numero");
        QTest::addColumn<long>("nativo");
        QTest::addColumn<bool>("quedanErrores");
        QTest::newRow("truncado") << "UPDATE T SET CORTO = 'demasiado largo'"
                                  << "22001" << ErroresAdo::kErrorEnSentencia
                                  << ErroresAdo::kNativoTruncado << false;
        QTest::newRow("sintaxis") << "SELEC 1"
                                  << "42601" << ErroresAdo::kErrorEnSentencia << 0L << true;
        QTest::newRow("tabla") << "DELETE FROM NADA"
                               << "42P01" << ErroresAdo::kErrorEnSentencia << 0L << true;
        QTest::newRow("clave repetida") << "INSERT INTO T (ID) VALUES (1)"
                                        << "23505" << ErroresAdo::kErrorEnSentencia << 0L << true;
    }
    void mapaDeErrores() {
        QFETCH(QString, sentencia);
        QFETCH(QString, sqlState);
        QFETCH(long, numero);
        QFETCH(long, nativo);
        QFETCH(bool, quedanErrores);
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, gDB().gCnn.Execute(sentencia));
        QCOMPARE(gDB().gCnn.Errors.size(), 1);
        const ErrorConexion e = gDB().gCnn.Errors.first();
        QCOMPARE(e.SQLState, sqlState);
        QCOMPARE(e.Number, numero);
        QCOMPARE(e.NativeError, nativo);
        QVERIFY(!e.Description.isEmpty());
        // The statement operation clears a truncation warning and keeps the others.
        qint64 filas = 0;
        OperadorGuionado operador;
        gDB().EjecutaConsultaSQL(sentencia, filas);
        QCOMPARE(!gDB().gCnn.Errors.isEmpty(), quedanErrores);
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(gDB().gCnn.State() == Conexion::adStateOpen);
    }

    // A backend ended between two reads is reconnected without any dialog.
    void sesionTerminadaEntreDosLecturas() {
        OperadorGuionado operador;
        QCOMPARE(Cfg("VERIFICADOR_SEGUNDOS"), QStringLiteral("5"));
        QVERIFY(mBase->terminarSesiones());
        QCOMPARE(Cfg("VERIFICADOR_SEGUNDOS"), QStringLiteral("5"));
        QVERIFY(operador.mensajes().isEmpty());
        QVERIFY(gDB().gCnn.Errors.isEmpty());
    }

    // The same for a statement (native 11: reconnect and run it again) and a lookup.
    void sesionTerminadaAntesDeUnaSentencia() {
        OperadorGuionado operador;
        QVERIFY(mBase->terminarSesiones());
        QString sentencia = "UPDATE T SET NOMBRE = 'Otra' WHERE ID = 1";
        qint64 filas = 0;
        gDB().EjecutaConsultaSQL(sentencia, filas);
        QCOMPARE(filas, qint64(1));
        QCOMPARE(mBase->leer("SELECT nombre FROM t WHERE id = 1").toString(),
                 QStringLiteral("Otra"));
        QVERIFY(mBase->terminarSesiones());
        QCOMPARE(gDB().DatosTabla("T", 2, "NOMBRE", "ID", 3), QVariant("Azucar"));
        QVERIFY(mBase->terminarSesiones());
        QVERIFY(gDB().ExisteEnTabla("TA_USUARIOS", " demo ", "nombre"));
        QVERIFY(operador.mensajes().isEmpty());
    }

    // The statement time-out the store configured holds on the new connection too: a lock on
    // the articles must not hold the screen for the reconnection's 90 seconds.
    void tiempoDeEsperaTrasReconexion() {
        OperadorGuionado operador;
        gDB().gCnn.setCommandTimeout(3);
        const auto tiempoEnServidor = [] {
            QString sentencia = QStringLiteral("SHOW statement_timeout");
            Recordset rs;
            gDB().AbrirRecordset(sentencia, rs);
            return rs.Campo(0).toString();
        };
        QCOMPARE(tiempoEnServidor(), QStringLiteral("3s"));
        QVERIFY(mBase->terminarSesiones());
        QCOMPARE(tiempoEnServidor(), QStringLiteral("3s"));
        QCOMPARE(gDB().gCnn.CommandTimeout(), 3);
        QVERIFY(mBase->terminarSesiones());
        QCOMPARE(Cfg("VERIFICADOR_SEGUNDOS"), QStringLiteral("5"));
        QCOMPARE(gDB().gCnn.CommandTimeout(), 3);
        QCOMPARE(tiempoEnServidor(), QStringLiteral("3s"));
        QVERIFY(operador.mensajes().isEmpty());
    }
};

// A server that stays down: the lost-connection question; No ends the program, Yes after the
// server is back goes on.
class TstServidorCaido : public QObject {
    Q_OBJECT

    BasePostgres* mBase = nullptr;

private slots:
    void initTestCase() { mBase = new BasePostgres(kEsquema, true); }
    void cleanupTestCase() { delete mBase; }

    void servidorQueNoVuelve_data() {
        QTest::addColumn<bool>("vuelve");
        QTest::newRow("no vuelve") << false;
        QTest::newRow("vuelve") << true;
    }
    void servidorQueNoVuelve() {
        QFETCH(bool, vuelve);
        const BasePostgres& base = *mBase;
        if (!base.disponible())
            QSKIP("no PostgreSQL server (run through make test)");
        base.abrir(gDB());
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(Cfg("VERIFICADOR_SEGUNDOS"), QStringLiteral("5"));
        QVERIFY(base.parar());
        OperadorGuionado operador;
        SalidaObservada salida;
        QString leido;
        if (vuelve) {
            // The operator says Yes once; the server is back before the second attempt.
            struct Respuesta : Operador {
                const BasePostgres* base;
                QList<QString> titulos;
                int mostrarMensaje(const QString&, int, const QString& titulo) override {
                    titulos.append(titulo);
                    base->iniciar();
                    return Si;
                }
            } respuesta;
            respuesta.base = &base;
            Operador* anterior = instalarOperador(&respuesta);
            leido = Cfg("VERIFICADOR_SEGUNDOS");
            instalarOperador(anterior);
            QCOMPARE(respuesta.titulos, QList<QString>{QStringLiteral("AVISO AL OPERADOR")});
            QCOMPARE(leido, QStringLiteral("5"));
        } else {
            operador.responder({Operador::No});
            bool terminado = false;
            try {
                Cfg("VERIFICADOR_SEGUNDOS");
            } catch (const ProgramaTerminado& fin) {
                terminado = true;
                QCOMPARE(fin.codigo, kSalidaConexionPerdida);
            }
            QVERIFY(terminado);
            QCOMPARE(operador.mensajes().size(), 1);
            const auto& m = operador.mensajes().first();
            QCOMPARE(m.titulo, QStringLiteral("AVISO AL OPERADOR"));
            QCOMPARE(m.estilo, Operador::SiNo | int(Operador::Critico));
            QCOMPARE(m.texto, "\r\n\r\n\r\nSe perdio la conexion con la base de datos " +
                                  base.nombre() + "\r\n Servidor " + base.servidor() +
                                  "\r\n\r\nElija SI para reintentar conectarse\r\nElija NO para "
                                  "cerrar la aplicacion\r\n\r\n\r\n");
            QVERIFY(base.iniciar());
        }
        reiniciar(gDB());
    }
};

static int EjecutarSesionPostgres(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TstSesionPostgres sesion;
    TstServidorCaido caido;
    return QTest::qExec(&sesion, argc, argv) | QTest::qExec(&caido, argc, argv);
}
PRUEBA_PROPIA(EjecutarSesionPostgres)

#include "tst_sesion_postgres.moc"
