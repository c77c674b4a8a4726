#include "support/core/DemoTemporal.h"
#include "support/core/EscuchaServicio.h"
#include "support/core/Prueba.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>

// The kiosk on a real X server (Xvfb): the server's screen saver is off while the kiosk is
// shown and back as it was once the kiosk ends.
class TstPantallaEncendida : public QObject {
    Q_OBJECT

    QProcess mServidor;
    QString mPantalla;

    QString consultarX() {
        QProcess xset;
        xset.start(QStringLiteral("xset"),
                   {QStringLiteral("-display"), mPantalla, QStringLiteral("q")});
        xset.waitForFinished(30000);
        return QString::fromLocal8Bit(xset.readAllStandardOutput());
    }
    // The screen saver's "timeout:" value, in seconds.
    int esperaSalvapantallas() {
        const QRegularExpression espera(QStringLiteral("timeout:\\s+(\\d+)"));
        const auto encontrada = espera.match(consultarX());
        return encontrada.hasMatch() ? encontrada.captured(1).toInt() : -1;
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xset")).isEmpty())
            QSKIP("Xvfb or xset is not installed");
        // Xvfb picks a free display and writes its number to standard output.
        mServidor.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1280x1024x24")});
        QVERIFY(mServidor.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(mServidor.canReadLine(), 60000);
        mPantalla = QLatin1Char(':') + QString::fromLatin1(mServidor.readLine()).trimmed();
        QCOMPARE(esperaSalvapantallas(), 600);
    }

    void salvapantallasApagadoMientrasSeMuestra() {
        DemoTemporal demo(20, false);
        EscuchaServicio escucha;
        QProcess quiosco;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("DISPLAY"), mPantalla);
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        entorno.insert(QStringLiteral("NOTIFY_SOCKET"), escucha.ruta());
        quiosco.setProcessEnvironment(entorno);
        quiosco.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        quiosco.start(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                      {QStringLiteral("--demo"), demo.carpeta()});
        QVERIFY(escucha.esperar("READY=1", 120000));
        QCOMPARE(esperaSalvapantallas(), 0);

        ::kill(pid_t(quiosco.processId()), SIGTERM);
        QVERIFY(quiosco.waitForFinished(60000));
        QCOMPARE(quiosco.exitCode(), 0);
        QCOMPARE(esperaSalvapantallas(), 600);
        QVERIFY(consultarX().contains(QStringLiteral("prefer blanking:  yes")));
    }

    void cleanupTestCase() {
        if (mServidor.state() != QProcess::NotRunning) {
            mServidor.terminate();
            mServidor.waitForFinished(30000);
        }
    }
};

PRUEBA_SIN_VENTANAS(TstPantallaEncendida)
#include "tst_pantalla_encendida.moc"
