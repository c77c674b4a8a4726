// The shopper's details on the real kiosk window (offscreen, 1920 × 1080) over a demo ERP in
// SQLite: a scale label shows its total on the price line, with its weight and the price per
// kilo beside it; an offer shows its mark, the regular price crossed out and the saving; a
// packaged article its price per unit; a scanned article is spoken once it is on the screen.
// With every detail off the screen is as it always was.
#include "core/fleet/MetricasKiosco.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/shopper/FichaComprador.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "ui/fleet/MonitoreoKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/shopper/ComplementosKiosco.h"
#include "ui/shopper/PanelComprador.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

using comprador::Etiqueta;
using comprador::FichaComprador;

namespace {

const QDateTime kAhora(QDate(2024, 3, 5), QTime(10, 0, 0));

QString TextoVisible(const QLabel* lado) {
    if (!lado->isVisible())
        return QString();
    QTextDocument documento;
    documento.setHtml(lado->text());
    return documento.toPlainText().replace(QChar::Nbsp, u' ');
}

// What the screen showed while the article was on display.
struct Vista {
    QString descripcion, precio, medida, oferta;
    bool tachado = false;
};

} // namespace

class TstComplementosKiosco : public QObject {
    Q_OBJECT

    std::unique_ptr<FichaComprador> mFicha;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;
    std::unique_ptr<FrmVerificador> mVentana;
    ComplementosKiosco* mComplementos = nullptr;

    void NuevaVentana() {
        mVentana = std::make_unique<FrmVerificador>();
        mComplementos = new ComplementosKiosco(*mVentana);
        mVentana->CargarPantalla();
    }

    Vista Mostrado(const QString& codigo) {
        FrmVerificador& v = *mVentana;
        Vista vista;
        QTimer observar;
        connect(&observar, &QTimer::timeout, this, [&] {
            if (v.lblCodigo->text().isEmpty())
                return;
            observar.stop();
            vista.descripcion = v.lblDescArticulo->text();
            vista.precio = v.lblPrecioArticulo->text();
            vista.medida = TextoVisible(mComplementos->panel().izquierda());
            vista.oferta = TextoVisible(mComplementos->panel().derecha());
            vista.tachado = mComplementos->panel().derecha()->text().contains("line-through");
        });
        observar.start(0);
        QTest::keyClicks(v.txtCodigo, codigo);
        QTest::keyClick(v.txtCodigo, Qt::Key_Return);
        return vista;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        mFicha = std::make_unique<FichaComprador>();
        mFicha->demo().usarComoCarpetaPrograma();
        mFicha->Ajustar("Verificador_Espera", "1");
        mFicha->Ajustar("Verificador_Medidas", "1920x1080");
        mReloj = std::make_unique<RelojFijo>(kAhora);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mFicha->demo().iniciarPrograma());
    }
    void init() { mReloj->setPasoPorLectura(20); }
    void cleanup() {
        mVentana.reset();
        mReloj->setPasoPorLectura(0);
    }
    void cleanupTestCase() {
        mVentana.reset();
        mFicha.reset();
    }

    void detalles_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("medida");
        QTest::addColumn<QString>("oferta");
        QTest::newRow("contenido del envase") << "7790000000017"
                                              << "$ 1.234,50"
                                              << "$ 2.469,00 el kg"
                                              << "";
        QTest::newRow("oferta") << "7790000000024"
                                << "$ 890,00"
                                << "$ 593,33 el litro"
                                << " OFERTA \n$ 980,00\nAhorrás $ 90,00";
        QTest::newRow("etiqueta de balanza") << Etiqueta("204321033725") << "$ 337,25"
                                             << "$ 8.990,00 el kg"
                                             << "";
    }
    void detalles() {
        QFETCH(QString, codigo);
        mFicha->Todos(true);
        NuevaVentana();
        // What the scan record and the metrics are given is what the screen shows.
        QSignalSpy dado(mVentana.get(), &FrmVerificador::respuestaMostrada);
        const Vista vista = Mostrado(codigo);
        QTEST(vista.precio, "precio");
        QCOMPARE(dado.size(), 1);
        QCOMPARE(dado.at(0).at(0).toString(), vista.precio);
        QTEST(vista.medida, "medida");
        QTEST(vista.oferta, "oferta");
        QCOMPARE(vista.tachado, !vista.oferta.isEmpty());
        // Gone with the display.
        QVERIFY(!mComplementos->panel().izquierda()->isVisible());
        QVERIFY(!mComplementos->panel().derecha()->isVisible());
    }

    void etiquetaConPeso() {
        mFicha->Todos(true);
        mFicha->Ajustar("Verificador_BalanzaValor", "PESO");
        mFicha->Ajustar("Verificador_BalanzaValorPos", "7,6,3");
        NuevaVentana();
        const Vista vista = Mostrado(Etiqueta("204321000746"));
        mFicha->Ajustar("Verificador_BalanzaValor", "IMPORTE");
        mFicha->Ajustar("Verificador_BalanzaValorPos", "7,6,2");
        QCOMPARE(vista.precio, "$ 6.706,54");
        QCOMPARE(vista.medida, "0,746 kg\n$ 8.990,00 el kg");
    }

    // Said once the article is on the screen; the next scan's article is said in its turn.
    void precioHablado() {
        mFicha->Todos(true);
        NuevaVentana();
        QSignalSpy dicho(mComplementos, &ComplementosKiosco::hablando);
        QStringList enPantalla;
        connect(mComplementos, &ComplementosKiosco::hablando, this,
                [&] { enPantalla << mVentana->lblPrecioArticulo->text(); });
        Mostrado("7790000000017");
        Mostrado(Etiqueta("204321033725"));
        QCOMPARE(dicho.size(), 2);
        QCOMPARE(dicho.at(0).at(0).toString(),
                 "Yerba Mate Suave, mil doscientos treinta y cuatro pesos con cincuenta centavos");
        QCOMPARE(dicho.at(1).at(0).toString(),
                 "Queso Tybo, trescientos treinta y siete pesos con veinticinco centavos");
        QCOMPARE(enPantalla, QStringList({"$ 1.234,50", "$ 337,25"}));
    }

    // The amount a GS1 code carries sets the price only where the till charges it (an article
    // sold by weight, labels read); the screen, the spoken text, the amount the scan record is
    // given and the command-line check agree for forged and genuine codes alike.
    void importeDelCodigo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("hablado");
        QTest::addColumn<double>("importe");
        QTest::newRow("importe impreso en un articulo por unidad")
            << "]d2" + QStringLiteral("01077911110000123922100") << "$ 1.500,00"
            << "Leche entera, mil quinientos pesos" << 1500.0;
        QTest::newRow("enlace digital con importe")
            << "https://id.example.com/01/07791111000012?3922=1"
            << "$ 1.500,00"
            << "Leche entera, mil quinientos pesos" << 1500.0;
        QTest::newRow("peso en un articulo por unidad")
            << "(01)07791111000012(3103)000500"
            << "$ 1.500,00"
            << "Leche entera, mil quinientos pesos" << 1500.0;
        QTest::newRow("etiqueta GS1 de la balanza") << "]e0(01)97791111000008(3103)001250(3922)4500"
                                                    << "$ 45,00"
                                                    << "Queso azul, cuarenta y cinco pesos" << 45.0;
        QTest::newRow("etiqueta de la balanza") << Etiqueta("204321033725") << "$ 337,25"
                                                << "Queso Tybo, trescientos treinta y siete pesos "
                                                   "con veinticinco centavos"
                                                << 337.25;
    }
    void importeDelCodigo() {
        QFETCH(QString, codigo);
        mFicha->Todos(true);
        NuevaVentana();
        QSignalSpy dicho(mComplementos, &ComplementosKiosco::hablando);
        // The scan as the record and the metrics are given it.
        MonitoreoKiosco monitoreo(*mVentana);
        QList<Escaneo> registrados;
        connect(&monitoreo.seguimiento(), &SeguimientoEscaneos::escaneoTerminado, this,
                [&](const Escaneo& escaneo) { registrados << escaneo; });
        const Vista vista = Mostrado(codigo);
        QTEST(vista.precio, "precio");
        QTRY_COMPARE(dicho.size(), 1);
        QTEST(dicho.at(0).at(0).toString(), "hablado");
        QTRY_COMPARE(registrados.size(), 1);
        QVERIFY(registrados.at(0).importe.has_value());
        QTEST(*registrados.at(0).importe, "importe");

        OpcionesCorrida opciones;
        opciones.entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_AR.UTF-8"));
        opciones.entorno.insert(QStringLiteral("VERIFICADOR_CARPETA"), mFicha->demo().carpeta());
        const Corrida corrida = CorrerPrograma(
            qEnvironmentVariable("VERIFICADOR_BINARIO"),
            {"--consultar", codigo, "--demo", mFicha->demo().carpeta(), "--json"}, opciones);
        const QJsonObject linea = QJsonDocument::fromJson(corrida.salida.toUtf8()).object();
        QCOMPARE(linea.value("precio").toString(), vista.precio);
        QCOMPARE(linea.value("texto_hablado").toString(), dicho.at(0).at(0).toString());
    }

    // A column the ERP does not have, named in a setting: the detail goes off with no box, one
    // line in the daily log names the setting, /salud has it as its last error, and the scans
    // go on showing their articles with the other details.
    void columnaQueNoExiste() {
        mFicha->Todos(true);
        mFicha->Ajustar("Verificador_ColumnaContenido", "ContenidoNeto");
        mFicha->Ajustar("Verificador_ColumnaUnidad", "IdUnidad");
        mOperador->olvidar();
        const auto lineas = [] {
            QFile bitacora(TratamientoVerificador::RutaArchivo(kAhora.date()));
            if (!bitacora.open(QIODevice::ReadOnly))
                return 0;
            return int(bitacora.readAll().count("Verificador_ColumnaContenido"));
        };
        const int antes = lineas();
        // The display's backgrounds, so that the setting's fault is the last one /salud saw
        // (the demo has none of its own: the missing files are faults too).
        const QString fondos = mFicha->demo().carpeta() + "Imagenes/ImagenesWeb/";
        QVERIFY(QDir().mkpath(fondos));
        QImage fondo(64, 36, QImage::Format_RGB32);
        fondo.fill(Qt::white);
        for (const char* archivo : {"FDO_SIN_IMAGEN.jpg", "FDO_CON_IMAGEN.jpg"})
            QVERIFY(fondo.save(fondos + QLatin1String(archivo)));
        NuevaVentana();
        const Vista primera = Mostrado("7790000000017");
        const Vista segunda = Mostrado("7790000000024");
        mFicha->Ajustar("Verificador_ColumnaContenido", "");
        mFicha->Ajustar("Verificador_ColumnaUnidad", "");
        for (const char* archivo : {"FDO_SIN_IMAGEN.jpg", "FDO_CON_IMAGEN.jpg"})
            QFile::remove(fondos + QLatin1String(archivo));
        // (Other boxes, about the other backgrounds, are the screen's, not ours.)
        for (const auto& mensaje : mOperador->mensajes())
            QVERIFY2(!mensaje.texto.contains("ContenidoNeto") &&
                         !mensaje.titulo.contains("AbrirRecordset"),
                     qPrintable(mensaje.texto));
        QCOMPARE(primera.precio, "$ 1.234,50");
        QCOMPARE(primera.medida, QString());
        QCOMPARE(segunda.precio, "$ 890,00");
        QCOMPARE(segunda.oferta, " OFERTA \n$ 980,00\nAhorrás $ 90,00");
        QCOMPARE(lineas() - antes, 1);
        const QJsonObject salud =
            QJsonDocument::fromJson(MetricasKiosco::global().salud().json).object();
        QVERIFY2(salud.value("ultimo_error")
                     .toObject()
                     .value("texto")
                     .toString()
                     .contains("Verificador_ColumnaContenido"),
                 MetricasKiosco::global().salud().json.constData());
    }

    void apagados() {
        mFicha->Todos(false);
        NuevaVentana();
        QSignalSpy dicho(mComplementos, &ComplementosKiosco::hablando);
        const Vista oferta = Mostrado("7790000000024");
        QCOMPARE(oferta.precio, "$ 890,00");
        QCOMPARE(oferta.medida, QString());
        QCOMPARE(oferta.oferta, QString());
        const Vista etiqueta = Mostrado(Etiqueta("204321033725"));
        QCOMPARE(etiqueta.descripcion, "** ARTICULO INEXISTENTE ** ");
        QCOMPARE(etiqueta.precio, QString());
        QCOMPARE(dicho.size(), 0);
    }
};

static int EjecutarComplementosKiosco(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstComplementosKiosco>(argc, argv);
}
PRUEBA_PROPIA(EjecutarComplementosKiosco)
#include "tst_complementos_kiosco.moc"
