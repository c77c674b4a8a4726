#include "demo/DemoErp.h"
#include "support/DemoTemporal.h"
#include "support/EscuchaServicio.h"

#include <QProcess>
#include <QtTest>
#include <csignal>

// The real program as systemd runs it: a kiosk on the SQLite demo with its password on the
// command line, a notify socket and a watchdog period.
class TstQuioscoServicio : public QObject {
    Q_OBJECT

    DemoTemporal mDemo{20, false};
    EscuchaServicio mEscucha;
    QProcess mQuiosco;

    QByteArray lineaDeOrdenes() const {
        QFile archivo(QStringLiteral("/proc/%1/cmdline").arg(mQuiosco.processId()));
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        QVERIFY(mEscucha.valido());
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("NOTIFY_SOCKET"), mEscucha.ruta());
        entorno.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("1000000"));
        entorno.insert(QStringLiteral("VERIFICADOR_CARPETA"), mDemo.carpeta());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        mQuiosco.setProcessEnvironment(entorno);
        mQuiosco.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // As the ERP's menu passes it: one argument, starting with " ; ".
        mQuiosco.start(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                       {QStringLiteral(" ; ") + DemoErp::lineaComandos(mDemo.carpeta())});
        QVERIFY(mQuiosco.waitForStarted());
        QVERIFY2(mEscucha.esperar("READY=1", 120000), mEscucha.recibidos().join('|').constData());
    }

    void claveOcultaEnLaListaDeProcesos() {
        const QByteArray linea = lineaDeOrdenes();
        QVERIFY2(linea.contains("@Password=***;"), linea.constData());
        QVERIFY2(!linea.contains("@Password=" + DemoErp::kClave.toUtf8()), linea.constData());
        QVERIFY2(linea.contains("@Usuario=" + DemoErp::kUsuario.toUtf8() + ";"), linea.constData());
        // The same arguments, each of its old length.
        const QByteArray original =
            (QStringLiteral(" ; ") + DemoErp::lineaComandos(mDemo.carpeta())).toLocal8Bit();
        QCOMPARE(linea.split('\0').value(1).size(), original.size());
    }

    void lateYDiceSuEstado() {
        mEscucha.recibir();
        QVERIFY(mEscucha.esperar("WATCHDOG=1", 60000));
        bool conEstado = false;
        for (const QByteArray& mensaje : mEscucha.recibidos())
            conEstado |= mensaje.contains("STATUS=Último escaneo: ninguno; base de datos: "
                                          "conectada");
        QVERIFY2(conEstado, mEscucha.recibidos().join('|').constData());
    }

    void terminaEnOrdenConSigterm() {
        ::kill(pid_t(mQuiosco.processId()), SIGTERM);
        QVERIFY(mQuiosco.waitForFinished(60000));
        QCOMPARE(mQuiosco.exitStatus(), QProcess::NormalExit);
        QCOMPARE(mQuiosco.exitCode(), 0);
        QVERIFY(mEscucha.esperar("STOPPING=1", 5000));
    }

    void cleanupTestCase() {
        if (mQuiosco.state() != QProcess::NotRunning) {
            mQuiosco.kill();
            mQuiosco.waitForFinished();
        }
    }
};

QTEST_GUILESS_MAIN(TstQuioscoServicio)
#include "tst_quiosco_servicio.moc"
