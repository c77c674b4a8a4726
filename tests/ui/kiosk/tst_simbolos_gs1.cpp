// Real 2D symbols: the demo's GS1 labels drawn by Zint (quiet zones included) and read by
// zxing-cpp, which gives the AIM identifier; the text it read reaches the kiosk as a scanner in
// keyboard mode types it (Ctrl+] for GS) and as a serial scanner sends it, through a
// pseudo-terminal. The right article, lot and expiry are on the screen; an expired lot is
// marked, its price still shown.
#include "core/demo/CatalogoDemo.h"
#include "core/demo/EtiquetasGs1Demo.h"
#include "core/gs1/LectorGs1.h"
#include "core/input/EscanerSerie.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/RelojFijo.h"
#include "support/core/TerminalPrueba.h"
#include "support/ui/PruebaVentanas.h"
#include "ui/kiosk/EscanerKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/shopper/ComplementosKiosco.h"
#include "ui/shopper/PanelComprador.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <memory>
#include <optional>
#include <zint.h>

namespace {

// The day of the scans: the demo's expired label is past, the others are not.
const QDateTime kAhoraGs1(QDate(2027, 6, 1), QTime(10, 0));

// The symbol Zint draws for `datos`, four pixels a module, with its quiet zones.
QImage Dibujar(int simbologia, int modo, const QString& datos) {
    zint_symbol* simbolo = ZBarcode_Create();
    simbolo->symbology = simbologia;
    simbolo->input_mode = modo;
    simbolo->output_options |= BARCODE_QUIET_ZONES;
    simbolo->show_hrt = 0;
    simbolo->scale = 2;
    const QByteArray bytes = datos.toUtf8();
    QImage imagen;
    if (ZBarcode_Encode_and_Buffer(simbolo, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   int(bytes.size()), 0) < ZINT_ERROR)
        imagen = QImage(simbolo->bitmap, simbolo->bitmap_width, simbolo->bitmap_height,
                        3 * simbolo->bitmap_width, QImage::Format_RGB888)
                     .copy();
    ZBarcode_Delete(simbolo);
    return imagen;
}

// What a scanner reads from `imagen`: the AIM identifier, then the text.
QString Leer(const QImage& imagen) {
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB888);
    const ZXing::ImageView vista(rgb.constBits(), rgb.width(), rgb.height(),
                                 ZXing::ImageFormat::RGB, int(rgb.bytesPerLine()));
    const ZXing::Result leido = ZXing::ReadBarcode(vista);
    if (!leido.isValid())
        return QString();
    return QString::fromStdString(leido.symbologyIdentifier() + leido.text());
}

// Types `codigo` and Enter into `destino` as a scanner in keyboard mode: GS as Ctrl+] with the
// text X11 gives it.
void Teclear(QWidget* destino, const QString& codigo) {
    for (const QChar c : codigo + QLatin1Char('\r')) {
        int tecla = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        Qt::KeyboardModifiers modificadores = Qt::NoModifier;
        if (c == LectorGs1::kGS) {
            tecla = Qt::Key_BracketRight;
            modificadores = Qt::ControlModifier;
        } else if (c == QLatin1Char('\r')) {
            tecla = Qt::Key_Return;
        }
        QCoreApplication::postEvent(destino,
                                    new QKeyEvent(QEvent::KeyPress, tecla, modificadores, c));
        QCoreApplication::postEvent(destino,
                                    new QKeyEvent(QEvent::KeyRelease, tecla, modificadores, c));
    }
}

} // namespace

class TstSimbolosGs1 : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mDemo;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;

    // What the screen showed for one scan.
    struct Mostrado {
        QString descripcion, codigo, precio, vencimiento, lote, detalles;
        bool vencido = false;
    };

    Mostrado Escanear(const QString& via, const QString& leido) {
        std::optional<TerminalPrueba> terminal;
        if (via == QLatin1String("serie")) {
            terminal.emplace();
            if (!terminal->valida())
                return {};
        }
        {
            QSettings ini(mDemo->carpeta() + QStringLiteral("cn000pr.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Verificador/Escaner"),
                         terminal ? terminal->nombre() : QString());
        }
        FrmVerificador ventana;
        ventana.setGeometry(0, 0, 1920, 1080);
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);
        auto* complementos = new ComplementosKiosco(ventana);
        EscanerKiosco escaner(ventana);
        ventana.CargarPantalla();
        Mostrado mostrado;
        bool visto = false;
        connect(&ventana, &FrmVerificador::respuestaMostrada, this, [&] {
            const VistaPantalla& v = ventana.vista();
            mostrado = {v.descripcion, v.codigo, v.precio,
                        v.vencimiento, v.lote,   complementos->panel().izquierda()->text(),
                        v.vencido};
            visto = true;
            ventana.mCortarEspera = true;
        });
        if (terminal) {
            if (!escaner.escaner() || !terminal->enviar(leido.toUtf8() + "\r\n"))
                return {};
        } else {
            Teclear(ventana.txtCodigo, leido);
        }
        // Nothing shown leaves every text empty: the caller's checks fail.
        if (!QTest::qWaitFor([&] { return visto; }, 20000) ||
            !QTest::qWaitFor([&] { return !ventana.AtendiendoCodigo(); }, 20000))
            return {};
        return mostrado;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        mDemo = std::make_unique<DemoTemporal>(40, false);
        mDemo->usarComoCarpetaPrograma();
        QSqlQuery espera(mDemo->erp());
        QVERIFY(espera.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = "
                            "'VERIFICADOR_ESPERA'"));
        // Idle, the advertising picture: no offer rotation between the scans.
        QVERIFY(espera.exec("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = "
                            "'VERIFICAOFERTA'"));
        mReloj = std::make_unique<RelojFijo>(kAhoraGs1);
        mReloj->setPasoPorLectura(20);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
    }
    void cleanupTestCase() { mDemo.reset(); }

    void simbolos_data() {
        QTest::addColumn<int>("simbologia");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("datos");
        QTest::addColumn<QString>("aim");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("vence");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QString>("escaneado");
        const QList<EtiquetaGs1Demo> demo = EtiquetasGs1Demo::Todas();
        QCOMPARE(demo.size(), 4);
        struct Simbolo {
            const char* nombre;
            int simbologia;
            int modo;
            const char* aim;
            EtiquetaGs1Demo etiqueta;
        };
        const QList<Simbolo> simbolos{
            {"datamatrix", BARCODE_DATAMATRIX, GS1_MODE, "]d2", demo[0]},
            {"datamatrix vencido", BARCODE_DATAMATRIX, GS1_MODE, "]d2", demo[1]},
            {"databar expanded", BARCODE_DBAR_EXP, GS1_MODE, "]e0", demo[2]},
            {"digital link", BARCODE_QRCODE, UNICODE_MODE, "]Q1", demo[3]},
            {"qr gs1", BARCODE_QRCODE, GS1_MODE, "]Q3", demo[1]},
            {"databar expanded apilado", BARCODE_DBAR_EXPSTK, GS1_MODE, "]e0", demo[0]},
        };
        for (const Simbolo& s : simbolos)
            for (const char* via : {"teclado", "serie"})
                QTest::addRow("%s por %s", s.nombre, via)
                    << s.simbologia << s.modo << s.etiqueta.datos << QString::fromLatin1(s.aim)
                    << s.etiqueta.numeroArticulo << s.etiqueta.vencimiento << s.etiqueta.lote
                    << s.etiqueta.escaneado;
    }
    void simbolos() {
        QFETCH(int, simbologia);
        QFETCH(int, modo);
        QFETCH(QString, datos);
        QFETCH(QString, aim);
        QFETCH(qint64, numero);
        QFETCH(QString, vence);
        QFETCH(QString, lote);
        const QImage simbolo = Dibujar(simbologia, modo, datos);
        QVERIFY(!simbolo.isNull());
        const QString leido = Leer(simbolo);
        QVERIFY2(leido.startsWith(aim), qPrintable(leido));
        // What docs/gs1.md says the scanner sends carries the same data.
        QFETCH(QString, escaneado);
        const auto documentado = LectorGs1::Leer(escaneado, LectorGs1::kGS, kAhoraGs1.date()).datos;
        const auto real = LectorGs1::Leer(leido, LectorGs1::kGS, kAhoraGs1.date()).datos;
        QVERIFY(documentado && real);
        QCOMPARE(documentado->json(kAhoraGs1.date()), real->json(kAhoraGs1.date()));

        QSqlQuery articulo(mDemo->erp());
        articulo.prepare("SELECT Descripcion, Presentacion, CodigoBarra FROM V_MA_ARTICULOS "
                         "WHERE CodigoBarra = ?");
        articulo.addBindValue(CatalogoDemo(numero).articulo(numero).codigoBarra);
        QVERIFY(articulo.exec() && articulo.next());
        const QString via = QString::fromLatin1(QTest::currentDataTag()).section(' ', -1);
        const Mostrado mostrado = Escanear(via, leido);
        QVERIFY2(mostrado.descripcion.startsWith(articulo.value(0).toString().trimmed()),
                 qPrintable(mostrado.descripcion));
        QCOMPARE(mostrado.codigo, "Cod: " + articulo.value(2).toString().trimmed());
        QVERIFY(mostrado.precio.startsWith("$ "));
        QCOMPARE(mostrado.vencimiento, "Vence " + vence);
        QCOMPARE(mostrado.lote, "Lote " + lote);
        const bool vencido = QDate::fromString(vence, "dd/MM/yyyy") < kAhoraGs1.date();
        QCOMPARE(mostrado.vencido, vencido);
        // Beside the price: the expiry and lot, and an expired lot's mark in red, larger.
        QVERIFY2(mostrado.detalles.contains("Vence " + vence) &&
                     mostrado.detalles.contains("Lote " + lote),
                 qPrintable(mostrado.detalles));
        QCOMPARE(mostrado.detalles.contains(QRegularExpression(
                     "color:#c62828; font-weight:bold; font-size:\\d+px\">VENCIDO<")),
                 vencido);
    }
};

PRUEBA_CON_VENTANAS(TstSimbolosGs1)
#include "tst_simbolos_gs1.moc"
