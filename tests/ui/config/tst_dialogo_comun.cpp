#include "ModalGuionado.h"
#include "support/ui/PruebaVentanas.h"
#include "ui/config/DialogoComunQt.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Qt's own font, colour and file dialogs behind the common dialog, answered as an operator
// would.
class TstDialogoComun : public QObject {
    Q_OBJECT

private slots:
    void fuenteElegida_data() {
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<bool>("cursiva");
        QTest::addColumn<int>("tamano");
        QTest::newRow("regular") << false << false << 12;
        QTest::newRow("negrita") << true << false << 20;
        QTest::newRow("cursiva") << false << true << 36;
        QTest::newRow("negrita cursiva") << true << true << 72;
    }
    void fuenteElegida() {
        QFETCH(bool, negrita);
        QFETCH(bool, cursiva);
        QFETCH(int, tamano);
        const QString familia = QStringLiteral("Liberation Serif");
        if (!QFontDatabase::families().contains(familia))
            QSKIP("Liberation Serif is not installed");
        alAbrirse<QFontDialog>([&](QFontDialog* dialogo) {
            QFont fuente(familia, tamano);
            fuente.setBold(negrita);
            fuente.setItalic(cursiva);
            dialogo->setCurrentFont(fuente);
            dialogo->accept();
        });
        DialogoComunQt comun;
        const auto elegida = comun.elegirFuente(nullptr, QFont(QStringLiteral("Arial"), 9));
        QVERIFY(elegida.has_value());
        QCOMPARE(elegida->cara, familia);
        QCOMPARE(elegida->tamano, float(tamano));
        QCOMPARE(elegida->negrita, negrita);
        QCOMPARE(elegida->cursiva, cursiva);
    }

    void fuenteCancelada() {
        alAbrirse<QFontDialog>([](QFontDialog* dialogo) { dialogo->reject(); });
        DialogoComunQt comun;
        QVERIFY(!comun.elegirFuente(nullptr, QFont()).has_value());
    }

    void colorElegido() {
        alAbrirse<QColorDialog>([](QColorDialog* dialogo) {
            QCOMPARE(dialogo->currentColor(), QColor(10, 20, 30));
            dialogo->setCurrentColor(QColor(255, 128, 0));
            dialogo->accept();
        });
        DialogoComunQt comun;
        QCOMPARE(comun.elegirColor(nullptr, QColor(10, 20, 30)),
                 std::optional(QColor(255, 128, 0)));
        alAbrirse<QColorDialog>([](QColorDialog* dialogo) { dialogo->reject(); });
        QVERIFY(!comun.elegirColor(nullptr, Qt::white).has_value());
    }

    void archivoElegido() {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString foto = carpeta.filePath(QStringLiteral("Fondo.JPG"));
        QVERIFY(QFile(foto).open(QIODevice::WriteOnly));
        alAbrirse<QFileDialog>([&](QFileDialog* dialogo) {
            QCOMPARE(dialogo->windowTitle(), QStringLiteral("Buscar Archivos"));
            QCOMPARE(dialogo->nameFilters(),
                     QStringList{"Archivos de Imagenes (*.Jpeg *.Jpg *.Gif *.png)"});
            QCOMPARE(dialogo->fileMode(), QFileDialog::ExistingFile);
            dialogo->setDirectory(carpeta.path());
            // The name typed as the operator would, into the file name box once the dialog has
            // the focus (selectFile leaves a box that has the focus as it is, so it depended on
            // whether the dialog had been activated yet).
            dialogo->activateWindow();
            auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nombre);
            QTRY_VERIFY(nombre->hasFocus());
            QTest::keyClicks(nombre, QFileInfo(foto).fileName());
            // Closed as its open button closes it, without the file checks that could stop on
            // a message box of their own.
            static_cast<QDialog*>(dialogo)->done(QDialog::Accepted);
        });
        DialogoComunQt comun;
        const QString filtro = QStringLiteral("Archivos de Imagenes|*.Jpeg;*.Jpg;*.Gif;*.png");
        QCOMPARE(comun.elegirArchivo(nullptr, QStringLiteral("Buscar Archivos"), filtro),
                 std::optional(foto));
        alAbrirse<QFileDialog>([](QFileDialog* dialogo) { dialogo->reject(); });
        QVERIFY(!comun.elegirArchivo(nullptr, QStringLiteral("Buscar Archivos"), filtro));
    }

    void filtroQt_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("uno") << "Archivos de Imagenes|*.Jpeg;*.Jpg;*.Gif;*.png"
                             << "Archivos de Imagenes (*.Jpeg *.Jpg *.Gif *.png)";
        QTest::newRow("dos") << "Imagenes|*.jpg|Todos|*.*"
                             << "Imagenes (*.jpg);;Todos (*.*)";
        QTest::newRow("vacio") << ""
                               << "";
    }
    void filtroQt() {
        QFETCH(QString, filtro);
        QFETCH(QString, esperado);
        QCOMPARE(DialogoComunQt::FiltroQt(filtro), esperado);
    }
};

PRUEBA_CON_VENTANAS(TstDialogoComun)
#include "tst_dialogo_comun.moc"
