#include "support/ui/PruebaVentanas.h"
#include "ui/progress/Dll_Display.h"
#include "ui/progress/Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

using Linea = std::optional<QVariant>;

QStringList lineasDe(const Lbf_CtrlDisplay* ventana) {
    QStringList textos;
    for (int i = 0; i < 3; ++i)
        textos << ventana->findChild<QLabel*>(QStringLiteral("LblCtrol%1").arg(i))->text();
    return textos;
}

QPushButton* botonCancelar(const Lbf_CtrlDisplay* ventana) {
    return ventana->findChild<QPushButton*>(QStringLiteral("CmdDisplayCancelar"));
}

QImage imagenMostrada(const Lbf_CtrlDisplay* ventana) {
    return ventana->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage();
}

} // namespace

class TstCartelProgreso : public QObject {
    Q_OBJECT

private slots:
    void ventanaComoSeDiseno() {
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
        Lbf_CtrlDisplay* ventana = cartel.ventana();
        QVERIFY(ventana);
        QVERIFY(ventana->isVisible());
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Conectando Base de Datos"));
        QVERIFY(ventana->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(ventana->size(), QSize(523, 186));
        const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(ventana->frameGeometry().center().x() - pantalla.center().x(), 0);
        QVERIFY(qAbs(ventana->frameGeometry().center().y() - pantalla.center().y()) <= 1);
        QCOMPARE(ventana->windowOpacity(), 200 / 255.0);
        QCOMPARE(lineasDe(ventana), QStringList({"", "", ""}));
        for (int i = 0; i < 3; ++i) {
            const auto* etiqueta = ventana->findChild<QLabel*>(QStringLiteral("LblCtrol%1").arg(i));
            QVERIFY(etiqueta->font().bold());
            QCOMPARE(etiqueta->font().pointSize(), 12);
            QCOMPARE(etiqueta->alignment(), Qt::AlignCenter);
            QCOMPARE(etiqueta->y(), QList<int>({8, 32, 56})[i]);
        }
        const auto* reloj = ventana->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(reloj && reloj->isActive());
        QCOMPARE(reloj->interval(), 100);
        QCOMPARE(imagenMostrada(ventana), ventana->cuadro(1).toImage());
        // White background: a corner pixel of the real rendering.
        QCOMPARE(ventana->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
    }

    // Each call replaces only the lines it is given; Null shows empty.
    void lineas_data() {
        QTest::addColumn<QList<QList<Linea>>>("llamadas");
        QTest::addColumn<QStringList>("esperadas");
        const Linea no = std::nullopt;
        const Linea nulo = QVariant();
        auto texto = [](const char* t) { return Linea(QVariant(QString::fromUtf8(t))); };

        QTest::newRow("las tres") << QList<QList<Linea>>{{texto("Iniciando Aplicacion"),
                                                          texto("verificador"),
                                                          texto("Espere por favor")}}
                                  << QStringList{"Iniciando Aplicacion", "verificador",
                                                 "Espere por favor"};
        QTest::newRow("solo la segunda")
            << QList<QList<Linea>>{{texto("uno"), texto("dos"), texto("tres")},
                                   {no, texto("Descargando Publicidades"), no}}
            << QStringList{"uno", "Descargando Publicidades", "tres"};
        QTest::newRow("nulo vacia")
            << QList<QList<Linea>>{{texto("uno"), texto("dos"), texto("tres")}, {nulo, no, nulo}}
            << QStringList{"", "dos", ""};
        QTest::newRow("numero") << QList<QList<Linea>>{{Linea(QVariant(42)), no, no}}
                                << QStringList{"42", "", ""};
        QTest::newRow("ninguna") << QList<QList<Linea>>{{texto("a"), no, no}, {no, no, no}}
                                 << QStringList{"a", "", ""};
    }
    void lineas() {
        QFETCH(QList<QList<Linea>>, llamadas);
        QFETCH(QStringList, esperadas);
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Cargando"), false);
        for (const QList<Linea>& llamada : llamadas)
            QVERIFY(!cartel.CartelMostrar(llamada[0], llamada[1], llamada[2]));
        QCOMPARE(lineasDe(cartel.ventana()), esperadas);
    }

    void lineasSePintan() {
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Cargando"), false);
        auto* etiqueta = cartel.ventana()->findChild<QLabel*>(QStringLiteral("LblCtrol1"));
        const QImage vacia = etiqueta->grab().toImage();
        cartel.CartelMostrar(std::nullopt, QVariant(QStringLiteral("Espere por favor")));
        const QImage escrita = etiqueta->grab().toImage();
        QVERIFY(vacia != escrita);
        // The text is centred: the first and last dark columns sit equally far from the edges.
        int izquierda = -1, derecha = -1;
        for (int x = 0; x < escrita.width(); ++x) {
            for (int y = 0; y < escrita.height(); ++y) {
                if (qGray(escrita.pixel(x, y)) < 128) {
                    if (izquierda < 0)
                        izquierda = x;
                    derecha = x;
                }
            }
        }
        QVERIFY(izquierda > 0);
        QVERIFY(qAbs(izquierda - (escrita.width() - 1 - derecha)) <= 3);
    }

    void cancelar_data() {
        QTest::addColumn<bool>("permite");
        QTest::newRow("sin boton") << false;
        QTest::newRow("con boton") << true;
    }
    void cancelar() {
        QFETCH(bool, permite);
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Cargando"), permite);
        QPushButton* boton = botonCancelar(cartel.ventana());
        QCOMPARE(boton->isVisible(), permite);
        QCOMPARE(boton->text(), QStringLiteral("&Cancelar"));
        QVERIFY(!cartel.CartelMostrar(QVariant(QStringLiteral("uno"))));
        if (permite)
            QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(boton->text(), permite ? QStringLiteral("Abortado") : QStringLiteral("&Cancelar"));
        QCOMPARE(cartel.CartelMostrar(), permite);
        // The request stays until the window is discarded.
        QCOMPARE(cartel.CartelMostrar(QVariant(QStringLiteral("dos"))), permite);
    }

    // Frames 1 to 12 in order, then 1 again; frame 1 is shown before the first tick.
    void animacion() {
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Cargando"), false);
        Lbf_CtrlDisplay* ventana = cartel.ventana();
        QSet<QByteArray> distintos;
        for (int numero = 1; numero <= Lbf_CtrlDisplay::kCuadros; ++numero) {
            QImage cuadro = ventana->cuadro(numero).toImage();
            distintos.insert(QByteArray(reinterpret_cast<const char*>(cuadro.constBits()),
                                        cuadro.sizeInBytes()));
        }
        QCOMPARE(distintos.size(), 12);

        for (int tic = 1; tic <= 12; ++tic) {
            ventana->Timer1_Timer();
            QCOMPARE(imagenMostrada(ventana), ventana->cuadro(tic).toImage());
        }
        QCOMPARE(ventana->contador(), 0);
        ventana->Timer1_Timer();
        QCOMPARE(imagenMostrada(ventana), ventana->cuadro(1).toImage());
        QCOMPARE(ventana->contador(), 1);
    }

    // The timer itself drives the frames while events run.
    void animacionConEventos() {
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Cargando"), false);
        const Lbf_CtrlDisplay* ventana = cartel.ventana();
        QTRY_COMPARE(imagenMostrada(ventana), ventana->cuadro(3).toImage());
    }

    void cerrarYVolverAEmpezar() {
        Dll_Display cartel;
        cartel.CartelInicio(QStringLiteral("Cargando"), true);
        cartel.CartelMostrar(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")),
                             QVariant(QStringLiteral("c")));
        QTest::mouseClick(botonCancelar(cartel.ventana()), Qt::LeftButton);
        cartel.ventana()->Timer1_Timer();
        const QPointer<Lbf_CtrlDisplay> anterior(cartel.ventana());
        cartel.CartelCerrar();
        QVERIFY(!cartel.ventana());
        QVERIFY(anterior.isNull());

        cartel.CartelInicio(QStringLiteral("Cargando"), true);
        const Lbf_CtrlDisplay* nueva = cartel.ventana();
        QVERIFY(nueva && nueva->isVisible());
        QCOMPARE(lineasDe(nueva), QStringList({"", "", ""}));
        QCOMPARE(botonCancelar(nueva)->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(nueva->contador(), 0);
        QVERIFY(!cartel.CartelMostrar());
    }

    // Updating or closing without a start creates the window on demand, hidden.
    void sinInicio() {
        Dll_Display cartel;
        QVERIFY(!cartel.CartelMostrar(QVariant(QStringLiteral("x"))));
        QVERIFY(cartel.ventana());
        QVERIFY(!cartel.ventana()->isVisible());
        QCOMPARE(lineasDe(cartel.ventana()), QStringList({"x", "", ""}));
        cartel.CartelCerrar();
        QVERIFY(!cartel.ventana());
        cartel.CartelCerrar();
        QVERIFY(!cartel.ventana());
    }

    // The program reaches the sign through the seam once it is installed.
    void atravesDelSeam() {
        Dll_Display cartel;
        CartelProgreso* anterior = instalarCartelProgreso(&cartel);
        cartelProgreso().CartelInicio(QStringLiteral("Cargando"), false);
        cartelProgreso().CartelMostrar(QVariant(QStringLiteral("Cargando")));
        QVERIFY(cartel.ventana() && cartel.ventana()->isVisible());
        QCOMPARE(lineasDe(cartel.ventana())[0], QStringLiteral("Cargando"));
        cartelProgreso().CartelCerrar();
        QVERIFY(!cartel.ventana());
        instalarCartelProgreso(anterior);
    }
};

PRUEBA_CON_VENTANAS(TstCartelProgreso)
#include "tst_cartel_progreso.moc"
