// The ODBC client of SQL Server and Oracle: through the SQLite ODBC driver (the client, its
// diagnostics and the error mapping on a real driver) and a refused FreeTDS connection.

#include "BasePrueba.h"
#include "core/db/MapaErrores.h"
#include "core/settings/Configuracion.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QFile>
#include <QSysInfo>
#include <QTcpServer>

using namespace prueba;

namespace {

void escribirIni(const QString& ruta, const QString& contenido) {
    QFile ini(ruta);
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(contenido.toUtf8());
}

// How the program names itself to SQL Server, after the login's keys.
const QString kNombra = "APP=verificador;WSID=" + QSysInfo::machineHostName() + ";";

// A port on 127.0.0.1 where nothing listens.
quint16 puertoCerrado() {
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    const quint16 puerto = servidor.serverPort();
    servidor.close();
    return puerto;
}

} // namespace

class TstSesionOdbc : public QObject {
    Q_OBJECT

    CarpetaProgramaTemporal* mCarpeta = nullptr;

    // The SQL Server path of the session with the SQLite ODBC driver in FreeTDS's place.
    void abrirPorOdbc() {
        escribirIni(mCarpeta->ruta("cn000pr.ini"), "[Verificador]\nDriverSqlServer=SQLite3\n");
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("127.0.0.1");
        gDB().gDBName = gDB().gUsuario = gDB().gUserPassWord = mCarpeta->ruta("erp.db");
        gDB().OpenServerADODB(false, 3, QString(), false, false);
    }

private slots:
    void init() {
        mCarpeta = new CarpetaProgramaTemporal;
        crearSqlite(mCarpeta->ruta("erp.db"),
                    esquemaBasico() +
                        QStringList{"INSERT INTO TA_CONFIGURACION VALUES ('CLAVE1', 'DATOS', "
                                    "'valor uno', '', 0)",
                                    "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE TEXT)"});
        gTablaConfiguracion.clear();
    }
    void cleanup() {
        reiniciar(gDB());
        delete mCarpeta;
    }

    void conectaYLeeConfiguracion() {
        abrirPorOdbc();
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(gDB().gCnn.baseDatos().driverName(), QStringLiteral("QODBC"));
        // The driver reports SQLite, so the statements get SQLite's dialect.
        QCOMPARE(gDB().gCnn.dialecto(), Dialecto::SQLite);
        OperadorGuionado operador;
        QCOMPARE(Cfg(" clave1 "), QStringLiteral("valor uno"));
        QCOMPARE(Cfg("NO_ESTA"), QStringLiteral(" "));
        GrabaCfg("Nueva'Clave", " con apóstrofe ' ");
        GrabaCfg("clave1", 42);
        QCOMPARE(Cfg("NUEVA'CLAVE"), QStringLiteral("con apóstrofe '"));
        QCOMPARE(Cfg("CLAVE1"), QStringLiteral("42"));
        QVERIFY(operador.mensajes().isEmpty());
        QCOMPARE(
            leerSqlite(mCarpeta->ruta("erp.db"), "SELECT COUNT(*) FROM TA_CONFIGURACION").toInt(),
            2);
    }

    // A refused statement fills the error collection from the driver's diagnostic record.
    void diagnosticoDeSentencia_data() {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<long>("nativo");
        QTest::newRow("tabla") << "SELECT * FROM NADA"
                               << "no such table: NADA" << 1L;
        QTest::newRow("clave repetida")
            << "INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('A'); INSERT INTO TA_USUARIOS (NOMBRE) "
               "VALUES ('a')"
            << "UNIQUE constraint failed" << 19L;
    }
    void diagnosticoDeSentencia() {
        QFETCH(QString, sentencia);
        QFETCH(QString, descripcion);
        QFETCH(long, nativo);
        abrirPorOdbc();
        QVERIFY(gDB().gOpenFlag);
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, gDB().gCnn.Execute(sentencia));
        QCOMPARE(gDB().gCnn.Errors.size(), 1);
        const ErrorConexion e = gDB().gCnn.Errors.first();
        QCOMPARE(e.Number, ErroresAdo::kErrorEnSentencia);
        // The driver's own record: SQLite's ODBC driver gives the ODBC 2 state and its code.
        QCOMPARE(e.SQLState, QStringLiteral("S1000"));
        QCOMPARE(e.NativeError, nativo);
        QVERIFY2(e.Description.contains(descripcion), qPrintable(e.Description));
        QCOMPARE(e.Source, QStringLiteral("QODBC"));
        // Not a lost connection: the connection stays open.
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateOpen));
    }

    void textoOdbc_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("odbc");
        QTest::newRow("instancia")
            << ""
            << "TIENDA\\SQL2019"
            << "ERP"
            << "DRIVER={FreeTDS};Server=TIENDA\\SQL2019;Database=ERP;UID=ERP;"
               "PWD=ERP;TDS_Version=7.4;" +
                   kNombra;
        QTest::newRow("puerto")
            << "VersionTDS=7.2\n"
            << "10.0.0.5:1500"
            << "ERP"
            << "DRIVER={FreeTDS};Server=10.0.0.5;Port=1500;Database=ERP;UID=ERP;"
               "PWD=ERP;TDS_Version=7.2;" +
                   kNombra;
        QTest::newRow("puerto con coma") << ""
                                         << "srv,1433"
                                         << "ERP"
                                         << "DRIVER={FreeTDS};Server=srv;Port=1433;Database=ERP;"
                                            "UID=ERP;PWD=ERP;TDS_Version=7.4;" +
                                                kNombra;
        QTest::newRow("login asegurado")
            << "UsuarioBase=kiosco\nClaveBase=\"a;b}c\"\n"
            << "srv"
            << "ERP"
            << "DRIVER={FreeTDS};Server=srv;Port=1433;Database=ERP;UID=kiosco;PWD={a;b}}c};"
               "TDS_Version=7.4;" +
                   kNombra;
        QTest::newRow("login propio no se toca")
            << "UsuarioBase=kiosco\n"
            << "srv"
            << "otra"
            << "DRIVER={FreeTDS};Server=srv;Port=1433;Database=ERP;UID=ERP;PWD=otra;"
               "TDS_Version=7.4;" +
                   kNombra;
        QTest::newRow("oracle") << "DriverOracle=Oracle 19 ODBC driver\n"
                                << "ORA#"
                                << "ERP"
                                << "DRIVER={Oracle 19 ODBC driver};DBQ=ERP;UID=ERP;PWD=ERP;";
    }
    // The ODBC text each connection text of the session opens with.
    void textoOdbc() {
        QFETCH(QString, ini);
        QFETCH(QString, servidor);
        QFETCH(QString, clave);
        QFETCH(QString, odbc);
        escribirIni(mCarpeta->ruta("cn000pr.ini"), "[Verificador]\n" + ini);
        const QString texto =
            servidor.contains('#')
                ? "Provider=OraOLEDB.Oracle.1;Data Source=ERP;User Id=ERP;Password=" + clave + ";"
                : "PROVIDER=SQLOLEDB;Server=" + servidor + ";Database =ERP;UId=ERP;Pwd=" + clave +
                      ";";
        QCOMPARE(Conexion::TextoOdbc(texto), odbc);
        QCOMPARE(Conexion::TextoOdbc("PROVIDER=SQLOLEDB;Server=sqlite;Database =erp.db;"),
                 QString());
    }

    // FreeTDS with nothing listening: the connection-error box with the driver's record, and
    // no password in it.
    void freeTdsRechazada() {
        escribirIni(mCarpeta->ruta("cn000pr.ini"), "[Verificador]\nVersionTDS=7.4\n");
        OperadorGuionado operador;
        operador.responder({Operador::No});
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("127.0.0.1:%1").arg(puertoCerrado());
        gDB().gDBName = QStringLiteral("ERP");
        gDB().gUsuario = QStringLiteral("ERP");
        gDB().gUserPassWord = QStringLiteral("ClaveMuySecreta");
        gDB().OpenServerADODB(false, 3, QString(), true, true);
        QVERIFY(!gDB().gOpenFlag);
        QCOMPARE(gDB().gConnString, "PROVIDER=SQLOLEDB;Server=" + gDB().gServidor +
                                        ";Database =ERP;UId=ERP;Pwd=ClaveMuySecreta;");
        QCOMPARE(operador.mensajes().size(), 1);
        const auto& m = operador.mensajes().first();
        QCOMPARE(m.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
        QVERIFY2(m.texto.startsWith(" Estado de Sql: 08S01\rNumero de Error: -2147467259\r"
                                    "Descripcion: "),
                 qPrintable(m.texto));
        QVERIFY(m.texto.contains("Adaptive Server is unavailable or does not exist"));
        QVERIFY(m.texto.contains("\rCodigo Nativo: 20009\r\r\n"));
        QVERIFY(!m.texto.contains("ClaveMuySecreta"));
        QCOMPARE(gDB().gCnn.Errors.first().NativeError, 20009L);
    }

    // Oracle without a configured driver fails through the ordinary connection-error path.
    void oracleSinControlador() {
        OperadorGuionado operador;
        operador.responder({Operador::No});
        reiniciar(gDB());
        gDB().gServidor = QStringLiteral("ORA#");
        gDB().gDBName = gDB().gUsuario = gDB().gUserPassWord = QStringLiteral("ERP");
        gDB().OpenServerADODB(false, 3, QString(), true, true);
        QVERIFY(!gDB().gOpenFlag);
        QCOMPARE(operador.mensajes().size(), 1);
        QVERIFY(operador.mensajes().first().texto.startsWith(
            " Estado de Sql: IM002\rNumero de Error: -2147467259\rDescripcion: No hay un "
            "controlador ODBC de Oracle configurado"));
    }
};

PRUEBA_SIN_VENTANAS(TstSesionOdbc)
#include "tst_sesion_odbc.moc"
