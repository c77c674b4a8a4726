// The SQL Server path end to end: the session through Qt's ODBC driver, unixODBC and the
// FreeTDS driver, against a TDS stand-in on loopback that records what reaches it.

#include "EntornoInicio.h"

#include "db/MapaErrores.h"
#include "startup/LineaComando.h"
#include "support/NavegadorPrueba.h"
#include "support/OperadorGuionado.h"
#include "support/SalidaObservada.h"
#include "support/ServidorTdsPrueba.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>

namespace {

QString lineaComandos(const QString& servidor) {
    return QStringLiteral("@Server=%1; @DbName=ERP; @Usuario=ADMIN; @Password=x;").arg(servidor);
}

struct Corrida {
    int estado = -1;
    QByteArray salida;
    QByteArray error;
};

// Runs `verificador --consultar` with `argumentos`, the test's program folder and FreeTDS
// configuration.
Corrida consultar(const QStringList& argumentos) {
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    proceso.setProcessEnvironment(entorno);
    proceso.start(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                  QStringList{QStringLiteral("--consultar")} + argumentos);
    Corrida corrida;
    if (!proceso.waitForFinished(120000))
        return corrida;
    corrida.estado = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    corrida.salida = proceso.readAllStandardOutput();
    corrida.error = proceso.readAllStandardError();
    return corrida;
}

} // namespace

class TstSqlServerTds : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> mCarpeta;
    QByteArray mCarpetaAnterior;

private slots:
    void initTestCase() {
        mCarpeta = std::make_unique<QTemporaryDir>();
        // FreeTDS reads only this file: nothing of the machine's configuration enters.
        QFile conf(mCarpeta->filePath("freetds.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[global]\n");
        conf.close();
        qputenv("FREETDSCONF", conf.fileName().toUtf8());
        qputenv("VERIFICADOR_CARPETA", mCarpeta->path().toUtf8());
        QCoreApplication::setApplicationName(QStringLiteral("verificador"));
    }
    void cleanup() { cerrarSesiones(); }

    // A refused login is one login: its SQLSTATE and native code come from that attempt.
    void loginRechazadoUnaVez() {
        ServidorTdsPrueba servidor;
        QVERIFY(servidor.escuchar());
        servidor.setRechazarLogins(true);
        QString error;
        QVERIFY(!ConectarSinVentanas(
            lineaComandos(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto())), error));
        QCOMPARE(servidor.logins().size(), 1);
        // The kiosk names itself and its workstation.
        QCOMPARE(servidor.logins().first().aplicacion, QStringLiteral("verificador"));
        QCOMPARE(servidor.logins().first().estacion, QSysInfo::machineHostName());
        QCOMPARE(gDB().gCnn.Errors.size(), 1);
        const ErrorConexion& e = gDB().gCnn.Errors.first();
        QCOMPARE(e.SQLState, QStringLiteral("28000"));
        QCOMPARE(e.NativeError, 18456L);
        QCOMPARE(e.Number, ErroresAdo::kAutenticacion);
        QVERIFY2(e.Description.contains("Login failed for user 'ERP'."), qPrintable(e.Description));
        QVERIFY(error.contains("Login failed for user 'ERP'."));
    }

    // A check without a screen says why it could not connect, with the SQLSTATE and native
    // code, also as JSON.
    void consultaSinConexion_data() {
        QTest::addColumn<QString>("servidor"); // "<puerto>": the stand-in's
        QTest::addColumn<QString>("sqlstate");
        QTest::addColumn<int>("nativo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("login rechazado") << "127.0.0.1,<puerto>"
                                         << "28000" << 18456 << "Login failed for user 'ERP'.";
        QTest::newRow("nombre que no se resuelve")
            << "no-existe.invalid:1433"
            << "08001" << 0
            << "No se encuentra el servidor no-existe.invalid: el nombre no se resuelve";
    }
    void consultaSinConexion() {
        QFETCH(QString, servidor);
        QFETCH(QString, sqlstate);
        QFETCH(int, nativo);
        QFETCH(QString, mensaje);
        ServidorTdsPrueba tds;
        QVERIFY(tds.escuchar());
        tds.setRechazarLogins(true);
        servidor.replace("<puerto>", QString::number(tds.puerto()));
        const Corrida corrida = consultar(
            {QStringLiteral("7790001000012"), QStringLiteral("--json"), lineaComandos(servidor)});
        QCOMPARE(corrida.estado, 2);
        const QJsonObject error =
            QJsonDocument::fromJson(corrida.salida).object().value("error").toObject();
        QCOMPARE(error.value("sqlstate").toString(), sqlstate);
        QCOMPARE(error.value("codigo_nativo").toInt(-1), nativo);
        QVERIFY2(error.value("mensaje").toString().contains(mensaje), corrida.salida.constData());
        QVERIFY2(
            QString::fromUtf8(corrida.error)
                .contains(
                    QStringLiteral("Estado SQL: %1, código nativo: %2").arg(sqlstate).arg(nativo)),
            corrida.error.constData());
        QCOMPARE(tds.logins().size(), sqlstate == "28000" ? 1 : 0);
    }

    // The kiosk's start-up: the connection-error box says 28000 / 18456; "Si" opens the
    // connection dialog and tries once more (one more login, to the same port), "No" ends.
    void cajaDelQuiosco() {
        ServidorTdsPrueba servidor;
        QVERIFY(servidor.escuchar());
        servidor.setRechazarLogins(true);
        OperadorGuionado operador;
        operador.responder({Operador::Si, Operador::No});
        DialogoGuionado dialogo;
        dialogo.responder({true, QStringLiteral("ADMIN"), QStringLiteral("x"), {}, {}});
        CartelObservado cartel;
        SalidaObservada salida;
        const QString texto = QStringLiteral("127.0.0.1:%1").arg(servidor.puerto());
        FijarLineaComando(lineaComandos(texto));
        std::optional<int> fin;
        try {
            QString ConnString;
            IniciarSistema(ConnString, 3);
        } catch (const ProgramaTerminado& terminado) {
            fin = terminado.codigo;
        }
        QCOMPARE(fin, std::optional<int>(kSalidaInicioFallido));
        QCOMPARE(operador.mensajes().size(), 2);
        for (const auto& mensaje : operador.mensajes()) {
            QCOMPARE(mensaje.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
            QVERIFY2(mensaje.texto.startsWith(" Estado de Sql: 28000\r"),
                     qPrintable(mensaje.texto));
            QVERIFY(mensaje.texto.contains("\rCodigo Nativo: 18456\r"));
            // The server name as the user gave it, without the port.
            QVERIFY(mensaje.texto.contains("ejemplo : 127.0.0.1\\BRIONET"));
        }
        QCOMPARE(dialogo.mostrados().size(), 1);
        QCOMPARE(dialogo.mostrados().first().servidor, QStringLiteral("127.0.0.1"));
        const auto logins = servidor.logins();
        QCOMPARE(logins.size(), 2);
        for (const auto& login : logins)
            QCOMPARE(login.puerto, servidor.puerto());
    }
};

QTEST_GUILESS_MAIN(TstSqlServerTds)
#include "tst_sql_server_tds.moc"
