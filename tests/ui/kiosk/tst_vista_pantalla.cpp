// The shopper's screen, read back from the real kiosk window (offscreen) over the demo ERP in
// SQLite with every shopper's detail on. Every state owns the whole screen: after any
// transition each visible element belongs to the state on display (no saving of the offer the
// rotation showed beside a code not found, no article behind the outage). On monitors of every
// common size, landscape and portrait, every demo article, offer and scale label, the not-found
// display and the outage keep each element inside the window and its box, no two texts over
// one another or over the picture or the welcome bar, and the price whole on one line.
#include "InspeccionPantalla.h"
#include "core/db/Reconexion.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "support/ui/EscaneoEncolado.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/shopper/ComplementosKiosco.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QDateTime kAhoraVista(QDate(2024, 3, 5), QTime(10, 0, 0));

const QList<QSize> kPantallas = {
    QSize(1920, 1080), QSize(1280, 1024), QSize(1366, 768), QSize(1280, 800),
    QSize(1024, 768),  QSize(1080, 1920), QSize(768, 1366), QSize(800, 480),
};

// Demo codes with something to show beside the price (docs/balanza.md, the README).
const QString kPrecioPorKilo = QStringLiteral("7795877602749");
const QString kOfertaHamburguesa = QStringLiteral("7791564570292");
const QString kEtiqueta = QStringLiteral("2000383368672");
const QString kInexistente = QStringLiteral("0000000000017");
// The offer's GTIN in a GS1 DataMatrix whose lot expired before kAhoraVista: VENCIDO, the expiry
// and the lot beside the price and the offer's saving.
const QString kGs1Vencido = QStringLiteral("]d201") + QLatin1Char('0') + kOfertaHamburguesa +
                            QStringLiteral("10V0623") + QChar(0x1d) + QStringLiteral("17230630");

QString Estado(VistaPantalla::Estado estado) {
    switch (estado) {
    case VistaPantalla::Estado::Vacia:
        return QStringLiteral("vacia");
    case VistaPantalla::Estado::Articulo:
        return QStringLiteral("articulo");
    case VistaPantalla::Estado::Inexistente:
        return QStringLiteral("inexistente");
    case VistaPantalla::Estado::Publicidad:
        return QStringLiteral("publicidad");
    case VistaPantalla::Estado::FueraDeServicio:
        return QStringLiteral("fuera");
    }
    return QString();
}

} // namespace

class TstVistaPantalla : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mDemo;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;
    std::unique_ptr<FrmVerificador> mVentana;
    std::unique_ptr<PublicidadVerificador> mPublicidad;
    ComplementosKiosco* mComplementos = nullptr;
    QStringList mCodigos;

    void Ajustar(const QString& clave, const QString& valor) {
        QSqlQuery consulta(mDemo->erp());
        consulta.prepare("UPDATE TA_CONFIGURACION SET VALOR = ? WHERE CLAVE = ?");
        consulta.addBindValue(valor);
        consulta.addBindValue(clave.toUpper());
        QVERIFY2(consulta.exec(), qPrintable(consulta.lastError().text()));
        QCOMPARE(consulta.numRowsAffected(), 1);
    }

    void NuevaVentana(QScreen* pantalla) {
        mVentana.reset();
        mPublicidad.reset();
        mVentana = std::make_unique<FrmVerificador>();
        mVentana->setScreen(pantalla);
        mVentana->setGeometry(pantalla->geometry());
        mPublicidad = std::make_unique<PublicidadVerificador>(*mVentana);
        mVentana->setPublicidad(mPublicidad.get());
        mComplementos = new ComplementosKiosco(*mVentana);
        mVentana->CargarPantalla();
        QCOMPARE(mVentana->size(), pantalla->size());
    }

    // The screen as it stands: its faults and its elements that belong to no state on display.
    QStringList Revisar(const QString& donde) const {
        QStringList fallas = inspeccion::Fallas(*mVentana, &mComplementos->panel());
        fallas += inspeccion::Ajenos(*mVentana, &mComplementos->panel());
        for (QString& falla : fallas)
            falla.prepend(donde + QStringLiteral(": "));
        return fallas;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        mDemo = std::make_unique<DemoTemporal>(500, true, true);
        mDemo->usarComoCarpetaPrograma();
        Ajustar("Verificador_Espera", "1");
        Ajustar("Verificador_Voz", "NO");
        QSqlQuery articulos(mDemo->erp());
        QVERIFY(articulos.exec("SELECT IdArticulo FROM V_MA_ARTICULOS ORDER BY IdArticulo"));
        while (articulos.next())
            mCodigos << articulos.value(0).toString().trimmed();
        QVERIFY(mCodigos.size() >= 500);
        mCodigos << kPrecioPorKilo << kOfertaHamburguesa << kEtiqueta << "2101133449976"
                 << "2200251971489" << kInexistente << kGs1Vencido;
        mReloj = std::make_unique<RelojFijo>(kAhoraVista);
        mReloj->setPasoPorLectura(20);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
    }
    void init() {
        Ajustar("Verificaoferta", "NO");
        Ajustar("Verificador_Medidas", "1920x1080");
    }
    void cleanup() {
        mVentana.reset();
        mPublicidad.reset();
    }
    void cleanupTestCase() {
        mReloj->setPasoPorLectura(0);
        mDemo.reset();
    }

    // Codes scanned one during the display of the other, as shoppers queue at a kiosk, and an
    // outage between two of them: each display is the state it should be, all of it.
    void transiciones_data() {
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QStringList>("estados");
        QTest::newRow("detalles, inexistente, etiqueta, oferta")
            << QStringList{kPrecioPorKilo, kInexistente, kEtiqueta, kOfertaHamburguesa}
            << QStringList{"articulo", "inexistente", "articulo", "articulo"};
        QTest::newRow("GS1 vencido, articulo, inexistente")
            << QStringList{kGs1Vencido, kPrecioPorKilo, kInexistente}
            << QStringList{"articulo", "articulo", "inexistente"};
        QTest::newRow("etiqueta, articulo, inexistente")
            << QStringList{kEtiqueta, kPrecioPorKilo, kInexistente}
            << QStringList{"articulo", "articulo", "inexistente"};
        QTest::newRow("oferta, fuera de servicio, articulo")
            << QStringList{kOfertaHamburguesa, "fuera", kPrecioPorKilo}
            << QStringList{"articulo", "fuera", "articulo"};
        QTest::newRow("inexistente, fuera de servicio, oferta")
            << QStringList{kInexistente, "fuera", kOfertaHamburguesa}
            << QStringList{"inexistente", "fuera", "articulo"};
    }
    void transiciones() {
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, estados);
        NuevaVentana(QGuiApplication::primaryScreen());
        FrmVerificador& v = *mVentana;
        QStringList vistos, fallas;
        qsizetype paso = 0;
        // Each display is read as it stands, then the next code comes during its wait.
        const auto siguiente = [&] {
            while (paso < pasos.size()) {
                const QString accion = pasos[paso++];
                if (accion != QLatin1String("fuera")) {
                    EncolarEscaneo(v.txtCodigo, accion);
                    return;
                }
                {
                    const Reconexion::Interrupcion corte;
                    vistos << Estado(v.vista().estado);
                    fallas += Revisar(QStringLiteral("fuera de servicio"));
                }
                // Back: nothing of the state before the outage returns.
                fallas += Revisar(QStringLiteral("de vuelta"));
                if (v.vista().estado != VistaPantalla::Estado::Vacia)
                    fallas << QStringLiteral("back from the outage: ") + Estado(v.vista().estado);
            }
            v.mCortarEspera = true;
        };
        connect(&v, &FrmVerificador::respuestaMostrada, this, [&] {
            vistos << Estado(v.vista().estado);
            fallas += Revisar(pasos.value(paso - 1));
            siguiente();
        });
        siguiente();
        QTRY_VERIFY2(vistos.size() >= estados.size(), qPrintable(vistos.join(u' ')));
        QTRY_VERIFY(!v.AtendiendoCodigo());
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(u'\n')));
        QCOMPARE(vistos.join(u' '), estados.join(u' '));
        // The end of the last display empties the screen whole.
        QCOMPARE(Estado(v.vista().estado), "vacia");
        QVERIFY2(Revisar("fin").isEmpty(), qPrintable(Revisar("fin").join(u'\n')));
    }

    // The offer rotation shows an offer with its saving; a shopper scans a code of no article,
    // or the operator switches the idle mode to advertising pictures (the dialog saves, the
    // screen starts again): no price, mark or saving of the offer stays.
    void desdeLaRotacion_data() {
        QTest::addColumn<QString>("despues");
        QTest::newRow("inexistente") << "inexistente";
        QTest::newRow("publicidad") << "publicidad";
    }
    void desdeLaRotacion() {
        QFETCH(QString, despues);
        Ajustar("Verificaoferta", "SI");
        NuevaVentana(QGuiApplication::primaryScreen());
        FrmVerificador& v = *mVentana;
        QStringList fallas;
        bool ofertaVista = false;
        QString estadoFinal;
        const auto terminar = [&] {
            estadoFinal = Estado(v.vista().estado);
            fallas += Revisar(despues);
            v.hide();
            v.mCortarEspera = true;
        };
        connect(&v, &FrmVerificador::articuloEnPantalla, this, [&] {
            if (ofertaVista || !v.vista().ahorro)
                return;
            ofertaVista = true;
            fallas += Revisar(QStringLiteral("oferta"));
            if (despues == QLatin1String("inexistente")) {
                EncolarEscaneo(v.txtCodigo, kInexistente);
                return;
            }
            Ajustar("Verificaoferta", "NO");
            QTimer::singleShot(0, &v, [&] {
                v.Inicializa();
                terminar();
            });
        });
        connect(&v, &FrmVerificador::respuestaMostrada, this, [&] {
            if (v.vista().estado == VistaPantalla::Estado::Inexistente)
                terminar();
        });
        QTRY_VERIFY_WITH_TIMEOUT(v.isHidden(), 60000);
        QTRY_VERIFY(!mPublicidad->Rotando());
        QVERIFY(ofertaVista);
        QCOMPARE(estadoFinal, despues);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(u'\n')));
    }

    // Every demo article, offer and label, the not-found display and the outage, on each
    // monitor: each designed screen with its own layout setting, the others laid out from
    // their geometry.
    void disposicion_data() {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("medidas");
        const QList<QScreen*> pantallas = QGuiApplication::screens();
        QCOMPARE(pantallas.size(), kPantallas.size());
        for (int i = 0; i < pantallas.size(); ++i) {
            const QSize tamano = pantallas[i]->size();
            const QString nombre = QStringLiteral("%1x%2").arg(tamano.width()).arg(tamano.height());
            QTest::newRow(qPrintable(nombre))
                << i
                << (tamano == QSize(1280, 1024) ? QStringLiteral("1280x1024")
                                                : QStringLiteral("1920x1080"));
        }
    }
    void disposicion() {
        QFETCH(int, pantalla);
        QFETCH(QString, medidas);
        Ajustar("Verificador_Medidas", medidas);
        NuevaVentana(QGuiApplication::screens().at(pantalla));
        FrmVerificador& v = *mVentana;
        QStringList fallas = Revisar(QStringLiteral("publicidad"));
        int mostrados = 0;
        int conDetalles = 0;
        connect(&v, &FrmVerificador::respuestaMostrada, this, [&] {
            ++mostrados;
            if (v.vista().conDetalles())
                ++conDetalles;
            if (fallas.size() < 20)
                fallas += Revisar(v.txtCodigo->text() + u' ' + v.lblCodigo->text());
            v.mCortarEspera = true;
        });
        int vencidos = 0;
        connect(&v, &FrmVerificador::respuestaMostrada, this,
                [&] { vencidos += v.vista().vencido; });
        for (const QString& codigo : std::as_const(mCodigos)) {
            // A GS1 code's GS as a scanner types it: Ctrl+].
            const QStringList partes = codigo.split(QChar(0x1d));
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(v.txtCodigo, Qt::Key_BracketRight, Qt::ControlModifier);
                QTest::keyClicks(v.txtCodigo, partes.at(i));
            }
            QTest::keyClick(v.txtCodigo, Qt::Key_Return);
        }
        QCOMPARE(vencidos, 1);
        QCOMPARE(mostrados, mCodigos.size());
        // The demo's details were there to be placed.
        QVERIFY(conDetalles > 20);
        {
            const Reconexion::Interrupcion corte;
            fallas += Revisar(QStringLiteral("fuera de servicio"));
            QCOMPARE(v.lblDescArticulo->text(), VistaPantalla::textoFueraDeServicio());
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(u'\n')));
    }
};

static int EjecutarVistaPantalla(int argc, char* argv[]) {
    return EjecutarEnPantallas<TstVistaPantalla>(argc, argv, kPantallas);
}
PRUEBA_PROPIA(EjecutarVistaPantalla)
#include "tst_vista_pantalla.moc"
