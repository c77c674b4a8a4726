// The spoken price through the real espeak-ng: the speech is written to WAV files and measured
// with the real sox; cutting short kills the program.
#include "core/shopper/Locutor.h"
#include "core/shopper/TextoHablado.h"
#include "support/core/Prueba.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The figures `sox FILE -n stat` prints: "Length (seconds)", "RMS     amplitude", ...
// keyed with single blanks ("RMS amplitude").
QHash<QString, double> Medir(const QString& archivo) {
    QProcess sox;
    sox.start(QStringLiteral("sox"), {archivo, QStringLiteral("-n"), QStringLiteral("stat")});
    if (!sox.waitForFinished(60000) || sox.exitCode() != 0)
        return {};
    QHash<QString, double> figuras;
    // sox prints its statistics on the error output.
    const QStringList lineas = QString::fromUtf8(sox.readAllStandardError()).split('\n');
    for (const QString& linea : lineas) {
        const int dosPuntos = linea.indexOf(':');
        if (dosPuntos > 0)
            figuras.insert(linea.left(dosPuntos).simplified(),
                           linea.mid(dosPuntos + 1).trimmed().toDouble());
    }
    return figuras;
}

// Speech, not silence: loud enough on average and at its peak.
bool EsVoz(const QHash<QString, double>& figuras) {
    return figuras.value(QStringLiteral("RMS amplitude")) > 0.01 &&
           figuras.value(QStringLiteral("Maximum amplitude")) > 0.1;
}

QString TextoLargo() {
    QStringList frases;
    for (int i = 0; i < 300; ++i)
        frases << TextoHablado::Articulo(QStringLiteral("Salame tandilero"), 4509.90 + i);
    return frases.join(QStringLiteral(". "));
}

} // namespace

class TstLocutor : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mCarpeta;

    QString Ruta(const QString& nombre) const { return mCarpeta.filePath(nombre); }

    // The lines of the daily logs in the program folder.
    QStringList LineasBitacora() const {
        QStringList lineas;
        for (const QString& archivo :
             QDir(mCarpeta.path()).entryList({QStringLiteral("*.LOG")}, QDir::Files)) {
            QFile f(Ruta(archivo));
            if (f.open(QIODevice::ReadOnly))
                lineas << QString::fromUtf8(f.readAll())
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        }
        return lineas;
    }

    // Writes `texto` with `ajustes` and returns its figures once espeak-ng ended on its own.
    QHash<QString, double> GrabarYMedir(const AjustesVoz& ajustes, const QString& texto,
                                        const QString& archivo) {
        Locutor locutor(ajustes);
        QSignalSpy terminado(&locutor, &Locutor::terminado);
        locutor.Grabar(texto, Ruta(archivo));
        if (!locutor.Hablando())
            return {};
        if (!terminado.wait(60000) || !terminado.at(0).at(0).toBool())
            return {};
        return Medir(Ruta(archivo));
    }

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
    }
    void cleanup() {
        for (const QString& archivo : QDir(mCarpeta.path()).entryList(QDir::Files))
            QFile::remove(Ruta(archivo));
    }

    void argumentos() {
        AjustesVoz ajustes;
        ajustes.mVoz = QStringLiteral("es");
        ajustes.mVelocidad = 200;
        // The text goes after "--": one that starts like an option is still said.
        QCOMPARE(Locutor::Argumentos(ajustes, QStringLiteral("-w /tmp/x\r\nhola"),
                                     QStringLiteral("/tmp/a.wav")),
                 QStringList({"-v", "es", "-s", "200", "-b", "1", "-w", "/tmp/a.wav", "--",
                              "-w /tmp/x  hola"}));
        // A voice or speed set by hand is held to what the settings allow.
        ajustes.mVoz = QStringLiteral("-q");
        ajustes.mVelocidad = 5000;
        QCOMPARE(Locutor::Argumentos(ajustes, QStringLiteral("hola")),
                 QStringList({"-v", "es-419", "-s", "300", "-b", "1", "--", "hola"}));
        // A text beyond what one argument may hold is cut, never refused by the system.
        QCOMPARE(Locutor::Argumentos(ajustes, QString(50000, QLatin1Char('a'))).last(),
                 QString(Locutor::kLargoMaximo, QLatin1Char('a')));
    }

    // The measure tells speech from silence: a second of silence made by sox is not speech.
    void silencioNoEsVoz() {
        QProcess sox;
        sox.start(QStringLiteral("sox"), {"-n", "-r", "22050", "-c", "1", "-b", "16",
                                          Ruta("silencio.wav"), "trim", "0", "1"});
        QVERIFY(sox.waitForFinished(60000));
        QCOMPARE(sox.exitCode(), 0);
        const QHash<QString, double> figuras = Medir(Ruta("silencio.wav"));
        QCOMPARE(figuras.value("Length (seconds)"), 1.0);
        QVERIFY(!EsVoz(figuras));
    }

    // The article's sentence spoken: sound, of a length a listener needs for it.
    void fraseAudible() {
        const QString texto = TextoHablado::Articulo(QStringLiteral("Salame tandilero"), 4509.90);
        const QHash<QString, double> figuras = GrabarYMedir(AjustesVoz(), texto, "frase.wav");
        QVERIFY2(EsVoz(figuras), qPrintable(QStringLiteral("RMS %1, máximo %2")
                                                .arg(figuras.value("RMS amplitude"))
                                                .arg(figuras.value("Maximum amplitude"))));
        // Eleven words at 160 a minute: some seconds, neither a click nor a stuck program.
        const double segundos = figuras.value("Length (seconds)");
        QVERIFY2(segundos > 2.0 && segundos < 20.0, qPrintable(QString::number(segundos)));
    }

    // The speed setting reaches the program: the same sentence lasts longer when slower.
    void velocidad() {
        const QString texto = TextoHablado::Articulo(QStringLiteral("Queso cremoso"), 3372.55);
        AjustesVoz lenta;
        lenta.mVelocidad = AjustesVoz::kVelocidadMinima;
        AjustesVoz rapida;
        rapida.mVelocidad = AjustesVoz::kVelocidadMaxima;
        const double segundosLenta =
            GrabarYMedir(lenta, texto, "lenta.wav").value("Length (seconds)");
        const double segundosRapida =
            GrabarYMedir(rapida, texto, "rapida.wav").value("Length (seconds)");
        QVERIFY(segundosRapida > 0.0);
        QVERIFY2(segundosLenta > 1.5 * segundosRapida,
                 qPrintable(QStringLiteral("%1 s / %2 s").arg(segundosLenta).arg(segundosRapida)));
    }

    // Callar kills a long speech, whether already speaking or not yet started: the program
    // is killed and gone, nothing is reported as said, nothing is logged.
    void callarCortaLoLargo_data() {
        QTest::addColumn<bool>("yaHablando");
        QTest::newRow("en plena voz") << true;
        QTest::newRow("antes de empezar") << false;
    }
    void callarCortaLoLargo() {
        QFETCH(bool, yaHablando);
        Locutor locutor;
        QSignalSpy terminado(&locutor, &Locutor::terminado);
        QSignalSpy cortado(&locutor, &Locutor::cortado);
        locutor.Grabar(TextoLargo(), Ruta("largo.wav"));
        QVERIFY(locutor.Hablando());
        if (yaHablando)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Ruta("largo.wav")).size() > 0, 30000);
        locutor.Callar();
        QVERIFY(!locutor.Hablando());
        QTRY_COMPARE_WITH_TIMEOUT(cortado.count(), 1, 30000);
        QCOMPARE(locutor.ProgramasVivos(), 0);
        // The whole text would have written some 60 MB.
        QVERIFY(QFileInfo(Ruta("largo.wav")).size() < 20000000);
        QCoreApplication::processEvents();
        QCOMPARE(terminado.count(), 0);
        QVERIFY(LineasBitacora().isEmpty());
    }

    // A new text cuts the one being said: the first program is killed, the second says its
    // text whole.
    void nuevoTextoCortaElAnterior() {
        Locutor locutor;
        QSignalSpy terminado(&locutor, &Locutor::terminado);
        QSignalSpy cortado(&locutor, &Locutor::cortado);
        locutor.Grabar(TextoLargo(), Ruta("largo.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Ruta("largo.wav")).size() > 0, 30000);
        locutor.Grabar(TextoHablado::Articulo(QStringLiteral("Pan lactal"), 21), Ruta("corto.wav"));
        QVERIFY(locutor.Hablando());
        QVERIFY(terminado.wait(60000));
        QCOMPARE(terminado.count(), 1);
        QCOMPARE(terminado.at(0).at(0).toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(cortado.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(locutor.ProgramasVivos(), 0, 30000);
        QVERIFY(QFileInfo(Ruta("largo.wav")).size() < 20000000);
        QVERIFY(EsVoz(Medir(Ruta("corto.wav"))));
    }

    // Said through the sound device: the call returns with the program started; without a
    // device (as on a build machine) it ends quietly, and the speaker is free again.
    void decirNoEsperaNiMolesta() {
        Locutor locutor;
        QSignalSpy terminado(&locutor, &Locutor::terminado);
        locutor.Decir(TextoHablado::Articulo(QStringLiteral("Salame tandilero"), 4509.90));
        QVERIFY(locutor.Hablando());
        QVERIFY(terminado.wait(60000));
        QVERIFY(!locutor.Hablando());
        QTRY_COMPARE_WITH_TIMEOUT(locutor.ProgramasVivos(), 0, 30000);
        // A blank text only silences.
        locutor.Decir(QStringLiteral(" \r\n"));
        QVERIFY(!locutor.Hablando());
    }

    // A program that cannot start or that fails is said once in the daily log, however often
    // it is asked to speak, and the kiosk goes on.
    void fallaUnaVezEnBitacora_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("voz");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("programa ausente") << "espeak-ng-inexistente"
                                          << "es-419"
                                          << "no se pudo iniciar espeak-ng-inexistente";
        QTest::newRow("voz desconocida") << "espeak-ng"
                                         << "xx-zz"
                                         << "espeak-ng terminó con código 1";
    }
    void fallaUnaVezEnBitacora() {
        QFETCH(QString, programa);
        QFETCH(QString, voz);
        QFETCH(QString, motivo);
        AjustesVoz ajustes;
        ajustes.mVoz = voz;
        Locutor locutor(ajustes);
        locutor.FijarPrograma(programa);
        QSignalSpy terminado(&locutor, &Locutor::terminado);
        for (int vez = 1; vez <= 2; ++vez) {
            locutor.Decir(QStringLiteral("hola"));
            QTRY_COMPARE_WITH_TIMEOUT(terminado.count(), vez, 60000);
            QCOMPARE(terminado.last().at(0).toBool(), false);
            QVERIFY(!locutor.Hablando());
        }
        QTRY_COMPARE_WITH_TIMEOUT(locutor.ProgramasVivos(), 0, 30000);
        const QStringList lineas = LineasBitacora();
        QCOMPARE(lineas.size(), 1);
        QVERIFY2(lineas.first().contains(QStringLiteral("Voz no disponible: ") + motivo),
                 qPrintable(lineas.first()));
    }
};

PRUEBA_SIN_VENTANAS(TstLocutor)
#include "tst_locutor.moc"
