// The session on SQLite files: connecting, connection texts, recordsets, statements and the
// session's failure paths.

#include "BasePrueba.h"
#include "core/common/DialogoConexion.h"
#include "core/db/MapaErrores.h"
#include "core/fleet/MetricasKiosco.h"
#include "core/startup/GlobalesInicio.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>

using namespace prueba;

namespace {

// A connection dialog that answers from the test.
class DialogoGuionado : public DialogoConexion {
public:
    DialogoGuionado() { mAnterior = instalarDialogoConexion(this); }
    ~DialogoGuionado() override { instalarDialogoConexion(mAnterior); }
    bool pedir(DatosConexion& datos) override {
        mRecibidos.append(datos);
        if (mRespuestas.isEmpty())
            return false;
        datos = mRespuestas.takeFirst();
        return true;
    }
    QList<DatosConexion> mRespuestas;
    QList<DatosConexion> mRecibidos;

private:
    DialogoConexion* mAnterior = nullptr;
};

} // namespace

using EnvioPrueba = std::function<void(Conexion&)>;
Q_DECLARE_METATYPE(EnvioPrueba)

class TstSesion : public QObject {
    Q_OBJECT

    CarpetaProgramaTemporal* mCarpeta = nullptr;

private slots:
    void init() {
        mCarpeta = new CarpetaProgramaTemporal;
        crearSqlite(mCarpeta->ruta("erp.db"),
                    esquemaBasico() + QStringList{
                                          "INSERT INTO TA_USUARIOS VALUES ('DEMO', 'x', '1')",
                                          "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE TEXT "
                                          "COLLATE NOCASE, IMPORTE REAL)",
                                          "INSERT INTO T VALUES (1, 'Yerba', 10.5)",
                                          "INSERT INTO T VALUES (2, 'Azucar', 3)",
                                      });
    }
    void cleanup() {
        reiniciar(gDB());
        delete mCarpeta;
    }

    void textoDeConexion_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("extendido");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sql server") << "TIENDA\\SQL2019"
                                    << ""
                                    << "PROVIDER=SQLOLEDB;Server=TIENDA\\SQL2019;Database =erp;"
                                       "UId=erp;Pwd=erp;";
        QTest::newRow("extendido") << "TIENDA"
                                   << "Network=DBMSSOCN"
                                   << "PROVIDER=SQLOLEDB;Server=TIENDA;Database =erp;UId=erp;"
                                      "Pwd=erp;Network=DBMSSOCN";
        QTest::newRow("oracle") << "ORA#"
                                << "ignorado"
                                << "Provider=OraOLEDB.Oracle.1;Data Source=erp;User Id=erp;"
                                   "Password=erp;";
        QTest::newRow("numeral en medio") << "SRV#2"
                                          << ""
                                          << "Provider=OraOLEDB.Oracle.1;Data Source=erp;User "
                                             "Id=erp;Password=erp;";
    }
    // The connection text the session builds and keeps, whatever the provider says.
    void textoDeConexion() {
        QFETCH(QString, servidor);
        QFETCH(QString, extendido);
        QFETCH(QString, esperado);
        DB_Dll sesion;
        sesion.gServidor = servidor;
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = QStringLiteral("erp");
        sesion.gExtended = extendido;
        sesion.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        OperadorGuionado operador;
        // Nothing listens for these; the failure is silent without MuestraError.
        qputenv("ODBCSYSINI", mCarpeta->ruta("").toUtf8());
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        qunsetenv("ODBCSYSINI");
        QCOMPARE(sesion.gConnString, esperado);
        QVERIFY(!sesion.gOpenFlag);
        QVERIFY(operador.mensajes().isEmpty());
    }

    void abreSqliteYValidaAdministrador_data() {
        QTest::addColumn<QString>("administrador");
        QTest::addColumn<bool>("validaAdmin");
        QTest::addColumn<bool>("esAdmin");
        QTest::newRow("uno") << "1" << true << true;
        QTest::newRow("uno decimal") << "1.0" << true << true;
        QTest::newRow("uno con blanco") << " 1" << true << true;
        QTest::newRow("dos") << "2" << true << false;
        QTest::newRow("vacio") << "" << true << false;
        QTest::newRow("cero sin validar") << "0" << false << true;
    }
    void abreSqliteYValidaAdministrador() {
        QFETCH(QString, administrador);
        QFETCH(bool, validaAdmin);
        QFETCH(bool, esAdmin);
        crearSqlite(mCarpeta->ruta("erp.db"),
                    {"UPDATE TA_USUARIOS SET Administrador = '" + administrador + "'"});
        gUsuarioSistema = QStringLiteral("demo");
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("sqlite");
        gDB().gDBName = gDB().gUsuario = gDB().gUserPassWord = QStringLiteral("erp.db");
        gDB().OpenServerADODB(false, 3, QString(), validaAdmin, true);
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateOpen));
        QCOMPARE(gDB().gEsAdmin, esAdmin);
    }

    void usuarioInexistenteNoEsAdministrador() {
        gUsuarioSistema = QStringLiteral("NADIE");
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("sqlite");
        gDB().gDBName = gDB().gUsuario = gDB().gUserPassWord = QStringLiteral("erp.db");
        gDB().OpenServerADODB(false, 3, QString(), true, true);
        QVERIFY(gDB().gOpenFlag);
        QVERIFY(!gDB().gEsAdmin);
        QCOMPARE(gDB().DatosTabla("ta_usuarios", "NADIE", "Administrador", "nombre"),
                 QVariant(QString()));
    }

    // A database file that is not there is a connection error, and is never created.
    void archivoInexistenteEsErrorDeConexion() {
        OperadorGuionado operador;
        operador.responder({Operador::No});
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("sqlite");
        gDB().gDBName = gDB().gUsuario = gDB().gUserPassWord = QStringLiteral("falta.db");
        gDB().OpenServerADODB(false, 3, QString(), true, true);
        QVERIFY(!gDB().gOpenFlag);
        QVERIFY(!QFile::exists(mCarpeta->ruta("falta.db")));
        QCOMPARE(operador.mensajes().size(), 1);
        const auto& m = operador.mensajes().first();
        QCOMPARE(m.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
        QCOMPARE(m.estilo, Operador::SiNo | int(Operador::Critico));
        QVERIFY(m.texto.startsWith(" Estado de Sql: 08001\rNumero de Error: -2147467259\r"
                                   "Descripcion: No se encuentra el archivo de base de datos: "));
        QVERIFY(m.texto.contains("\rCodigo Nativo: 14\r\r\nNombre de Proceso: "));
        QVERIFY(m.texto.contains("por ejemplo : sqlite\\BRIONET\r\n3. Verifique si el inicio "
                                 "de sesion para el usuario falta.db existe\r\n\r\n\r\n - Desea "
                                 "Intentarlo Nuevamente??? "));
    }

    // Yes in the connection-error box asks for the parameters and connects with them; the
    // database login becomes the typed database name.
    void siEnErrorDeConexionPideParametros() {
        OperadorGuionado operador;
        operador.responder({Operador::Si});
        DialogoGuionado dialogo;
        dialogo.mRespuestas = {{"erp.db", "cualquiera", "DEMO", "secreta", 2}};
        gUsuarioSistema = QStringLiteral("PEPE");
        gClaveSistema = QStringLiteral("clave");
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("sqlite");
        gDB().gDBName = QStringLiteral("falta.db");
        gDB().OpenServerADODB(false, 3, QString(), false, true);
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(dialogo.mRecibidos.size(), 1);
        QCOMPARE(dialogo.mRecibidos.first().baseDatos, QStringLiteral("falta.db"));
        QCOMPARE(dialogo.mRecibidos.first().usuario, QStringLiteral("PEPE"));
        QCOMPARE(dialogo.mRecibidos.first().plataforma, 0);
        QCOMPARE(gDB().gUsuario, QStringLiteral("erp.db"));
        QCOMPARE(gDB().gUserPassWord, QStringLiteral("erp.db"));
        QCOMPARE(gDB().gServidor, QStringLiteral("sqlite"));
        QCOMPARE(gUsuarioSistema, QStringLiteral("DEMO"));
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateOpen));
    }

    void plataformaDelDialogo_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("plataforma");
        QTest::addColumn<QString>("servidorFinal");
        QTest::addColumn<QString>("proveedor");
        QTest::newRow("sql server") << "TIENDA" << 0 << "TIENDA"
                                    << "SQLOLEDB";
        QTest::newRow("oracle agrega #") << "ORA" << 1 << "ORA#"
                                         << "OraOLEDB.Oracle.1";
        QTest::newRow("oracle con #") << "#ORA" << 1 << "#ORA"
                                      << "OraOLEDB.Oracle.1";
        QTest::newRow("sqlite") << "x" << 2 << "sqlite"
                                << "SQLOLEDB";
        QTest::newRow("postgresql") << "127.0.0.1:1" << 3 << "pg:127.0.0.1:1"
                                    << "SQLOLEDB";
        QTest::newRow("postgresql con prefijo") << "pg:h" << 3 << "pg:h"
                                                << "SQLOLEDB";
    }
    // Asking for parameters with a given connection text: the dialog's values replace it.
    void plataformaDelDialogo() {
        QFETCH(QString, servidor);
        QFETCH(int, plataforma);
        QFETCH(QString, servidorFinal);
        QFETCH(QString, proveedor);
        DialogoGuionado dialogo;
        dialogo.mRespuestas = {{"base", servidor, "U", "C", plataforma}};
        DB_Dll sesion;
        sesion.OpenServerADODB(true, 3, "PROVIDER=SQLOLEDB;Server=otro;", false, false);
        QCOMPARE(sesion.gServidor, servidorFinal);
        QCOMPARE(sesion.gProveedor, proveedor);
        QVERIFY(sesion.gConnString.contains(servidorFinal.contains('#') ? "Data Source=base;"
                                                                        : "Database =base;"));
    }

    void dialogoCanceladoNoConecta() {
        DialogoGuionado dialogo;
        DB_Dll sesion;
        sesion.gServidor = QStringLiteral("sqlite");
        sesion.gDBName = QStringLiteral("erp.db");
        sesion.OpenServerADODB(true, 3, QString(), false, true);
        QVERIFY(!sesion.gOpenFlag);
        QCOMPARE(sesion.gCnn.State(), int(Conexion::adStateClosed));
    }

    // Opening a session that is already open closes it once and opens again.
    void abrirDosVecesReabre() {
        abrirSqlite(gDB(), "erp.db");
        QVERIFY(gDB().gOpenFlag);
        gDB().OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateOpen));
    }

    void recordsetDeLectura() {
        abrirSqlite(gDB(), "erp.db");
        QString sentencia = "SELECT TOP 1 * FROM T with(nolock) WHERE NOMBRE = 'yerba  '";
        Recordset rs;
        const qint64 antes = gDB().SentenciasEnviadas();
        gDB().AbrirRecordset(sentencia, rs);
        QCOMPARE(gDB().SentenciasEnviadas(), antes + 1);
        QCOMPARE(rs.State(), int(Recordset::adStateOpen));
        QVERIFY(!rs.Bof());
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Campo("nombre").toString(), QStringLiteral("Yerba"));
        QCOMPARE(rs.Campo("Importe").toDouble(), 10.5);
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, rs.Campo("NOEXISTE"));
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, rs.MoveNext());
        // Reopening an open recordset closes it first, without a dialog.
        OperadorGuionado operador;
        sentencia = "SELECT * FROM T WHERE ID = 99";
        gDB().AbrirRecordset(sentencia, rs);
        QVERIFY(rs.Bof() && rs.Eof());
        QVERIFY(operador.mensajes().isEmpty());
        gDB().CierraRecordset(rs);
        QCOMPARE(rs.State(), int(Recordset::adStateClosed));
    }

    // The statement the caller passed holds the synonym form afterwards.
    void sentenciaQuedaTraducida() {
        abrirSqlite(gDB(), "erp.db");
        gDB().gEsAdmin = true;
        QString sentencia = "SELECT * FROM @Admin_T WHERE ID = 1";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QCOMPARE(sentencia, QStringLiteral("SELECT * FROM T WHERE ID = 1"));
        QCOMPARE(rs.Campo("ID").toInt(), 1);
    }

    // A failing open goes to the error treatment as "AbrirRecordset"; Retry repeats it.
    void errorAlAbrirVaAlTratamiento() {
        abrirSqlite(gDB(), "erp.db");
        gDB().gLogErr = mCarpeta->ruta("sesion.log");
        OperadorGuionado operador;
        operador.responder({Operador::Reintentar, Operador::Abortar});
        QString sentencia = "SELECT * FROM NOEXISTE";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QCOMPARE(rs.State(), int(Recordset::adStateClosed));
        QCOMPARE(operador.mensajes().size(), 2);
        QCOMPARE(operador.mensajes().first().titulo,
                 QStringLiteral("QSQLITE - AbrirRecordset Aviso al operador!!! - 5 "));
        QVERIFY(operador.mensajes().first().texto.startsWith(
            "Ha ocurrido el Siguiente Error (-2147217900) no such table: NOEXISTE"));
        QFile log(gDB().gLogErr);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lineas = log.readAll().split('\n');
        QCOMPARE(lineas.size(), 3);
        QVERIFY(lineas[0].endsWith(" Respondió : Reintentar\r"));
        QVERIFY(lineas[1].endsWith(" Respondió : Abortar\r"));
    }

    void recordsetActualizable() {
        abrirSqlite(gDB(), "erp.db");
        QString sentencia = "SELECT * FROM T WHERE ID = 3";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs, &gDB().gCnn, Recordset::adOpenDynamic,
                             Recordset::adLockOptimistic);
        QVERIFY(rs.Eof());
        rs.AddNew();
        rs.AsignarCampo("id", 3);
        rs.AsignarCampo("Nombre", "Té O'Hara");
        rs.AsignarCampo("importe", "2.25");
        rs.Update();
        gDB().CierraRecordset(rs);
        sentencia = "SELECT * FROM T WHERE ID = 2";
        gDB().AbrirRecordset(sentencia, rs, &gDB().gCnn, Recordset::adOpenDynamic,
                             Recordset::adLockOptimistic);
        rs.AsignarCampo("NOMBRE", "Azúcar 'común'");
        rs.Update();
        gDB().CierraRecordset(rs);
        const QString archivo = mCarpeta->ruta("erp.db");
        QCOMPARE(leerSqlite(archivo, "SELECT NOMBRE FROM T WHERE ID = 3").toString(),
                 QStringLiteral("Té O'Hara"));
        QCOMPARE(leerSqlite(archivo, "SELECT IMPORTE FROM T WHERE ID = 3").toDouble(), 2.25);
        QCOMPARE(leerSqlite(archivo, "SELECT NOMBRE FROM T WHERE ID = 2").toString(),
                 QStringLiteral("Azúcar 'común'"));
        QCOMPARE(leerSqlite(archivo, "SELECT COUNT(*) FROM T").toInt(), 3);
    }

    // A read-only recordset refuses edits; closing one with a pending edit cancels it.
    void edicionesIndebidas() {
        abrirSqlite(gDB(), "erp.db");
        QString sentencia = "SELECT * FROM T";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, rs.AddNew());
        gDB().AbrirRecordset(sentencia, rs, nullptr, Recordset::adOpenDynamic,
                             Recordset::adLockOptimistic);
        rs.AsignarCampo("NOMBRE", "cambiado");
        OperadorGuionado operador;
        gDB().CierraRecordset(rs);
        QCOMPARE(rs.State(), int(Recordset::adStateClosed));
        QVERIFY(operador.mensajes().isEmpty());
        QCOMPARE(
            leerSqlite(mCarpeta->ruta("erp.db"), "SELECT NOMBRE FROM T WHERE ID = 1").toString(),
            QStringLiteral("Yerba"));
    }

    void ejecutaConsulta_data() {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("enviada");
        QTest::addColumn<qint64>("afectadas");
        QTest::addColumn<int>("filasEnT");
        QTest::newRow("admin quitado") << "DELETE FROM @ADMIN_T WHERE ID = 1"
                                       << "DELETE FROM T WHERE ID = 1" << qint64(1) << 1;
        QTest::newRow("actualiza") << "UPDATE T SET IMPORTE = 0"
                                   << "UPDATE T SET IMPORTE = 0" << qint64(2) << 2;
        QTest::newRow("lote con transaccion")
            << "BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES (5, 'a', 1)\r\nGO\r\n"
               "INSERT INTO T VALUES (6, 'b', 1)\rCOMMIT TRANSACTION"
            << "BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES (5, 'a', 1)\r\nGO\r\n"
               "INSERT INTO T VALUES (6, 'b', 1)\rCOMMIT TRANSACTION"
            << qint64(2) << 4;
        QTest::newRow("palabras dentro de literales")
            << "UPDATE T SET NOMBRE = 'INSERT DELETE COMMIT' WHERE ID = 2"
            << "UPDATE T SET NOMBRE = 'INSERT DELETE COMMIT' WHERE ID = 2" << qint64(1) << 2;
        QTest::newRow("falla en silencio") << "DELETE FROM NOEXISTE"
                                           << "DELETE FROM NOEXISTE" << qint64(-1) << 2;
    }
    void ejecutaConsulta() {
        QFETCH(QString, sentencia);
        QFETCH(QString, enviada);
        QFETCH(qint64, afectadas);
        QFETCH(int, filasEnT);
        abrirSqlite(gDB(), "erp.db");
        OperadorGuionado operador;
        qint64 registros = -1;
        gDB().EjecutaConsultaSQL(sentencia, registros);
        QCOMPARE(sentencia, enviada);
        QCOMPARE(registros, afectadas);
        QCOMPARE(leerSqlite(mCarpeta->ruta("erp.db"), "SELECT COUNT(*) FROM T").toInt(), filasEnT);
        QVERIFY(operador.mensajes().isEmpty());
    }

    // The access record's batch: BEGIN and the insert in one call, then a separate COMMIT or
    // ROLLBACK decides.
    // Every exchange with the database counts once, on the connection and in the metrics,
    // whatever way it takes and whether it fails; what sends nothing counts nothing.
    void cadaEnvioSeCuentaUnaVez_data() {
        QTest::addColumn<EnvioPrueba>("envio");
        QTest::addColumn<int>("cuenta");
        using Envio = EnvioPrueba;
        QTest::newRow("sentencia") << Envio([](Conexion& c) { c.Execute("SELECT 1"); }) << 1;
        QTest::newRow("lote") << Envio([](Conexion& c) {
            c.Execute(
                "UPDATE T SET IMPORTE = 1 WHERE ID = 1\rUPDATE T SET IMPORTE = 2 WHERE ID = 2");
        }) << 2;
        QTest::newRow("fallida") << Envio([](Conexion& c) {
            QVERIFY_THROWS_EXCEPTION(ErrorVerificador, c.Execute("SELECT * FROM NO_EXISTE"));
        }) << 1;
        QTest::newRow("con valores") << Envio([](Conexion& c) {
            const auto filas = c.ConsultarConValores(
                "SELECT NOMBRE FROM T WHERE NOMBRE = " + Conexion::LiteralValor(), {"Yerba"});
            QVERIFY(filas->next());
        }) << 1;
        QTest::newRow("preparada")
            << Envio([](Conexion& c) { c.EjecutarPreparada("SELECT ?", {1}); }) << 1;
        QTest::newRow("transaccion") << Envio([](Conexion& c) {
            c.BeginTrans();
            c.BeginTrans();
            c.CommitTrans();
        }) << 2;
        QTest::newRow("fin sin transaccion") << Envio([](Conexion& c) { c.RollbackTrans(); }) << 0;
        QTest::newRow("tablas") << Envio([](Conexion& c) { c.Tablas(); }) << 1;
    }
    void cadaEnvioSeCuentaUnaVez() {
        QFETCH(EnvioPrueba, envio);
        QFETCH(int, cuenta);
        abrirSqlite(gDB(), "erp.db");
        const auto enMetricas = [] {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("\\nverificador_sentencias_total (\\d+)"))
                    .match(QString::fromUtf8(MetricasKiosco::global().exposicion()));
            return m.hasMatch() ? m.captured(1).toLongLong() : -1;
        };
        const qint64 antes = gDB().gCnn.SentenciasEnviadas();
        const qint64 metricasAntes = enMetricas();
        QVERIFY(metricasAntes >= 0);
        envio(gDB().gCnn);
        QCOMPARE(gDB().gCnn.SentenciasEnviadas() - antes, qint64(cuenta));
        QCOMPARE(enMetricas() - metricasAntes, qint64(cuenta));
    }

    void transaccionEntreLlamadas_data() {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int>("filas");
        QTest::newRow("commit") << "COMMIT TRANSACTION" << 3;
        QTest::newRow("rollback") << "ROLLBACK TRANSACTION" << 2;
    }
    void transaccionEntreLlamadas() {
        QFETCH(QString, fin);
        QFETCH(int, filas);
        abrirSqlite(gDB(), "erp.db");
        QString lote = "BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES (7, 'c', 1)\r";
        qint64 registros = 0;
        gDB().EjecutaConsultaSQL(lote, registros);
        QCOMPARE(registros, qint64(1));
        gDB().EjecutaConsultaSQL(fin, registros);
        QCOMPARE(leerSqlite(mCarpeta->ruta("erp.db"), "SELECT COUNT(*) FROM T").toInt(), filas);
    }

    // Rows returned to a given recordset; without one they are discarded.
    void ejecutaConsultaConFilas() {
        abrirSqlite(gDB(), "erp.db");
        QString sentencia = "SELECT NOMBRE FROM T ORDER BY ID";
        qint64 registros = 0;
        Recordset rs;
        gDB().EjecutaConsultaSQL(sentencia, registros, &rs);
        QCOMPARE(rs.Campo("NOMBRE").toString(), QStringLiteral("Yerba"));
        rs.MoveNext();
        QCOMPARE(rs.Campo("NOMBRE").toString(), QStringLiteral("Azucar"));
        gDB().EjecutaConsultaSQL(sentencia, registros);
    }

    // With the session closed nothing is sent: the recordset open raises 3709, which without
    // a previous failure of the connection goes to the error treatment.
    void sesionCerradaNoEnvia() {
        abrirSqlite(gDB(), "erp.db");
        gDB().gCnn.Close();
        gDB().gLogErr = mCarpeta->ruta("sesion.log");
        OperadorGuionado operador;
        operador.responder({Operador::Abortar});
        const qint64 antes = gDB().SentenciasEnviadas();
        QString sentencia = "SELECT * FROM T";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QCOMPARE(gDB().SentenciasEnviadas(), antes);
        QCOMPARE(operador.mensajes().size(), 1);
        QVERIFY(
            operador.mensajes().first().texto.startsWith("Ha ocurrido el Siguiente Error (3709) "));
    }

    // A database file that becomes unreadable is an ordinary error, never a lost connection:
    // no reconnect, no lost-connection question, the error treatment instead.
    void archivoIlegibleNoEsConexionPerdida() {
        abrirSqlite(gDB(), "erp.db");
        gDB().gLogErr = mCarpeta->ruta("sesion.log");
        QFile archivo(mCarpeta->ruta("erp.db"));
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        archivo.write(QByteArray(8192, 'x'));
        archivo.close();
        OperadorGuionado operador;
        operador.responder({Operador::Abortar});
        QString sentencia = "SELECT * FROM T";
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs);
        QCOMPARE(operador.mensajes().size(), 1);
        QVERIFY(operador.mensajes().first().titulo.endsWith(
            "AbrirRecordset Aviso al operador!!! - 5 "));
        QCOMPARE(gDB().gCnn.Errors.size(), 1);
        QVERIFY(gDB().gCnn.Errors.first().NativeError != ErroresAdo::kNativoRed);
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateOpen));
        QVERIFY(gDB().gOpenFlag);
    }

    void existeTablaDB_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<bool>("existe");
        QTest::newRow("minusculas") << "ta_usuarios" << true;
        QTest::newRow("blancos") << " TA_USUARIOS " << true;
        QTest::newRow("no existe") << "TA_NADA" << false;
    }
    void existeTablaDB() {
        QFETCH(QString, tabla);
        QFETCH(bool, existe);
        abrirSqlite(gDB(), "erp.db");
        QCOMPARE(gDB().ExisteTablaDB(tabla), existe);
    }
};

PRUEBA_SIN_VENTANAS(TstSesion)
#include "tst_sesion.moc"
