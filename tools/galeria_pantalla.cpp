// The gallery of the shopper's screen for the documentation: each state of the kiosk window
// (the idle advertising, an offer with its saving, an article with its price per kilo, a scale
// label, an expired GS1 lot, a code of no article, the outage) on the demo ERP, at three monitor
// sizes, rendered offscreen into PNG files at half their size. Usage: verificador_galeria FOLDER
// (run by scripts/galeria-pantalla).
#include "core/db/Reconexion.h"
#include "core/demo/DemoErp.h"
#include "core/demo/EtiquetasGs1Demo.h"
#include "core/settings/Configuracion.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"
#include "ui/common/EntornoQt.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/shopper/ComplementosKiosco.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

const QList<QSize> kTamanos = {QSize(1920, 1080), QSize(1366, 768), QSize(1080, 1920)};

// State name and the code scanned to show it.
const QList<std::pair<const char*, const char*>> kEscaneos = {
    {"oferta", "7791564570292"},
    {"precio-por-kilo", "7795877602749"},
    {"etiqueta-balanza", "2000383368672"},
    {"inexistente", "0000000000017"},
};

QString Nombre(const QString& estado, QSize tamano) {
    return QStringLiteral("pantalla-%1-%2x%3.png")
        .arg(estado)
        .arg(tamano.width())
        .arg(tamano.height());
}

bool Guardar(QWidget& ventana, const QDir& salida, const QString& estado) {
    const QString archivo = salida.filePath(Nombre(estado, ventana.size()));
    // Half size: a gallery to look at, not to measure.
    const QPixmap imagen =
        ventana.grab().scaled(ventana.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!imagen.save(archivo)) {
        std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(archivo));
        return false;
    }
    std::printf("%s\n", qPrintable(archivo));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    PrepararEntornoQt();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verificador"));
    if (argc != 2) {
        std::fprintf(stderr, "Uso: verificador_galeria CARPETA\n");
        return 2;
    }
    const QDir salida(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir trabajo;
    DemoErp::crear(trabajo.path(), {DemoErp::kArticulosPorDefecto, true, true});
    qputenv("VERIFICADOR_CARPETA", QFile::encodeName(trabajo.path()));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    FijarLineaComando(DemoErp::lineaComandos(trabajo.path() + u'/'));
    QString conexion;
    IniciarSistema(conexion, 3);
    // Pictures, not sound; the advertising picture screen as the idle state.
    GrabaCfg(QStringLiteral("Verificador_Voz"), QStringLiteral("NO"));
    GrabaCfg(QStringLiteral("Verificaoferta"), QStringLiteral("NO"));

    bool bien = true;
    const QList<QScreen*> pantallas = QGuiApplication::screens();
    for (QScreen* pantalla : pantallas) {
        const QSize tamano = pantalla->size();
        GrabaCfg(QStringLiteral("Verificador_Medidas"), tamano == QSize(1280, 1024)
                                                            ? QStringLiteral("1280x1024")
                                                            : QStringLiteral("1920x1080"));
        FrmVerificador ventana;
        ventana.setScreen(pantalla);
        ventana.setGeometry(pantalla->geometry());
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);
        new ComplementosKiosco(ventana);
        ventana.CargarPantalla();
        bien = Guardar(ventana, salida, QStringLiteral("publicidad")) && bien;
        QString estado;
        QObject::connect(&ventana, &FrmVerificador::respuestaMostrada, &ventana, [&] {
            // The article's picture follows its texts.
            while (!ventana.ImagenesAlDia())
                QCoreApplication::processEvents();
            bien = Guardar(ventana, salida, estado) && bien;
            ventana.mCortarEspera = true;
        });
        QList<std::pair<QString, QString>> escaneos;
        for (const auto& [nombre, codigo] : kEscaneos)
            escaneos.append({QLatin1String(nombre), QLatin1String(codigo)});
        // The demo's expired GS1 lot (its GS typed as the character itself).
        escaneos.append({QStringLiteral("gs1-vencido"), EtiquetasGs1Demo::Todas().at(1).escaneado});
        for (const auto& [nombre, codigo] : escaneos) {
            estado = nombre;
            // GS as a scanner types it: Ctrl+].
            const QStringList partes = codigo.split(QChar(0x1d));
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(ventana.txtCodigo, Qt::Key_BracketRight, Qt::ControlModifier);
                QTest::keyClicks(ventana.txtCodigo, partes.at(i));
            }
            QTest::keyClick(ventana.txtCodigo, Qt::Key_Return);
        }
        const Reconexion::Interrupcion corte;
        bien = Guardar(ventana, salida, QStringLiteral("fuera-de-servicio")) && bien;
    }
    return bien ? 0 : 1;
}
