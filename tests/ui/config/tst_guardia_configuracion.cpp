// The password asked before the configuration dialog: a real prompt under the offscreen
// platform, typed into the way a person and a scanner type.
#include "core/screen/TratamientoVerificador.h"
#include "support/core/RelojFijo.h"
#include "support/ui/PruebaVentanas.h"
#include "support/ui/RespuestaModal.h"
#include "ui/config/GuardiaConfiguracion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime kAhora(QDate(2024, 3, 5), QTime(14, 7, 9));

// What the test does with the prompt once it is open: its steps, each given the prompt.
using Paso = std::function<void(GuardiaConfiguracion*)>;

// Key by key, as a keyboard does; QTest maps only ASCII characters to keys, the others go
// as the text of an unknown key, as an input method sends them.
void escribir(GuardiaConfiguracion* g, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(g->txtClave, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, g->txtClave, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, g->txtClave, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}
void enter(GuardiaConfiguracion* g) {
    QTest::keyClick(g->txtClave, Qt::Key_Return);
    QTest::keyClick(g->txtClave, Qt::Key_Enter);
}
void aceptar(GuardiaConfiguracion* g) {
    QTest::mouseClick(g->cmdAceptar, Qt::LeftButton);
}

} // namespace

class TstGuardiaConfiguracion : public QObject {
    Q_OBJECT

    QTemporaryDir mCarpeta;

    void Ini(const QStringList& lineas) {
        QFile archivo(mCarpeta.filePath("cn000pr.ini"));
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(("[Verificador]\r\n" + lineas.join("\r\n") + "\r\n").toUtf8());
    }

    QStringList Log() const {
        QFile archivo(TratamientoVerificador::RutaArchivo(kAhora.date()));
        if (!archivo.open(QIODevice::ReadOnly))
            return {};
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split("\r\n");
        lineas.removeLast();
        return lineas;
    }

    // Runs Autorizar with `pasos` applied to the prompt once it opens; what is left open
    // afterwards is the prompt's own business (it closes itself).
    bool Autorizar(const QList<Paso>& pasos, int* intentos = nullptr, bool* seAbrio = nullptr) {
        bool abierta = false;
        const QPointer<QTimer> sondeo = alAbrirseModal([&](QWidget* modal) {
            auto* guardia = qobject_cast<GuardiaConfiguracion*>(modal);
            QVERIFY(guardia);
            abierta = true;
            for (const Paso& paso : pasos) {
                if (!guardia->isVisible())
                    return;
                paso(guardia);
                if (intentos)
                    *intentos = guardia->intentosFallidos();
            }
        });
        const bool autorizado = GuardiaConfiguracion::Autorizar(nullptr);
        // Nothing opened: the poll would act later on this call's finished frame.
        delete sondeo.data();
        if (seAbrio)
            *seAbrio = abierta;
        return autorizado;
    }

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
    }
    void init() { QFile::remove(TratamientoVerificador::RutaArchivo(kAhora.date())); }

    // No password set: the dialog opens as it always did, nothing asked.
    void sinClave() {
        Ini({});
        RelojFijo reloj(kAhora);
        bool seAbrio = true;
        QVERIFY(Autorizar({}, nullptr, &seAbrio));
        QVERIFY(!seAbrio);
        QVERIFY(Log().isEmpty());
    }

    // The password typed and "Aceptar" clicked: the dialog may open.
    void claveCorrecta() {
        Ini({"ClaveConfiguracion=Caja 7 ñandú"});
        RelojFijo reloj(kAhora);
        QVERIFY(Autorizar({[](GuardiaConfiguracion* g) { escribir(g, "Caja 7 ñandú"); }, aceptar}));
        QCOMPARE(Log(), QStringList{"03-05-2024 14:07:09 Rutina: - Configuracion: clave "
                                    "aceptada."});
    }

    // A scanned code ends with Enter: Enter never confirms the prompt, not even after the
    // right password; the click does.
    void enterNoConfirma_data() {
        QTest::addColumn<QString>("escrito");
        QTest::newRow("codigo escaneado") << "7790000000017";
        QTest::newRow("la clave con enter") << "s3creta";
        QTest::newRow("nada") << "";
    }
    void enterNoConfirma() {
        QFETCH(QString, escrito);
        Ini({"ClaveConfiguracion=s3creta"});
        RelojFijo reloj(kAhora);
        bool abiertaTrasEnter = false;
        int intentos = -1;
        QVERIFY(!Autorizar(
            {[&](GuardiaConfiguracion* g) { escribir(g, escrito); }, enter,
             [&](GuardiaConfiguracion* g) {
                 QCoreApplication::processEvents();
                 abiertaTrasEnter = g->isVisible() && g->result() == 0;
             },
             [](GuardiaConfiguracion* g) { QTest::mouseClick(g->cmdCancelar, Qt::LeftButton); }},
            &intentos));
        QVERIFY(abiertaTrasEnter);
        QCOMPARE(intentos, 0);
        // And the same keys followed by the click on "Aceptar" do open it.
        QVERIFY(
            Autorizar({[](GuardiaConfiguracion* g) { escribir(g, "s3creta"); }, enter, aceptar}));
    }

    // Three wrong answers close the prompt; the log counts them and never shows what was typed.
    void tresIntentos() {
        Ini({"ClaveConfiguracion=s3creta"});
        RelojFijo reloj(kAhora);
        int intentos = 0;
        QString aviso;
        QVERIFY(!Autorizar({[](GuardiaConfiguracion* g) { escribir(g, "s3cret"); }, aceptar,
                            [&](GuardiaConfiguracion* g) { aviso = g->lblAviso->text(); },
                            aceptar, // empty
                            [](GuardiaConfiguracion* g) { escribir(g, "S3CRETA"); }, aceptar,
                            // Once closed, nothing more is taken.
                            [](GuardiaConfiguracion* g) { escribir(g, "s3creta"); }, aceptar},
                           &intentos));
        QCOMPARE(intentos, 3);
        QCOMPARE(aviso, "Clave incorrecta. Quedan 2 intentos.");
        const QStringList log = Log();
        QCOMPARE(log.size(), 4);
        QVERIFY(log[0].endsWith("Configuracion: clave incorrecta (intento 1)."));
        QVERIFY(log[2].endsWith("Configuracion: clave incorrecta (intento 3)."));
        QVERIFY(log[3].endsWith("Configuracion: no autorizada."));
        QVERIFY(!log.join('\n').contains("3cret", Qt::CaseInsensitive));
    }

    // Nobody answering: the prompt closes by itself after RespuestaAutomatica seconds.
    void sinRespuesta() {
        Ini({"ClaveConfiguracion=s3creta", "RespuestaAutomatica=1"});
        RelojFijo reloj(kAhora);
        bool seAbrio = false;
        QElapsedTimer reloj2;
        reloj2.start();
        QVERIFY(
            !Autorizar({[](GuardiaConfiguracion* g) { escribir(g, "s3c"); }}, nullptr, &seAbrio));
        QVERIFY(seAbrio);
        QVERIFY(reloj2.elapsed() >= 900);
        QCOMPARE(Log(), QStringList{"03-05-2024 14:07:09 Rutina: - Configuracion: no "
                                    "autorizada."});
    }
};

PRUEBA_CON_VENTANAS(TstGuardiaConfiguracion)
#include "tst_guardia_configuracion.moc"
