// The configuration dialog on a kiosk's own screen: 1280 x 1024, over the full-screen kiosk.

#include "BaseConfiguracion.h"
#include "ModalGuionado.h"
#include "PantallaQuiosco.h"
#include "config_dialog/frmConfiVerificador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TstPantallaConfiguracion : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mCarpeta;

    // Every caption, button and box of the visible tab has at least the room its text asks
    // for: nothing is cut or squeezed.
    static void todoLegible(QWidget* dialogo, const QString& pestana) {
        for (QWidget* c : dialogo->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                continue;
            if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) &&
                !qobject_cast<QLineEdit*>(c))
                continue;
            QSize pide = c->minimumSizeHint();
            // A push button only needs room for its text; the style would make "..." wide.
            if (auto* boton = qobject_cast<QPushButton*>(c))
                pide.setWidth(boton->fontMetrics().horizontalAdvance(boton->text()) + 8);
            QVERIFY2(c->width() >= pide.width() && c->height() >= pide.height(),
                     qPrintable(QStringLiteral("%1 on %2: %3x%4, asks %5x%6")
                                    .arg(c->objectName(), pestana)
                                    .arg(c->width())
                                    .arg(c->height())
                                    .arg(pide.width())
                                    .arg(pide.height())));
            // Text at least of the platform's usual size.
            QVERIFY2(c->fontInfo().pixelSize() >= 11, qPrintable(c->objectName()));
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
    }

    void centradoYLegibleSobreElQuiosco() {
        QScreen* pantalla = QGuiApplication::primaryScreen();
        QCOMPARE(pantalla->geometry().size(), QSize(1280, 1024));
        BaseConfiguracion base(mCarpeta.path());
        // The longest captions the dialog can hold.
        base.poner(QStringLiteral("Verificador_Descripcion"),
                   QStringLiteral("F Arial Rounded MT Bold, T 72, L Bold"));
        base.poner(QStringLiteral("Verificador_Publicidad_Descripcion"),
                   QStringLiteral("F Arial Rounded MT Bold, T 120, L Bold"));

        QWidget quiosco;
        quiosco.setWindowFlag(Qt::FramelessWindowHint);
        quiosco.setGeometry(pantalla->geometry());
        quiosco.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&quiosco));

        frmConfiVerificador dialogo(&quiosco);
        bool revisado = false;
        alAbrirse<frmConfiVerificador>([&](frmConfiVerificador* abierto) {
            QCOMPARE(abierto, &dialogo);
            const QRect marco = abierto->frameGeometry();
            QVERIFY2(pantalla->geometry().contains(marco),
                     qPrintable(QStringLiteral("%1x%2").arg(marco.width()).arg(marco.height())));
            QVERIFY(qAbs(marco.center().x() - quiosco.geometry().center().x()) <= 2);
            QVERIFY(qAbs(marco.center().y() - quiosco.geometry().center().y()) <= 2);
            auto* pestanas = abierto->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            for (int i = 0; i < pestanas->count(); ++i) {
                pestanas->setCurrentIndex(i);
                QApplication::processEvents();
                todoLegible(abierto, pestanas->tabText(i));
                const QString captura = qEnvironmentVariable("VERIFICADOR_CAPTURA");
                if (!captura.isEmpty())
                    abierto->grab().save(captura + QString::number(i) + QStringLiteral(".png"));
            }
            revisado = true;
            QTest::mouseClick(abierto->findChild<QAbstractButton*>(QStringLiteral("cmdsalir")),
                              Qt::LeftButton);
        });
        QCOMPARE(dialogo.exec(), int(QDialog::Rejected));
        QVERIFY(revisado);
        QVERIFY(quiosco.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

QTEST_MAIN_PANTALLA_QUIOSCO(TstPantallaConfiguracion)
#include "tst_pantalla_configuracion.moc"
