// Server texts as the SQL Server connection reads them, and the SQL Browser's answer for a
// named instance.

#include "core/db/DireccionSqlServer.h"
#include "core/db/NavegadorSqlServer.h"

#include "support/core/NavegadorPrueba.h"
#include "support/core/Prueba.h"

#include <QTest>
#include <QUdpSocket>

class TstDireccionSqlServer : public QObject {
    Q_OBJECT

private slots:
    void leer_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("puerto");
        QTest::addColumn<QString>("instancia");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("solo host") << "SRV01"
                                   << "SRV01" << 1433 << ""
                                   << "SRV01";
        QTest::newRow("dos puntos") << "srv01:1500"
                                    << "srv01" << 1500 << ""
                                    << "srv01";
        QTest::newRow("coma") << "srv01,1500"
                              << "srv01" << 1500 << ""
                              << "srv01";
        QTest::newRow("blancos") << " srv01 , 1500 "
                                 << "srv01" << 1500 << ""
                                 << "srv01";
        QTest::newRow("instancia") << "SRV01\\VENTAS"
                                   << "SRV01" << -1 << "VENTAS"
                                   << "SRV01\\VENTAS";
        QTest::newRow("instancia y puerto") << "SRV01\\VENTAS,1500"
                                            << "SRV01" << 1500 << "VENTAS"
                                            << "SRV01\\VENTAS";
        QTest::newRow("instancia y dos puntos") << "SRV01\\VENTAS:1500"
                                                << "SRV01" << 1500 << "VENTAS"
                                                << "SRV01\\VENTAS";
        QTest::newRow("prefijo") << "tcp/srv01:1500"
                                 << "srv01" << 1500 << ""
                                 << "srv01";
        QTest::newRow("ipv4") << "10.0.0.5:1500"
                              << "10.0.0.5" << 1500 << ""
                              << "10.0.0.5";
        QTest::newRow("ipv6 con puerto") << "[::1]:1433"
                                         << "::1" << 1433 << ""
                                         << "::1";
        QTest::newRow("ipv6 con coma") << "[fe80::1],1500"
                                       << "fe80::1" << 1500 << ""
                                       << "fe80::1";
        QTest::newRow("ipv6 sin puerto") << "[::1]"
                                         << "::1" << 1433 << ""
                                         << "::1";
        QTest::newRow("ipv6 sin corchetes") << "::1"
                                            << "::1" << 1433 << ""
                                            << "::1";
        QTest::newRow("puerto que no es numero") << "srv01:abc"
                                                 << "srv01" << 1433 << ""
                                                 << "srv01";
        QTest::newRow("puerto fuera de rango") << "srv01,70000"
                                               << "srv01" << 1433 << ""
                                               << "srv01";
    }
    void leer() {
        QFETCH(QString, texto);
        QFETCH(QString, host);
        QFETCH(int, puerto);
        QFETCH(QString, instancia);
        QFETCH(QString, nombre);
        const DireccionSqlServer d = DireccionSqlServer::Leer(texto);
        QCOMPARE(d.host, host);
        QCOMPARE(d.puerto, puerto);
        QCOMPARE(d.instancia, instancia);
        QCOMPARE(d.nombre(), nombre);
        QCOMPARE(d.requiereNavegador(), puerto < 0);
    }

    void respuestaNavegador_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<int>("puerto");
        const QByteArray texto = "ServerName;SRV01;InstanceName;VENTAS;IsClustered;No;Version;"
                                 "15.0.2000.5;tcp;1500;;";
        QTest::newRow("tcp") << (QByteArray("\x05") + char(texto.size()) + '\0' + texto) << 1500;
        const QByteArray sinTcp = "ServerName;SRV01;InstanceName;VENTAS;np;\\\\SRV01\\pipe;;";
        QTest::newRow("sin tcp") << (QByteArray("\x05") + char(sinTcp.size()) + '\0' + sinTcp)
                                 << -1;
        QTest::newRow("otro tipo")
            << (QByteArray("\x04") + char(texto.size()) + '\0' + texto) << -1;
        QTest::newRow("corta") << QByteArray("\x05") << -1;
    }
    void respuestaNavegador() {
        QFETCH(QByteArray, datos);
        QFETCH(int, puerto);
        QCOMPARE(NavegadorSqlServer::PuertoEnRespuesta(datos), puerto);
    }

    // A browser on 127.0.0.1 that answers the question it receives.
    void navegadorResponde() {
        NavegadorPrueba navegador(1544);
        QVERIFY(navegador.escuchar(QHostAddress::LocalHost, 0));
        const auto respuesta = NavegadorSqlServer::PuertoDeInstancia(
            QStringLiteral("127.0.0.1"), QStringLiteral("VENTAS"), 5000, navegador.puerto());
        QCOMPARE(respuesta.problema, QString());
        QCOMPARE(respuesta.puerto, 1544);
        QCOMPARE(navegador.preguntas(), QList<QByteArray>{QByteArray("\x04VENTAS", 7) + '\0'});
    }

    // Nobody answers: the question gives up when its time is over, saying why.
    void navegadorMudo() {
        QUdpSocket mudo;
        QVERIFY(mudo.bind(QHostAddress::LocalHost, 0));
        const auto respuesta = NavegadorSqlServer::PuertoDeInstancia(
            QStringLiteral("127.0.0.1"), QStringLiteral("VENTAS"), 200, mudo.localPort());
        QCOMPARE(respuesta.puerto, -1);
        QVERIFY2(respuesta.problema.contains(QStringLiteral("no dio el puerto de la instancia "
                                                            "VENTAS")),
                 qPrintable(respuesta.problema));
        QVERIFY(mudo.hasPendingDatagrams());
    }

    void nombreQueNoSeResuelve() {
        const auto respuesta = NavegadorSqlServer::PuertoDeInstancia(
            QStringLiteral("no-existe.invalid"), QStringLiteral("VENTAS"), 200);
        QCOMPARE(respuesta.puerto, -1);
        QCOMPARE(respuesta.problema,
                 QStringLiteral("No se encuentra el servidor no-existe.invalid: el nombre no se "
                                "resuelve"));
    }
};

PRUEBA_SIN_VENTANAS(TstDireccionSqlServer)
#include "tst_direccion_sql_server.moc"
