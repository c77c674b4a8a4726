#include "core/demo/DemoErp.h"
#include "support/core/DemoTemporal.h"
#include "support/core/EscuchaServicio.h"
#include "support/core/Prueba.h"

#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

// The real program as systemd runs it: a kiosk on the SQLite demo with its password on the
// command line, a notify socket and a watchdog period.
class TstQuioscoServicio : public QObject {
    Q_OBJECT

    DemoTemporal mDemo{20, false};
    EscuchaServicio mEscucha;
    QProcess mQuiosco;

    // Starts the kiosk and waits until it says it is ready.
    bool arrancar() {
        mEscucha.olvidar();
        mQuiosco.start(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                       {QStringLiteral(" ; ") + DemoErp::lineaComandos(mDemo.carpeta())});
        return mQuiosco.waitForStarted() && mEscucha.esperar("READY=1", 120000);
    }

    // The daily logs' lines so far.
    QStringList bitacora() const {
        QStringList lineas;
        const QDir carpeta(mDemo.carpeta());
        for (const QString& nombre : carpeta.entryList({QStringLiteral("VERIFICADOR_*.LOG")})) {
            QFile archivo(carpeta.filePath(nombre));
            if (archivo.open(QIODevice::ReadOnly))
                lineas += QString::fromUtf8(archivo.readAll()).split(QStringLiteral("\r\n"));
        }
        return lineas;
    }

    QByteArray lineaDeOrdenes() const {
        QFile archivo(QStringLiteral("/proc/%1/cmdline").arg(mQuiosco.processId()));
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        QVERIFY(mEscucha.valido());
        // The kiosk starts with a soft limit of open files below the hard one.
        rlimit limite{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limite), 0);
        if (limite.rlim_max > 256) {
            limite.rlim_cur = 256;
            QCOMPARE(setrlimit(RLIMIT_NOFILE, &limite), 0);
        }
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("NOTIFY_SOCKET"), mEscucha.ruta());
        entorno.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("1000000"));
        entorno.insert(QStringLiteral("VERIFICADOR_CARPETA"), mDemo.carpeta());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        mQuiosco.setProcessEnvironment(entorno);
        mQuiosco.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // As the ERP's menu passes it: one argument, starting with " ; ".
        QVERIFY2(arrancar(), mEscucha.recibidos().join('|').constData());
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

    // The kiosk takes all the open files the system allows it: a flood of connections to its
    // metrics endpoint cannot use up a small soft limit.
    void ampliaSuLimiteDeArchivos() {
        QFile limites(QStringLiteral("/proc/%1/limits").arg(mQuiosco.processId()));
        QVERIFY(limites.open(QIODevice::ReadOnly));
        QList<QByteArray> linea;
        for (const QByteArray& texto : limites.readAll().split('\n'))
            if (texto.startsWith("Max open files"))
                linea = texto.simplified().split(' ');
        rlimit propio{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &propio), 0);
        QVERIFY2(linea.size() >= 5, linea.join(' ').constData());
        QCOMPARE(linea.at(3), linea.at(4));
        QCOMPARE(linea.at(4).toULongLong(), quint64(propio.rlim_max));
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

    // systemd's SIGTERM and a terminal's SIGINT (Ctrl+C) and SIGHUP (closed) all end the
    // kiosk in order: status 0, "STOPPING=1", and its closing line in the daily log.
    void terminaEnOrdenConUnaSenal_data() {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }
    void terminaEnOrdenConUnaSenal() {
        QFETCH(int, senal);
        if (mQuiosco.state() == QProcess::NotRunning)
            QVERIFY2(arrancar(), mEscucha.recibidos().join('|').constData());
        const QString cierre = QStringLiteral("- Se cerro el verificador por %1.")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(bitacora().filter(cierre).size(), 0);
        mEscucha.olvidar();
        ::kill(pid_t(mQuiosco.processId()), senal);
        QVERIFY(mQuiosco.waitForFinished(60000));
        QCOMPARE(mQuiosco.exitStatus(), QProcess::NormalExit);
        QCOMPARE(mQuiosco.exitCode(), 0);
        QVERIFY(mEscucha.esperar("STOPPING=1", 5000));
        QCOMPARE(bitacora().filter(cierre).size(), 1);
    }

    void cleanupTestCase() {
        if (mQuiosco.state() != QProcess::NotRunning) {
            mQuiosco.kill();
            mQuiosco.waitForFinished();
        }
    }
};

PRUEBA_SIN_VENTANAS(TstQuioscoServicio)
#include "tst_quiosco_servicio.moc"
