#include "core/service/AvisoServicio.h"
#include "core/service/PunteroOculto.h"
#include "core/service/ServicioKiosco.h"
#include "support/core/EscuchaServicio.h"
#include "support/ui/PruebaVentanas.h"

#include <QLineEdit>
#include <QThread>
#include <QWidget>
#include <QtTest>
#include <csignal>

namespace {

// Right-button presses that reach a widget.
class Receptor : public QWidget {
public:
    int derechos = 0;

protected:
    void mousePressEvent(QMouseEvent* evento) override {
        if (evento->button() == Qt::RightButton)
            ++derechos;
    }
};

int cuantos(const QByteArrayList& mensajes, const QByteArray& linea) {
    int total = 0;
    for (const QByteArray& mensaje : mensajes)
        total += int(mensaje.split('\n').count(linea));
    return total;
}

QByteArray estado(const QByteArrayList& mensajes) {
    for (auto it = mensajes.crbegin(); it != mensajes.crend(); ++it)
        for (const QByteArray& linea : it->split('\n'))
            if (linea.startsWith("STATUS="))
                return linea.mid(7);
    return {};
}

void moverRaton(QWidget& destino) {
    QMouseEvent movimiento(QEvent::MouseMove, QPointF(5, 5), destino.mapToGlobal(QPointF(5, 5)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&destino, &movimiento);
}

} // namespace

class TstAvisoServicio : public QObject {
    Q_OBJECT

    EscuchaServicio mEscucha;

private slots:
    void init() {
        QVERIFY(mEscucha.valido());
        qputenv("NOTIFY_SOCKET", mEscucha.ruta().toLocal8Bit());
        qputenv("WATCHDOG_USEC", "200000");
        mEscucha.recibir();
    }
    void cleanup() {
        qunsetenv("NOTIFY_SOCKET");
        qunsetenv("WATCHDOG_USEC");
    }

    void sinGestorNoSeEnviaNada() {
        qunsetenv("NOTIFY_SOCKET");
        qunsetenv("WATCHDOG_USEC");
        AvisoServicio aviso;
        QCOMPARE(aviso.periodoLatido().count(), 0);
        QVERIFY(!AvisoServicio::enviar("READY=1"));
        QTest::qWait(300);
        QVERIFY(mEscucha.recibir().isEmpty());
    }

    void latidoAMitadDelPlazo() {
        AvisoServicio aviso;
        QCOMPARE(aviso.periodoLatido().count(), 100);
        QTRY_VERIFY_WITH_TIMEOUT(
            (mEscucha.recibir(), cuantos(mEscucha.recibidos(), "WATCHDOG=1") >= 3), 20000);
    }

    // The heartbeat comes from the event loop: while the loop is blocked none is sent, and
    // they come back when it turns again.
    void bucleDetenidoNoLate() {
        AvisoServicio aviso;
        QVERIFY(mEscucha.esperar("WATCHDOG=1"));
        mEscucha.recibir();
        QThread::msleep(1000);
        QCOMPARE(cuantos(mEscucha.recibir(), "WATCHDOG=1"), 0);
        QTest::qWait(1000);
        QVERIFY(cuantos(mEscucha.recibir(), "WATCHDOG=1") >= 2);
    }

    void listoEstadoYFinal() {
        bool conectada = true;
        AvisoServicio aviso;
        aviso.fijarEstadoBase([&] { return conectada; });
        aviso.avisarListo();
        aviso.avisarListo();
        QVERIFY(mEscucha.esperar("READY=1"));
        QTRY_COMPARE((mEscucha.recibir(), estado(mEscucha.recibidos())),
                     QByteArray("Último escaneo: ninguno; base de datos: conectada"));
        const QDateTime momento(QDate(2026, 3, 4), QTime(10, 20, 30));
        aviso.registrarEscaneo(momento);
        QTRY_COMPARE((mEscucha.recibir(), estado(mEscucha.recibidos())),
                     QByteArray("Último escaneo: 04/03/2026 10:20:30; base de datos: conectada"));
        conectada = false;
        QVERIFY(mEscucha.esperar("STATUS=Último escaneo: 04/03/2026 10:20:30; base de datos: "
                                 "sin conexión"));
        aviso.avisarTerminando();
        QVERIFY(mEscucha.esperar("STOPPING=1"));
        QCOMPARE(cuantos(mEscucha.recibidos(), "READY=1"), 1);
        mEscucha.recibir();
        QTest::qWait(500);
        QCOMPARE(cuantos(mEscucha.recibir(), "WATCHDOG=1"), 0);
    }

    void punteroSeOcultaYVuelve() {
        Receptor ventana;
        ventana.resize(200, 200);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        PunteroOculto puntero(std::chrono::milliseconds(200));
        QTRY_VERIFY_WITH_TIMEOUT(puntero.oculto(), 20000);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        moverRaton(ventana);
        QVERIFY(!puntero.oculto());
        QVERIFY(!QGuiApplication::overrideCursor());
        QTRY_VERIFY_WITH_TIMEOUT(puntero.oculto(), 20000);
        // The operator's right button reaches the window with the pointer hidden.
        QTest::mouseClick(&ventana, Qt::RightButton);
        QCOMPARE(ventana.derechos, 1);
        QVERIFY(!puntero.oculto());
    }

    // The kiosk window: ready when first painted, a scan in the status, and each signal that
    // ends it (systemd's SIGTERM, a terminal's SIGINT and SIGHUP) through the program's own way
    // out, told which signal it was.
    void ventanaDelQuiosco_data() {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void ventanaDelQuiosco() {
        QFETCH(int, senal);
        QWidget ventana;
        auto* codigo = new QLineEdit(&ventana);
        codigo->setObjectName(QStringLiteral("txtCodigo"));
        ServicioKiosco servicio(ventana, [] { return true; });
        QList<int> terminaciones;
        servicio.alTerminar([&](int recibida) { terminaciones << recibida; });
        QTest::qWait(300);
        QCOMPARE(cuantos(mEscucha.recibir(), "READY=1"), 0);
        ventana.show();
        QVERIFY(mEscucha.esperar("READY=1"));

        QTest::keyClick(codigo, Qt::Key_Return); // empty box: no scan
        QTest::keyClicks(codigo, QStringLiteral("7790001"));
        const QDateTime antes = QDateTime::currentDateTime();
        QTest::keyClick(codigo, Qt::Key_Return);
        QTRY_VERIFY((mEscucha.recibir(), !estado(mEscucha.recibidos()).contains("ninguno")));
        const QDateTime leido =
            QDateTime::fromString(QString::fromUtf8(estado(mEscucha.recibidos())).mid(16, 19),
                                  QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        QVERIFY2(qAbs(leido.secsTo(antes)) <= 2, estado(mEscucha.recibidos()).constData());

        ::raise(senal);
        QTRY_COMPARE_WITH_TIMEOUT(terminaciones, QList<int>{senal}, 20000);
        QVERIFY(mEscucha.esperar("STOPPING=1"));
    }
};

PRUEBA_CON_VENTANAS(TstAvisoServicio)
#include "tst_aviso_servicio.moc"
