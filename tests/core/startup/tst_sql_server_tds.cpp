// The SQL Server path end to end: the session through Qt's ODBC driver, unixODBC and the
// FreeTDS driver, against a TDS stand-in on loopback that records what reaches it.

#include "EntornoInicio.h"

#include "core/common/Comun.h"
#include "core/db/MapaErrores.h"
#include "core/db/NavegadorSqlServer.h"
#include "core/startup/LineaComando.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/NavegadorPrueba.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/SalidaObservada.h"
#include "support/core/ServidorTdsPrueba.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

QString lineaComandos(const QString& servidor) {
    return QStringLiteral("@Server=%1; @DbName=ERP; @Usuario=ADMIN; @Password=x;").arg(servidor);
}

// Runs `verificador --consultar` with `argumentos`, the test's program folder and FreeTDS
// configuration.
Corrida consultar(const QStringList& argumentos) {
    OpcionesCorrida opciones;
    opciones.entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return CorrerPrograma(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                          QStringList{QStringLiteral("--consultar")} + argumentos, opciones);
}

// The logins of `servidor` for the database `base` (the statistics session has its own).
QList<ServidorTdsPrueba::Login> loginsDe(const ServidorTdsPrueba& servidor,
                                         const QString& base = QStringLiteral("ERP")) {
    QList<ServidorTdsPrueba::Login> resultado;
    for (const auto& login : servidor.logins())
        if (login.baseDatos == base)
            resultado << login;
    return resultado;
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

    // Every form of server text reaches the server on its port, once per attempt, with the
    // login, database and names of the connection; the session keeps the name the user gave.
    void formasDeServidor_data() {
        QTest::addColumn<QString>("texto");     // "<puerto>": the stand-in's
        QTest::addColumn<QString>("direccion"); // where the stand-in listens
        QTest::addColumn<int>("puertoFijo");    // 0: a free one
        QTest::addColumn<bool>("preguntaNavegador");
        QTest::newRow("host:puerto") << "127.0.0.1:<puerto>"
                                     << "127.0.0.1" << 0 << false;
        QTest::newRow("host,puerto") << "127.0.0.1,<puerto>"
                                     << "127.0.0.1" << 0 << false;
        QTest::newRow("prefijo/host:puerto") << "tcp/127.0.0.1:<puerto>"
                                             << "127.0.0.1" << 0 << false;
        QTest::newRow("host (1433)") << "127.0.0.1"
                                     << "127.0.0.1" << 1433 << false;
        QTest::newRow("host\\instancia") << "127.0.0.1\\VENTAS"
                                         << "127.0.0.1" << 0 << true;
        QTest::newRow("instancia con puerto") << "127.0.0.1\\VENTAS,<puerto>"
                                              << "127.0.0.1" << 0 << false;
        QTest::newRow("[ipv6]:puerto") << "[::1]:<puerto>"
                                       << "::1" << 0 << false;
    }
    void formasDeServidor() {
        QFETCH(QString, texto);
        QFETCH(QString, direccion);
        QFETCH(int, puertoFijo);
        QFETCH(bool, preguntaNavegador);
        ServidorTdsPrueba tds;
        QVERIFY2(tds.escuchar(QHostAddress(direccion), quint16(puertoFijo)),
                 "the stand-in cannot listen there");
        tds.setRechazarLogins(true);
        // The SQL Browser of 127.0.0.1 gives the stand-in's port for any instance.
        NavegadorPrueba navegador(tds.puerto());
        QVERIFY2(navegador.escuchar(QHostAddress::LocalHost, NavegadorSqlServer::kPuertoNavegador),
                 "UDP 1434 is taken");
        texto.replace("<puerto>", QString::number(tds.puerto()));
        QString error;
        QVERIFY(!ConectarSinVentanas(lineaComandos(texto), error));
        QCOMPARE(gDB().gServidor, NombreServidor(texto));
        const auto logins = tds.logins();
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().puerto, tds.puerto());
        QCOMPARE(logins.first().usuario, QStringLiteral("ERP"));
        QCOMPARE(logins.first().clave, QStringLiteral("ERP"));
        QCOMPARE(logins.first().baseDatos, QStringLiteral("ERP"));
        QCOMPARE(logins.first().aplicacion, QStringLiteral("verificador"));
        QCOMPARE(logins.first().estacion, QSysInfo::machineHostName());
        QCOMPARE(navegador.preguntas().size(), preguntaNavegador ? 1 : 0);
        if (preguntaNavegador)
            QCOMPARE(navegador.preguntas().first(), QByteArray("\x04VENTAS", 7) + '\0');
    }

    // An accepted login is one login too (the statistics session makes its own).
    void loginAceptadoUnaVez() {
        ServidorTdsPrueba tds;
        QVERIFY(tds.escuchar());
        QString error;
        QVERIFY2(ConectarSinVentanas(
                     lineaComandos(QStringLiteral("127.0.0.1:%1").arg(tds.puerto())), error),
                 qPrintable(error));
        QCOMPARE(loginsDe(tds).size(), 1);
        QCOMPARE(loginsDe(tds, QStringLiteral("TL_ESTADISTICAS")).size(), 1);
    }

    // Values come back through FreeTDS's decoding unchanged.
    void tiposDeDatos() {
        ServidorTdsPrueba tds;
        QVERIFY(tds.escuchar());
        using T = ServidorTdsPrueba::Tipo;
        const QDateTime fecha(QDate(2024, 3, 5), QTime(9, 30, 15, 330));
        tds.responder(
            "FROM T_TIPOS",
            {{{"N"}, {"I", T::Int}, {"D", T::Decimal, 4}, {"M", T::Money}, {"F", T::DateTime}},
             {{"Café con leche ñandú", 42, "-1234.5600", 99.95, fecha}}});
        QString error;
        QVERIFY2(ConectarSinVentanas(
                     lineaComandos(QStringLiteral("127.0.0.1:%1").arg(tds.puerto())), error),
                 qPrintable(error));
        const auto comprobar = [&](const QSqlQuery& q) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("Café con leche ñandú"));
            QCOMPARE(q.value(1).toInt(), 42);
            QCOMPARE(q.value(2).toDouble(), -1234.56);
            QCOMPARE(q.value(3).toDouble(), 99.95);
            QCOMPARE(q.value(4).toDateTime(), fecha);
        };
        {
            QSqlQuery q = gDB().gCnn.Execute("SELECT * FROM T_TIPOS");
            QVERIFY(q.next());
            comprobar(q);
        }
        const auto enlazada = gDB().gCnn.ConsultarConValores(
            "SELECT * FROM T_TIPOS WHERE N = " + Conexion::LiteralValor(), {QStringLiteral("ñ")});
        QVERIFY(enlazada->next());
        comprobar(*enlazada);
        enlazada->finish();
        QCOMPARE(tds.valores().last(), QStringList{QStringLiteral("ñ")});
    }

    // A connection the server drops in the middle of a statement goes the lost-connection way:
    // the session reconnects (one new login) and sends the statement again, asking nothing.
    void conexionCortada() {
        ServidorTdsPrueba tds;
        QVERIFY(tds.escuchar());
        QString error;
        QVERIFY2(ConectarSinVentanas(
                     lineaComandos(QStringLiteral("127.0.0.1:%1").arg(tds.puerto())), error),
                 qPrintable(error));
        OperadorGuionado operador;
        tds.cortarCon(QStringLiteral("UPDATE T SET"));
        QString sentencia = QStringLiteral("UPDATE T SET NOMBRE = 'Otra' WHERE ID = 1");
        qint64 filas = 0;
        gDB().EjecutaConsultaSQL(sentencia, filas);
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
        QCOMPARE(loginsDe(tds).size(), 2);
        QCOMPARE(
            tds.sentencias().count(QStringLiteral("UPDATE T SET NOMBRE = 'Otra' WHERE ID = 1")), 2);
        QVERIFY(gDB().gCnn.State() == Conexion::adStateOpen);
    }

    // `verificador --consultar CODE --json` on SQL Server: the lookup's statements reach the
    // server as the kiosk writes them, the article's values come back unchanged.
    void consultaResuelveArticulo() {
        ServidorTdsPrueba tds;
        QVERIFY(tds.escuchar());
        using T = ServidorTdsPrueba::Tipo;
        const QList<QPair<QString, QString>> ajustes{{"Gour_ListaPR", "1"},
                                                     {"ClaseDePrecioDefault", "1"},
                                                     {"CLASEPRECIOOFERTA", "4"},
                                                     {"Verificador_Simbolo", "$ "}};
        for (const auto& [clave, valor] : ajustes)
            tds.responder("FROM ta_configuracion", {{{"VALOR"}, {"valoraux"}}, {{valor, ""}}},
                          clave);
        ServidorTdsPrueba::Resultado articulo;
        QVariantList fila;
        for (const QString& c :
             QStringLiteral("IdArticulo Descripcion Presentacion CodigoBarra "
                            "CodigoBarra1 CodigoBarra2 CodigoBarra3 CodigoBarra4 "
                            "IdUnidad UDBASE RutaImagen")
                 .split(u' ')) {
            articulo.columnas << ServidorTdsPrueba::Columna{c};
            fila << (c == "IdArticulo"                     ? QVariant("A001")
                     : c == "Descripcion"                  ? QVariant("Café con leche ñandú")
                     : c == "CodigoBarra"                  ? QVariant("7790001000012")
                     : c.startsWith("Id") || c == "UDBASE" ? QVariant("UN")
                                                           : QVariant());
        }
        articulo.columnas << ServidorTdsPrueba::Columna{"PrecioVenta", T::Decimal, 4}
                          << ServidorTdsPrueba::Columna{"PrecioOferta", T::Money};
        fila << "1234.5600" << 0;
        articulo.filas << fila;
        tds.responder("V_MA_ARTICULOS", articulo);
        const Corrida corrida =
            consultar({QStringLiteral("7790001000012"), QStringLiteral("--json"),
                       lineaComandos(QStringLiteral("127.0.0.1:%1").arg(tds.puerto()))
                           .replace("ADMIN", "ERP")});
        QCOMPARE(corrida.estado, 0);
        const QJsonObject salida = QJsonDocument::fromJson(corrida.salida.toUtf8()).object();
        QCOMPARE(salida.value("encontrado").toBool(), true);
        QCOMPARE(salida.value("idarticulo").toString(), QStringLiteral("A001"));
        QCOMPARE(salida.value("descripcion").toString(), QStringLiteral("Café con leche ñandú"));
        QVERIFY2(salida.value("precio").toString().contains(QRegularExpression("1.234.56$")),
                 qPrintable(corrida.salida));
        const QStringList sentencias = tds.sentencias();
        // A setting is read by its key bound, whatever its letter case.
        bool listaLeida = false;
        for (qsizetype i = 0; i < sentencias.size(); ++i)
            listaLeida =
                listaLeida ||
                (sentencias.at(i).startsWith("SELECT VALOR, valoraux FROM ta_configuracion "
                                             "with(nolock)  WHERE UPPER(CLAVE) = UPPER(") &&
                 tds.valores().at(i) == QStringList{"Gour_ListaPR"});
        QVERIFY2(listaLeida, qPrintable(sentencias.join(u'\n')));
        const qsizetype porId = sentencias.indexOf(
            "SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE idarticulo =  @P1");
        QVERIFY(porId >= 0);
        QCOMPARE(tds.valores().at(porId), QStringList{"7790001000012"});
        const qsizetype precio = sentencias.indexOf(QRegularExpression(
            "^SELECT  b.Precio4 as PrecioOferta, b.Precio1 as PrecioVenta, .* FROM V_MA_ARTICULOS "
            "a inner join v_ma_precios b on a.idarticulo = b.idarticulo and b.idlista = '1'  "
            "where  a.idarticulo = @P1 order by a.idarticulo $"));
        QVERIFY2(precio > porId, qPrintable(sentencias.join('\n')));
        QCOMPARE(tds.valores().at(precio), QStringList{"A001"});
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
            QJsonDocument::fromJson(corrida.salida.toUtf8()).object().value("error").toObject();
        QCOMPARE(error.value("sqlstate").toString(), sqlstate);
        QCOMPARE(error.value("codigo_nativo").toInt(-1), nativo);
        QVERIFY2(error.value("mensaje").toString().contains(mensaje), qPrintable(corrida.salida));
        QVERIFY2(corrida.errores.contains(
                     QStringLiteral("Estado SQL: %1, código nativo: %2").arg(sqlstate).arg(nativo)),
                 qPrintable(corrida.errores));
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

PRUEBA_SIN_VENTANAS(TstSqlServerTds)
#include "tst_sql_server_tds.moc"
