#include "core/startup/GlobalesInicio.h"
#include "core/startup/LineaComando.h"
#include "core/startup/TextoAccesoDirecto.h"
#include "support/core/Prueba.h"

#include <QtTest>

class TstLineaComando : public QObject {
    Q_OBJECT

private slots:
    void valorParametro_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("presente");
        QTest::newRow("simple") << "@DbName=demo;"
                                << "@DbName"
                                << "demo" << true;
        QTest::newRow("marca en mayusculas") << "@DBNAME=demo;"
                                             << "@DbName"
                                             << "demo" << true;
        QTest::newRow("marca en minusculas") << "@dbname=demo;"
                                             << "@DbName"
                                             << "demo" << true;
        QTest::newRow("ausente") << "@Server=srv;"
                                 << "@DbName"
                                 << "" << false;
        QTest::newRow("blancos alrededor") << "@DbName =  demo  ;"
                                           << "@DbName"
                                           << "demo" << true;
        QTest::newRow("sin igual") << "@DbName demo;"
                                   << "@DbName"
                                   << "demo" << true;
        QTest::newRow("igual dentro del valor") << "@Password=a=b;"
                                                << "@Password"
                                                << "a=b" << true;
        QTest::newRow("vacio") << "@Password=;"
                               << "@Password"
                               << "" << true;
        QTest::newRow("sin punto y coma al final") << "@Server=srv; @DbName=ventas"
                                                   << "@DbName"
                                                   << "ventas" << true;
        QTest::newRow("sin punto y coma con otra marca despues") << "@DbName=ventas @Server=srv;"
                                                                 << "@DbName"
                                                                 << "ventas @Server=srv" << true;
        QTest::newRow("primera aparicion") << "@DbName=uno; @DbName=dos;"
                                           << "@DbName"
                                           << "uno" << true;
        QTest::newRow("prefijo dentro de otra marca") << "@UsuarioLogeado=juan; @Usuario=pedro;"
                                                      << "@Usuario"
                                                      << "Logeadojuan" << true;
    }
    void valorParametro() {
        QFETCH(QString, linea);
        QFETCH(QString, marca);
        QFETCH(QString, valor);
        QFETCH(bool, presente);
        QCOMPARE(ValorParametro(linea, marca), valor);
        QCOMPARE(ParametroPresente(linea, marca), presente);
    }

    void leer_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QStringList>("esperado"); // servidor, base, usuario, clave, adicional,
                                                   // usuarioSistema, claveSistema
        QTest::newRow("sin linea") << "" << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("completa")
            << "@Server=SRV01\\BRIONET; @DbName=ventas; @Usuario=juan; @Password=secreta; "
               "@ParametroAdicional=caja 2;"
            << QStringList{"SRV01\\BRIONET", "ventas", "juan",   "secreta",
                           "caja 2",         "juan",   "secreta"};
        QTest::newRow("orden invertido y mayusculas")
            << "@PASSWORD=secreta;@USUARIO=juan;@DBNAME=ventas;@SERVER=srv;"
            << QStringList{"srv", "ventas", "juan", "secreta", "", "juan", "secreta"};
        QTest::newRow("usuario logeado primero")
            << "@UsuarioLogeado=ana; @Usuario=juan; @DbName=ventas;"
            << QStringList{"", "ventas", "Logeadoana", "", "", "ana", ""};
        QTest::newRow("usuario logeado despues")
            << "@Usuario=juan; @UsuarioLogeado=ana; @DbName=ventas;"
            << QStringList{"", "ventas", "juan", "", "", "ana", ""};
        QTest::newRow("usuario logeado vacio")
            << "@Usuario=juan; @UsuarioLogeado = ; @DbName=ventas;"
            << QStringList{"", "ventas", "juan", "", "", "juan", ""};
        QTest::newRow("clave igual a la base")
            << "@DbName=Ventas; @Usuario=juan; @Password=VENTAS;"
            << QStringList{"", "Ventas", "juan", "VENTAS", "", "juan", "* *"};
        QTest::newRow("clave vacia sin base")
            << "@Usuario=juan; @Password=;" << QStringList{"", "", "juan", "", "", "juan", "* *"};
        QTest::newRow("clave vacia con base")
            << "@DbName=ventas; @Usuario=juan; @Password=;"
            << QStringList{"", "ventas", "juan", "", "", "juan", ""};
        QTest::newRow("oracle") << "@Server=#orasrv; @DbName=ORCL; @Usuario=u; @Password=p;"
                                << QStringList{"#orasrv", "ORCL", "u", "p", "", "u", "p"};
        QTest::newRow("argumentos separados por blancos")
            << "@Server=srv; @DbName=ventas; @Usuario=juan;"
            << QStringList{"srv", "ventas", "juan", "", "", "juan", ""};
    }
    void leer() {
        QFETCH(QString, linea);
        QFETCH(QStringList, esperado);
        const LineaComando leida = LineaComando::leer(linea);
        const QStringList obtenido{
            leida.servidor,           leida.baseDatos,      leida.usuario,     leida.clave,
            leida.parametroAdicional, leida.usuarioSistema, leida.claveSistema};
        QCOMPARE(obtenido, esperado);
    }

    void accesoDirectoSeLeeDeVuelta_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("usuario");
        QTest::newRow("simple") << "SRV01"
                                << "ventas"
                                << "juan";
        QTest::newRow("con blancos") << " srv01:1433 "
                                     << " ventas "
                                     << " Juan Perez ";
        QTest::newRow("postgresql") << "pg:127.0.0.1:5432"
                                    << "demo"
                                    << "SUPERVISOR";
    }
    void accesoDirectoSeLeeDeVuelta() {
        QFETCH(QString, servidor);
        QFETCH(QString, base);
        QFETCH(QString, usuario);
        const QString argumentos = ArgumentosAccesoDirecto(servidor, base, usuario);
        QCOMPARE(argumentos, QStringLiteral(" ; @server=") + servidor +
                                 QStringLiteral("; @dbname=") + base +
                                 QStringLiteral("; @usuario=") + usuario +
                                 QStringLiteral("; @Password=; @ParametroAdicional=; brio@ ; "
                                                "@UsuarioLogeado = ; @Caja=;"));
        const LineaComando leida = LineaComando::leer(argumentos);
        QCOMPARE(leida.servidor, servidor.trimmed());
        QCOMPARE(leida.baseDatos, base.trimmed());
        QCOMPARE(leida.usuario, usuario.trimmed());
        QCOMPARE(leida.usuarioSistema, usuario.trimmed());
        // "@Password=" is there but empty: nothing typed, nothing fetched.
        QCOMPARE(leida.claveSistema, QString());
    }

    void nombreServidor_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("solo nombre") << "SRV01"
                                     << "SRV01";
        QTest::newRow("con instancia") << "SRV01\\BRIONET"
                                       << "SRV01\\BRIONET";
        QTest::newRow("con puerto") << "srv01:1433"
                                    << "srv01";
        QTest::newRow("prefijo y puerto") << "tcp/srv01:1433"
                                          << "srv01";
        QTest::newRow("prefijo sin puerto") << "tcp/srv01\\INST"
                                            << "srv01\\INST";
        QTest::newRow("ipv6 con puerto") << "[::1]:1433"
                                         << "[::1]";
        QTest::newRow("coma y puerto") << "srv01,1500"
                                       << "srv01,1500";
        // A bare IPv6 address keeps its colons: its port follows a ",".
        QTest::newRow("ipv6 sin corchetes") << "::1,14339"
                                            << "::1,14339";
        QTest::newRow("ipv6 de red") << "fd00::2,14339"
                                     << "fd00::2,14339";
        QTest::newRow("ipv6 de red sin puerto") << "fd00::2"
                                                << "fd00::2";
        QTest::newRow("prefijo e ipv6") << "tcp/::1,14339"
                                        << "::1,14339";
        QTest::newRow("vacio") << ""
                               << "";
        QTest::newRow("postgresql") << "pg:127.0.0.1:5432"
                                    << "pg:127.0.0.1:5432";
        QTest::newRow("sqlite") << "sqlite"
                                << "sqlite";
    }
    void nombreServidor() {
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QCOMPARE(NombreServidor(texto), nombre);
    }

    void marcaOracle_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("oracle");
        QTest::addColumn<QString>("sinMarca");
        QTest::newRow("oracle") << "#orasrv" << true << "orasrv";
        QTest::newRow("sql server") << "srv" << false << "srv";
        QTest::newRow("almohadilla en medio") << "srv#1" << false << "srv#1";
        QTest::newRow("vacio") << "" << false << "";
    }
    void marcaOracle() {
        QFETCH(QString, servidor);
        QFETCH(bool, oracle);
        QFETCH(QString, sinMarca);
        LineaComando linea;
        linea.servidor = servidor;
        QCOMPARE(linea.esOracle(), oracle);
        QCOMPARE(linea.servidorSinMarca(), sinMarca);
    }

    void textosDeConexion() {
        QCOMPARE(TextoConexionOracle("ORCL", "juan", "secreta"),
                 QStringLiteral(
                     "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=juan;Password=secreta;"));
        QCOMPARE(TextoConexionReportes("ventas", "ventas", "ventas"),
                 QStringLiteral("DSN=ventas; UID=ventas; PWD=ventas"));
    }

    // The launcher's Exec value: each argument exactly as given, whatever it holds.
    void valorExec_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("exec");
        QTest::newRow("blanco") << QStringList{"/opt/verificador", "a b"}
                                << "/opt/verificador \"a b\"";
        QTest::newRow("por ciento") << QStringList{"50%"} << "50%%";
        QTest::newRow("barra") << QStringList{"a\\b"} << "\"a\\\\\\\\b\"";
        QTest::newRow("expansion") << QStringList{"$x"} << "\"\\\\$x\"";
        QTest::newRow("vacio") << QStringList{""} << "\"\"";
    }
    void valorExec() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, exec);
        QCOMPARE(TextoAccesoDirecto::ValorExec(argumentos), exec);
    }

    // The launcher's file, its name made of the program's title, and the command that starts
    // the program in the same folder.
    void textoAccesoDirecto() {
        QCOMPARE(TextoAccesoDirecto::Contenido("Caja\n1", {"p"}),
                 QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Caja\\n1\n"
                                "Exec=p\nIcon=verificador\nTerminal=false\n"));
        const QString nombre = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral(" Caja/1 "));
        const QString titulo = TextoAccesoDirecto::Nombre();
        QCoreApplication::setApplicationName(nombre);
        QCOMPARE(titulo, QStringLiteral("Caja-1"));

        const QByteArray carpeta = qgetenv("VERIFICADOR_CARPETA");
        qunsetenv("VERIFICADOR_CARPETA");
        const QStringList sinCarpeta = TextoAccesoDirecto::Comando("srv", "ventas", "cajero");
        qputenv("VERIFICADOR_CARPETA", "/srv/kiosco/");
        const QStringList conCarpeta = TextoAccesoDirecto::Comando("srv", "ventas", "cajero");
        if (carpeta.isNull())
            qunsetenv("VERIFICADOR_CARPETA");
        else
            qputenv("VERIFICADOR_CARPETA", carpeta);
        const QStringList programa = {QCoreApplication::applicationFilePath(),
                                      ArgumentosAccesoDirecto("srv", "ventas", "cajero")};
        QCOMPARE(sinCarpeta, programa);
        QCOMPARE(conCarpeta, QStringList({"env", "VERIFICADOR_CARPETA=/srv/kiosco/"}) + programa);
    }

    void lineaDelProceso() {
        // Without a fixed text, the arguments after the executable's name joined with blanks.
        QCOMPARE(LineaComandoProceso(),
                 QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
        FijarLineaComando(QStringLiteral("@DbName=x;"));
        QCOMPARE(LineaComandoProceso(), QStringLiteral("@DbName=x;"));
    }
};

PRUEBA_SIN_VENTANAS(TstLineaComando)
#include "tst_lineacomando.moc"
