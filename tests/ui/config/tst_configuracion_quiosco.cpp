// The configuration dialog opened from the kiosk screen, a real full-screen window on a
// 1280 x 1024 monitor, on the demo ERP: a right-button press opens it centred over the screen,
// "Grabar" re-initialises the screen with what was chosen, "Salir" leaves the settings alone.

#include "DialogoComunGuionado.h"
#include "ManejoDialogo.h"
#include "ModalGuionado.h"
#include "PantallaQuiosco.h"
#include "core/db/DB_Dll.h"
#include "core/settings/Configuracion.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "ui/config/GuardiaConfiguracion.h"
#include "ui/config/frmConfiVerificador.h"
#include "ui/kiosk/FrmVerificador.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <memory>

using namespace ManejoDialogo;

namespace {

using Fuente = DialogoComun::Fuente;

// Every caption, button and box of the dialog's visible tab has the room its text asks for,
// in a font of the platform's usual size.
void todoLegible(QWidget* dialogo, const QString& pestana) {
    for (QWidget* c : dialogo->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) &&
            !qobject_cast<QLineEdit*>(c))
            continue;
        QSize pide = c->minimumSizeHint();
        // A push button only needs room for its text; the style would make ".." wide.
        if (auto* boton = qobject_cast<QPushButton*>(c))
            pide.setWidth(boton->fontMetrics().horizontalAdvance(boton->text()) + 8);
        QVERIFY2(c->width() >= pide.width() && c->height() >= pide.height(),
                 qPrintable(QStringLiteral("%1 on %2: %3x%4, asks %5x%6")
                                .arg(c->objectName(), pestana)
                                .arg(c->width())
                                .arg(c->height())
                                .arg(pide.width())
                                .arg(pide.height())));
        QVERIFY2(c->fontInfo().pixelSize() >= 11, qPrintable(c->objectName()));
    }
}

} // namespace

class TstConfiguracionQuiosco : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoTemporal> mDemo;
    std::unique_ptr<OperadorGuionado> mOperador;
    std::unique_ptr<FrmVerificador> mVentana;

    // Every row of the configuration table, read past the session.
    QMap<QString, QString> filas() {
        QMap<QString, QString> resultado;
        QSqlQuery consulta(mDemo->erp());
        consulta.exec(QStringLiteral("SELECT CLAVE, Grupo, VALOR FROM TA_CONFIGURACION"));
        while (consulta.next())
            resultado.insert(consulta.value(0).toString() + '/' + consulta.value(1).toString(),
                             consulta.value(2).toString());
        return resultado;
    }

    // A right-button press on the screen's background; `enElDialogo` runs while the dialog is
    // open and must close it.
    void clicDerecho(std::function<void(frmConfiVerificador*)> enElDialogo) {
        bool abierto = false;
        alAbrirse<frmConfiVerificador>([&](frmConfiVerificador* dialogo) {
            abierto = true;
            enElDialogo(dialogo);
        });
        QTest::mouseClick(mVentana.get(), Qt::RightButton, {}, QPoint(640, 400));
        QVERIFY(abierto);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(mVentana->findChildren<frmConfiVerificador*>().isEmpty());
    }

private slots:
    void initTestCase() {
        mDemo = std::make_unique<DemoTemporal>(20, true);
        mDemo->usarComoCarpetaPrograma();
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
        // Picture advertising with nothing to rotate: the idle screen stays still.
        GrabaCfg(QStringLiteral("Verificaoferta"), QStringLiteral("NO"));
        GrabaCfg(QStringLiteral("Verificador_Medidas"), QStringLiteral("1280x1024"));
    }

    void init() {
        mOperador->olvidar();
        mVentana = std::make_unique<FrmVerificador>();
        frmConfiVerificador::InstalarEn(*mVentana);
        mVentana->CargarPantalla();
        QVERIFY(QTest::qWaitForWindowExposed(mVentana.get()));
    }
    void cleanup() { mVentana.reset(); }
    void cleanupTestCase() {
        mOperador.reset();
        mDemo.reset();
    }

    // Opened modally, centred over the full-screen kiosk, everything readable on every tab.
    void centradoYLegible() {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
        QCOMPARE(mVentana->geometry(), QRect(0, 0, 1280, 1024));
        clicDerecho([this](frmConfiVerificador* dialogo) {
            QCOMPARE(dialogo->parentWidget(), mVentana.get());
            QVERIFY(dialogo->isModal());
            QCOMPARE(dialogo->windowTitle(), QStringLiteral("Configuracion de verificador"));
            const QRect marco = dialogo->frameGeometry();
            QVERIFY(QRect(0, 0, 1280, 1024).contains(marco));
            QVERIFY(qAbs(marco.center().x() - 640) <= 2);
            QVERIFY(qAbs(marco.center().y() - 512) <= 2);
            auto* pestanas = control<QTabWidget>(dialogo, "SSTab1");
            for (int i = 0; i < pestanas->count(); ++i) {
                pestanas->setCurrentIndex(i);
                QApplication::processEvents();
                todoLegible(dialogo, pestanas->tabText(i));
                const QString captura = qEnvironmentVariable("VERIFICADOR_CAPTURA");
                if (!captura.isEmpty())
                    mVentana->screen()->grabWindow(0).save(captura + QString::number(i) +
                                                           QStringLiteral(".png"));
            }
            pulsar(dialogo, "cmdsalir");
        });
        QVERIFY(mVentana->isVisible());
        QTRY_VERIFY(mVentana->txtCodigo->hasFocus());
    }

    // What the operator changes shows on the kiosk once "Grabar" closed the dialog.
    void grabarReinicializaLaPantalla() {
        DialogoComunGuionado comun;
        comun.colores.enqueue(QColor(0, 0, 255));
        comun.fuentes.enqueue(Fuente{QStringLiteral("Times New Roman"), 40, true, false});
        comun.fuentes.enqueue(Fuente{QStringLiteral("Courier New"), 30, false, true});
        clicDerecho([](frmConfiVerificador* dialogo) {
            escribir(dialogo, "txtEspera", QStringLiteral("9"));
            escribir(dialogo, "txtTextoVerificador", QStringLiteral("Bienvenidos a la tienda"));
            pulsar(dialogo, "Command1");
            pulsar(dialogo, "cmdDescPublicidad");
            pulsar(dialogo, "cmdCodigo");
            pulsar(dialogo, "CmdGrabar");
        });
        QCOMPARE(comun.pedidos.size(), 3);
        FrmVerificador& v = *mVentana;
        QCOMPARE(v.mEspera, 9);
        QCOMPARE(v.mTextoBienvenida, QStringLiteral("Bienvenidos a la tienda"));
        QCOMPARE(v.lblTexto->text(), QStringLiteral("Bienvenidos a la tienda"));
        // Advertising font and text colour, applied by Inicializa.
        QCOMPARE(v.lblDescArticulo->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(v.lblDescArticulo->font().pointSize(), 40);
        QVERIFY(v.lblDescArticulo->font().bold());
        QCOMPARE(v.lblDescArticulo->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(v.lblPrecioArticulo->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The normal code font, applied when the dialog closed.
        QCOMPARE(v.lblCodigo->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(v.lblCodigo->font().pointSize(), 30);
        QVERIFY(v.lblCodigo->font().italic());
        QCOMPARE(Cfg(QStringLiteral("Verificador_Codigo")),
                 QStringLiteral("F Courier New, T 30, L Italic"));
        QTRY_VERIFY(v.txtCodigo->hasFocus());
    }

    // "Salir" writes nothing; the screen goes on with the settings it had.
    void salirDejaTodoComoEstaba() {
        const auto antes = filas();
        const qint32 espera = mVentana->mEspera;
        clicDerecho([](frmConfiVerificador* dialogo) {
            escribir(dialogo, "txtEspera", QStringLiteral("44"));
            pulsar(dialogo, "CmdRecomendada");
            pulsar(dialogo, "cmdsalir");
        });
        QCOMPARE(filas(), antes);
        QCOMPARE(mVentana->mEspera, espera);
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // With a configuration password, a right-button press asks for it first: three wrong
    // answers and the dialog never opens; the right one, clicked, opens it.
    void claveAntesDelDialogo() {
        const QString ini = mDemo->carpeta() + "cn000pr.ini";
        QFile archivo(ini);
        const bool habia = archivo.exists();
        QByteArray original;
        if (habia && archivo.open(QIODevice::ReadOnly))
            original = archivo.readAll();
        archivo.close();
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(original + "\r\n[Verificador]\r\nClaveConfiguracion=s3creta\r\n");
        archivo.close();
        const auto restaurar = qScopeGuard([&] {
            if (habia) {
                QFile f(ini);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    f.write(original);
            } else {
                QFile::remove(ini);
            }
        });

        int pedidas = 0;
        const auto responder = [&](QStringList claves) {
            alAbrirse<GuardiaConfiguracion>([&pedidas, claves](GuardiaConfiguracion* g) {
                ++pedidas;
                for (const QString& clave : claves) {
                    QTest::keyClicks(g->txtClave, clave);
                    QTest::mouseClick(g->cmdAceptar, Qt::LeftButton);
                }
            });
        };
        responder({"1234", "KWZTB", "s3creto"});
        QTest::mouseClick(mVentana.get(), Qt::RightButton, {}, QPoint(640, 400));
        QCOMPARE(pedidas, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        responder({"s3creta"});
        clicDerecho([](frmConfiVerificador* dialogo) { pulsar(dialogo, "cmdsalir"); });
        QCOMPARE(pedidas, 2);
        QVERIFY(mOperador->mensajes().isEmpty());
    }
};

PRUEBA_EN_PANTALLA_QUIOSCO(TstConfiguracionQuiosco)
#include "tst_configuracion_quiosco.moc"
