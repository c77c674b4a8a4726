// The kiosk screen, a real window under the offscreen platform on a demo ERP in SQLite, driven
// with keystrokes the way a scanner types.
#include "core/common/Rutas.h"
#include "core/db/DB_Dll.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/screen/CacheImagenes.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/settings/Configuracion.h"
#include "support/core/DemoTemporal.h"
#include "support/core/ImagenDeclarada.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "support/core/SalidaObservada.h"
#include "ui/kiosk/CajaImagen.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QDateTime kAhoraVerificador(QDate(2024, 3, 5), QTime(14, 7, 9));

// Runs `accion` once, at the first moment events are processed while `condicion` holds: with
// the display's labels set, that is inside its wait.
class EnLaEspera : public QObject {
public:
    EnLaEspera(std::function<bool()> condicion, std::function<void()> accion)
        : mCondicion(std::move(condicion))
        , mAccion(std::move(accion)) {
        connect(&mTemporizador, &QTimer::timeout, this, [this] {
            if (!mCondicion())
                return;
            mTemporizador.stop();
            ++mVeces;
            mAccion();
        });
        mTemporizador.start(0);
    }
    int veces() const { return mVeces; }

private:
    std::function<bool()> mCondicion;
    std::function<void()> mAccion;
    QTimer mTemporizador;
    int mVeces = 0;
};

// What the screen showed during one display.
struct Vista {
    QString descripcion, codigo, precio, fondo;
    QFont fuenteDescripcion, fuenteCodigo, fuentePrecio;
    bool imagenVisible = false;
    bool codigoHabilitado = true;
    QRect cajaImagen, lugarImagen;
    QImage imagenPintada;
};

QImage Foto(QSize tamano, QColor color) {
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(color);
    QPainter pintor(&imagen);
    pintor.fillRect(QRect(QPoint(0, 0), tamano / 2), Qt::white);
    return imagen;
}

} // namespace

class TstFrmVerificador : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoTemporal> mDemo;
    QSqlDatabase mBase;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;
    std::unique_ptr<FrmVerificador> mVentana;

    void Ajustar(const QString& clave, const QString& valor) {
        Quitar(clave);
        QSqlQuery consulta(mBase);
        consulta.prepare(
            "INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) VALUES (?, 'DATOS', ?)");
        consulta.addBindValue(clave.toUpper());
        consulta.addBindValue(valor);
        QVERIFY2(consulta.exec(), qPrintable(consulta.lastError().text()));
    }
    void Quitar(const QString& clave) {
        QSqlQuery consulta(mBase);
        consulta.prepare("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ?");
        consulta.addBindValue(clave);
        QVERIFY2(consulta.exec(), qPrintable(consulta.lastError().text()));
    }
    void Sql(const QString& sentencia) {
        QSqlQuery consulta(mBase);
        QVERIFY2(consulta.exec(sentencia), qPrintable(consulta.lastError().text()));
    }
    QString Carpeta(const QString& relativa) const { return mDemo->carpeta() + relativa; }

    // One key event carrying the whole text, as a paste or an input method delivers it.
    void Pegar(const QString& texto) {
        QKeyEvent pegado(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(mVentana->txtCodigo, &pegado);
    }

    void Escanear(const QString& codigo) {
        QTest::keyClicks(mVentana->txtCodigo, codigo);
        QTest::keyClick(mVentana->txtCodigo, Qt::Key_Return);
    }

    // Scans `codigo` and returns what the screen showed during its display.
    Vista Mostrado(const QString& codigo) {
        Vista vista;
        FrmVerificador& v = *mVentana;
        // The picture follows the texts: the display is whole once it is painted.
        EnLaEspera observador([&] { return !v.lblCodigo->text().isEmpty() && v.ImagenesAlDia(); },
                              [&] {
                                  vista.descripcion = v.lblDescArticulo->text();
                                  vista.codigo = v.lblCodigo->text();
                                  vista.precio = v.lblPrecioArticulo->text();
                                  vista.fondo = v.mFondoActual;
                                  vista.fuenteDescripcion = v.lblDescArticulo->font();
                                  vista.fuenteCodigo = v.lblCodigo->font();
                                  vista.fuentePrecio = v.lblPrecioArticulo->font();
                                  vista.imagenVisible = v.Picture1->isVisible();
                                  vista.codigoHabilitado = v.txtCodigo->isEnabled();
                                  vista.cajaImagen = v.Picture1->geometry();
                                  vista.lugarImagen = v.Picture1->lugarPintado();
                                  vista.imagenPintada = v.Picture1->imagenPintada();
                              });
        Escanear(codigo);
        return vista;
    }

    QStringList LineasLog() const {
        QFile archivo(TratamientoVerificador::RutaArchivo(kAhoraVerificador.date()));
        if (!archivo.open(QIODevice::ReadOnly))
            return {};
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split("\r\n");
        lineas.removeLast();
        return lineas;
    }
    QStringList RutinasLog() const {
        QStringList rutinas;
        for (const QString& linea : LineasLog())
            rutinas << linea.mid(linea.indexOf("Rutina: ") + 8);
        return rutinas;
    }

    void NuevaVentana() {
        mVentana = std::make_unique<FrmVerificador>();
        mVentana->CargarPantalla();
        QFile::remove(TratamientoVerificador::RutaArchivo(kAhoraVerificador.date()));
    }

private slots:
    void initTestCase() {
        mDemo = std::make_unique<DemoTemporal>(40, true);
        mDemo->usarComoCarpetaPrograma();
        mBase = mDemo->erp();
        // Articles of this test: with picture, without, with every barcode empty.
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra, "
            "IdUnidad, Precio1, Precio4) VALUES ('K100', 'Yerba Mate Suave', '500 g', "
            "'7790000000017', 'UN', 1234.5, 0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra2, "
            "IdUnidad, Precio1, Precio4) VALUES ('K200', 'Aceite de Girasol', '1,5 L', "
            "'7790000000024', 'UN', 980, 0.01)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, IdUnidad, "
            "Precio1, Precio4) VALUES ('K300', 'Fideos Tirabuzón', '', 'UN', 55, NULL)");
        for (const char* id : {"K100", "K200", "K300"})
            Sql(QString("INSERT INTO v_ma_precios (idlista, idarticulo, Precio1, Precio4) SELECT "
                        "'1', IdArticulo, Precio1, Precio4 FROM V_MA_ARTICULOS WHERE "
                        "IdArticulo = '%1'")
                    .arg(id));
        QVERIFY(
            Foto(QSize(800, 600), Qt::darkGreen).save(Carpeta("Imagenes/ImagenesWeb/K100.jpg")));

        mReloj = std::make_unique<RelojFijo>(kAhoraVerificador);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
    }

    void init() {
        // Each test starts from the demo's settings with a one-second wait, on a still clock
        // that moves 20 ms at every reading (a wait ends without real time passing).
        Ajustar("Verificador_Espera", "1");
        Ajustar("Verificador_Medidas", "1920x1080");
        mReloj->fijar(kAhoraVerificador);
        mReloj->setPasoPorLectura(20);
        mOperador->olvidar();
        NuevaVentana();
    }
    void cleanup() {
        mVentana.reset();
        mReloj->setPasoPorLectura(0);
    }

    void cleanupTestCase() {
        mVentana.reset();
        mBase = QSqlDatabase();
        mDemo.reset();
    }

    // The window: borderless, full screen on the 1920 × 1080 screen, titled as the system.
    void ventana() {
        FrmVerificador& v = *mVentana;
        QCOMPARE(v.windowTitle(), "Verificador Precios Brio Gestion");
        QVERIFY(v.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(v.isFullScreen());
        QCOMPARE(v.size(), QSize(1920, 1080));
        QCOMPARE(v.mFondoActual, "Logo");
        QVERIFY(v.txtCodigo->hasFocus());
        QCOMPARE(v.frmTexto->geometry(), QRect(0, 1024, 1920, 56));
        QCOMPARE(v.txtCodigo->geometry().topLeft(), QPoint(5, 1049));
        // The logo background painted is exactly the file decoded afresh.
        QCOMPARE(v.fondo(), CacheImagenes::Decodificar(Carpeta("Imagenes/ImagenesWeb/FDO_LOGO.jpg"),
                                                       QSize(1920, 1080)));
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // An article found by its barcode: the lookup's texts, the fonts, the background, the
    // picture scaled into the area, and the trace lines of the code.
    void articuloConImagen() {
        const ResultadoEscaneo esperada =
            mVentana->atencion().Atender(gDB(), mVentana->mAjustes, "7790000000017", 0);
        const Vista vista = Mostrado("7790000000017");
        QCOMPARE(vista.descripcion, "Yerba Mate Suave 500 g");
        QCOMPARE(vista.descripcion, esperada.descripcion());
        QCOMPARE(vista.codigo, "Cod: 7790000000017");
        QCOMPARE(vista.precio, esperada.precio());
        QVERIFY(vista.precio.startsWith("$ "));
        QCOMPARE(vista.fondo, "Con_Imagen");
        QVERIFY(vista.imagenVisible);
        QVERIFY(!vista.codigoHabilitado);
        // Normal specifications of the demo, then 36 and 18 for a display with picture.
        QCOMPARE(vista.fuenteDescripcion.pointSize(), 36);
        QVERIFY(vista.fuenteDescripcion.bold());
        QCOMPARE(vista.fuenteCodigo.pointSize(), 18);
        QCOMPARE(vista.fuentePrecio.pointSize(), 110);
        QCOMPARE(vista.fuentePrecio.family(), "Arial");
        // The area was sized when the screen was shown, before Inicializa read the layout:
        // 16200 - 840 - (880 + 3130 + 400) = 10950 twips high. 800 × 600 (12000.19 × 9000
        // twips) fits and is centred.
        QCOMPARE(vista.cajaImagen, QRect(475, 5, 977, 730));
        QCOMPARE(vista.lugarImagen, QRect(88, 65, 800, 600));
        QCOMPARE(vista.imagenPintada.size(), QSize(800, 600));
        // After the display: labels empty, picture area hidden, code box ready.
        FrmVerificador& v = *mVentana;
        QVERIFY(v.lblDescArticulo->text().isEmpty());
        QVERIFY(v.lblCodigo->text().isEmpty());
        QVERIFY(v.lblPrecioArticulo->text().isEmpty());
        QVERIFY(v.Picture1->isHidden());
        QVERIFY(v.txtCodigo->isEnabled());
        QVERIFY(v.txtCodigo->text().isEmpty());
        // Nor does the box keep the code to undo: a history of every scan would grow for as
        // long as the kiosk runs.
        QVERIFY(!v.txtCodigo->isUndoAvailable());
        QCOMPARE(v.mFondoActual, "Con_Imagen");
        QCOMPARE(RutinasLog(),
                 (QStringList{"- 7790000000017 KEY PRESS CODIGO", "-  KEY PRESS CODIGO FUERA"}));
        QCOMPARE(LineasLog().first(),
                 "03-05-2024 14:07:09 Rutina: - 7790000000017 KEY PRESS CODIGO");
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // Without a picture: the presentation on a second line, the offer price, "Sin_Imagen".
    void articuloSinImagen() {
        const Vista vista = Mostrado("K200");
        QCOMPARE(vista.descripcion, "Aceite de Girasol\n1,5 L");
        QCOMPARE(vista.codigo, "Cod: 7790000000024");
        QCOMPARE(vista.precio,
                 mVentana->atencion().Atender(gDB(), mVentana->mAjustes, "K200", 0).precio());
        QCOMPARE(vista.fondo, "Sin_Imagen");
        QVERIFY(!vista.imagenVisible);
        // The specified sizes show for articles without picture.
        QCOMPARE(vista.fuenteDescripcion.pointSize(), 36);
        QCOMPARE(vista.fuenteCodigo.pointSize(), 24);
        // Labels of the large layout without picture.
        QCOMPARE(mVentana->lblCodigo->geometry(), QRect(392, 607, 1138, 60));
        QCOMPARE(mVentana->lblDescArticulo->geometry(), QRect(392, 67, 1138, 513));
    }

    // Every barcode empty: the identifier; a Null offer shows the sale price.
    void codigoEsElIdentificador() {
        const Vista vista = Mostrado("K300");
        QCOMPARE(vista.codigo, "Cod: K300");
        QCOMPARE(vista.descripcion, "Fideos Tirabuzón");
        QCOMPARE(vista.precio,
                 mVentana->atencion().Atender(gDB(), mVentana->mAjustes, "K300", 0).precio());
    }

    // Codes that resolve to no article, including one of the longest length a code may have
    // (pasted): the not-found display, one log line each.
    void inexistente_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("traza");
        QTest::newRow("desconocido") << "0000000000000"
                                     << "- 0000000000000 KEY PRESS CODIGO";
        QTest::newRow("minusculas del codigo de salida") << "kwztb"
                                                         << "- kwztb KEY PRESS CODIGO";
        // Not the exit code (a blank before it), but the log still hides the word.
        QTest::newRow("blanco y codigo de salida") << " KWZTB"
                                                   << "-  ***** KEY PRESS CODIGO";
        QTest::newRow("apostrofes") << "x' OR '1'='1"
                                    << "- x' OR '1'='1 KEY PRESS CODIGO";
        const QString largo(BufferTeclado::kLargoMaximo, u'9');
        QTest::newRow("largo") << largo << "- " + largo + " KEY PRESS CODIGO";
    }
    void inexistente() {
        QFETCH(QString, codigo);
        QFETCH(QString, traza);
        const bool pegar = codigo.size() > 100;
        if (pegar)
            Pegar(codigo);
        const Vista vista = Mostrado(pegar ? QString() : codigo);
        QCOMPARE(vista.descripcion, "** ARTICULO INEXISTENTE ** ");
        QCOMPARE(vista.codigo, " Inexistente ");
        QCOMPARE(vista.precio, "");
        QCOMPARE(vista.fondo, "Sin_Imagen");
        QVERIFY(!vista.imagenVisible);
        QCOMPARE(RutinasLog(), (QStringList{traza, "-  KEY PRESS CODIGO FUERA"}));
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // Control characters cannot be typed into the box; pasted in, they are looked up as text
    // and logged escaped on one line.
    void caracteresDeControl() {
        Pegar("12\r\n34");
        const Vista vista = Mostrado("");
        QCOMPARE(vista.descripcion, "** ARTICULO INEXISTENTE ** ");
        QCOMPARE(RutinasLog(),
                 (QStringList{"- 12\\r\\n34 KEY PRESS CODIGO", "-  KEY PRESS CODIGO FUERA"}));
    }

    // With a price list the article has no row in, the article is not found.
    void listaDePrecios() {
        Ajustar("Gour_ListaPR", "99");
        NuevaVentana();
        QCOMPARE(Mostrado("K100").descripcion, "** ARTICULO INEXISTENTE ** ");
        Ajustar("Gour_ListaPR", "1");
    }

    // The exit code ends the program at once: no line but its trace, masked; no unload. Esc
    // too, also while an article is shown and the box is disabled.
    void codigoDeSalida() {
        SalidaObservada salida;
        QTest::keyClicks(mVentana->txtCodigo, "KWZTB");
        try {
            QTest::keyClick(mVentana->txtCodigo, Qt::Key_Return);
            QFAIL("the exit code must end the program");
        } catch (const ProgramaTerminado& fin) {
            QCOMPARE(fin.codigo, 0);
        }
        // Whoever reads the log does not learn the exit code from it.
        QCOMPARE(RutinasLog(), QStringList{"- ***** KEY PRESS CODIGO"});
    }
    void escapeDuranteLaEspera() {
        SalidaObservada salida;
        FrmVerificador& v = *mVentana;
        bool deshabilitado = false;
        EnLaEspera esc([&] { return !v.lblCodigo->text().isEmpty(); },
                       [&] {
                           deshabilitado = !v.txtCodigo->isEnabled();
                           QTest::keyClick(&v, Qt::Key_Escape);
                       });
        try {
            Escanear("K100");
            QFAIL("Esc must end the program");
        } catch (const ProgramaTerminado& fin) {
            QCOMPARE(fin.codigo, 0);
        }
        QVERIFY(deshabilitado);
        QVERIFY(!RutinasLog().contains("- Se cerro el verificador."));
    }

    // A code typed while another article is shown (the box disabled, the keys reach the
    // screen) is kept whole: the display standing ends and the new code is shown next. The
    // clock stands still, so only the new code can end the first display.
    void codigoDuranteLaEspera() {
        mReloj->setPasoPorLectura(0);
        FrmVerificador& v = *mVentana;
        QString precioSegundo;
        EnLaEspera durante([&] { return v.lblCodigo->text() == "Cod: 7790000000017"; },
                           [&] {
                               QTest::keyClicks(&v, "K2");
                               mReloj->setPasoPorLectura(20);
                               QTest::keyClicks(&v, "00");
                               QTest::keyClick(&v, Qt::Key_Return);
                           });
        EnLaEspera despues([&] { return v.lblCodigo->text() == "Cod: 7790000000024"; },
                           [&] { precioSegundo = v.lblPrecioArticulo->text(); });
        Escanear("7790000000017");
        QCOMPARE(durante.veces(), 1);
        QCOMPARE(precioSegundo, v.atencion().Atender(gDB(), v.mAjustes, "K200", 0).precio());
        QCOMPARE(RutinasLog(),
                 (QStringList{"- 7790000000017 KEY PRESS CODIGO", "-  KEY PRESS CODIGO FUERA",
                              "- K200 KEY PRESS CODIGO", "-  KEY PRESS CODIGO FUERA"}));
        QVERIFY(v.txtCodigo->isEnabled());
        QVERIFY(v.txtCodigo->text().isEmpty());
    }

    // Closing the window writes the unload line.
    void cierre() {
        mVentana->close();
        QCOMPARE(RutinasLog(), QStringList{"- Se cerro el verificador."});
    }

    // Enter in an empty box: nothing, and no line break reaches the box.
    void enterVacio() {
        QTest::keyClick(mVentana->txtCodigo, Qt::Key_Return);
        QVERIFY(mVentana->txtCodigo->text().isEmpty());
        QVERIFY(LineasLog().isEmpty());
        QCOMPARE(mVentana->mFondoActual, "Logo");
    }

    // A left click during a display ends it at once (the clock stands still, so nothing else
    // could); a click in the picture area does nothing.
    void clicCortaLaEspera() {
        mReloj->setPasoPorLectura(0);
        FrmVerificador& v = *mVentana;
        EnLaEspera clic([&] { return !v.lblCodigo->text().isEmpty(); },
                        [&] {
                            QTest::mouseClick(v.Picture1, Qt::LeftButton);
                            QVERIFY(!v.mCortarEspera);
                            QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(30, 30));
                        });
        Escanear("K100");
        QCOMPARE(clic.veces(), 1);
        QVERIFY(!v.mCortarEspera);
        QCOMPARE(mReloj->ahora(), kAhoraVerificador);
        QVERIFY(v.lblDescArticulo->text().isEmpty());
    }

    // A click with no wait running leaves the flag set: the next display ends at its first
    // check, without the clock moving.
    void clicSinEspera() {
        mReloj->setPasoPorLectura(0);
        QTest::mouseClick(mVentana.get(), Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(mVentana->mCortarEspera);
        const Vista vista = Mostrado("K100");
        QCOMPARE(vista.descripcion, "Yerba Mate Suave 500 g");
        QVERIFY(!mVentana->mCortarEspera);
        QCOMPARE(mReloj->ahora(), kAhoraVerificador);
    }

    // Out of service, the code box holds no code: the one in hand is never shown again.
    void fueraDeServicioVaciaElCodigo() {
        mVentana->txtCodigo->setText(QStringLiteral("7790000000017"));
        mVentana->FueraDeServicio(true);
        const QString enLaCaja = mVentana->txtCodigo->text();
        const QString mostrado = mVentana->lblDescArticulo->text();
        mVentana->FueraDeServicio(false);
        QCOMPARE(mostrado, FrmVerificador::textoFueraDeServicio());
        QVERIFY(enLaCaja.isEmpty());
    }

    // A shopper's tap is no click: it ends no display and opens nothing.
    void toqueNoHaceNada() {
        mReloj->setPasoPorLectura(0);
        static QPointingDevice* const pantalla = QTest::createTouchDevice();
        int dialogos = 0;
        mVentana->setDialogoConfiguracion([&](QWidget*) { ++dialogos; });
        QTest::touchEvent(mVentana.get(), pantalla).press(0, QPoint(30, 30));
        QTest::touchEvent(mVentana.get(), pantalla).release(0, QPoint(30, 30));
        QCoreApplication::processEvents();
        QVERIFY(!mVentana->mCortarEspera);
        QCOMPARE(dialogos, 0);
    }

    // The right button opens the configuration dialog through its seam, then the fonts and
    // Inicializa are applied again; without a dialog it does nothing else.
    void botonDerecho() {
        FrmVerificador& v = *mVentana;
        Ajustar("Verificador_Espera", "7");
        QTest::mouseClick(&v, Qt::RightButton, {}, QPoint(30, 30));
        QVERIFY(!v.mCortarEspera);
        QCOMPARE(v.mEspera, 1);
        int abierto = 0;
        v.setDialogoConfiguracion([&](QWidget* padre) {
            QCOMPARE(padre, &v);
            ++abierto;
        });
        QTest::mouseClick(&v, Qt::RightButton, {}, QPoint(30, 30));
        QCOMPARE(abierto, 1);
        QCOMPARE(v.mEspera, 7);
        QTest::mouseClick(v.Picture1, Qt::RightButton);
        QCOMPARE(abierto, 2);
    }

    // A wait that starts before midnight lasts as long as any other.
    void esperaPasaLaMedianoche() {
        Ajustar("Verificador_Espera", "5");
        NuevaVentana();
        mReloj->fijar(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)));
        mReloj->setPasoPorLectura(0);
        EnLaEspera marca([&] { return !mVentana->lblCodigo->text().isEmpty(); },
                         [&] { mReloj->setPasoPorLectura(10); });
        Escanear("K300");
        mReloj->setPasoPorLectura(0);
        QCOMPARE(marca.veces(), 1);
        const QDateTime fin = mReloj->ahora();
        QVERIFY2(fin >= QDateTime(QDate(2024, 3, 6), QTime(0, 0, 3)), qPrintable(fin.toString()));
        QVERIFY2(fin < QDateTime(QDate(2024, 3, 6), QTime(0, 0, 3, 200)),
                 qPrintable(fin.toString()));
    }

    void espera_data() {
        QTest::addColumn<QString>("valor"); // null: no row
        QTest::addColumn<int>("segundos");
        QTest::newRow("sin fila") << QString() << 5;
        QTest::newRow("vacia") << "" << 5;
        QTest::newRow("cero") << "0" << 5;
        QTest::newRow("texto") << "cinco" << 5;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("12") << " 12 " << 12;
    }
    void espera() {
        QFETCH(QString, valor);
        QFETCH(int, segundos);
        if (valor.isNull())
            Quitar("VERIFICADOR_ESPERA");
        else
            Ajustar("Verificador_Espera", valor);
        mVentana->Inicializa();
        QCOMPARE(mVentana->mEspera, segundos);
    }

    // The welcome bar: hidden with no text; a text set later shows the bar but not the text;
    // "SI" (exact) for advertising only hides it.
    void barraDeBienvenida() {
        FrmVerificador& v = *mVentana;
        const QString demo = Cfg("TextoVerificador");
        QVERIFY(v.frmTexto->isVisible());
        QVERIFY(v.lblTexto->text().startsWith("Bienvenidos a "));
        Ajustar("TextoVerificador", " ");
        v.Inicializa();
        QVERIFY(v.frmTexto->isHidden());
        QVERIFY(v.lblTexto->isHidden());
        Ajustar("TextoVerificador", "Hola");
        v.Inicializa();
        QVERIFY(v.frmTexto->isVisible());
        QVERIFY(v.lblTexto->isHidden());
        QCOMPARE(v.lblTexto->text(), "Hola");
        Ajustar("Verificador_SoloPublicidad", "si");
        NuevaVentana();
        QVERIFY(mVentana->frmTexto->isVisible());
        QVERIFY(mVentana->lblTexto->isVisible());
        Ajustar("Verificador_SoloPublicidad", "SI");
        mVentana->Inicializa();
        QVERIFY(mVentana->frmTexto->isHidden());
        Ajustar("Verificador_SoloPublicidad", "NO");
        Ajustar("TextoVerificador", demo);
    }

    // With no row for "RutaImagenes" the first Inicializa writes the default and reads it.
    void rutaImagenesCreada() {
        Quitar("RUTAIMAGENES");
        mVentana->Inicializa();
        QCOMPARE(Cfg("RutaImagenes"), "Imagenes\\ImagenesWeb\\");
        QCOMPARE(mVentana->mAjustes.mRutaImagenes, "Imagenes\\ImagenesWeb\\");
        QCOMPARE(mVentana->mFondoActual, "Logo");
        QVERIFY(!mVentana->fondo().isNull());
    }

    void simbolo_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("prefijo");
        QTest::newRow("euro") << "€"
                              << "€ ";
        QTest::newRow("vacio") << " "
                               << "$ ";
    }
    void simbolo() {
        QFETCH(QString, valor);
        QFETCH(QString, prefijo);
        Ajustar("Verificador_Simbolo", valor);
        NuevaVentana();
        const Vista vista = Mostrado("K300");
        QVERIFY2(vista.precio.startsWith(prefijo), qPrintable(vista.precio));
        QVERIFY(!vista.precio.startsWith(prefijo + " "));
        Ajustar("Verificador_Simbolo", "$");
    }

    // The other layout, on a 1280 × 1024 window: its backgrounds and its label boxes.
    void otraDisposicion() {
        Ajustar("Verificador_Medidas", "1280x1024");
        NuevaVentana();
        FrmVerificador& v = *mVentana;
        v.setGeometry(0, 0, 1280, 1024);
        QCOMPARE(v.size(), QSize(1280, 1024));
        v.Inicializa();
        QCOMPARE(v.fondo(),
                 CacheImagenes::Decodificar(Carpeta("Imagenes/ImagenesWeb/FDO_LOGO_1280x1024.jpg"),
                                            QSize(1280, 1024)));
        const Vista vista = Mostrado("K100");
        QCOMPARE(vista.fondo, "Con_Imagen");
        QCOMPARE(v.lblDescArticulo->geometry(), QRect(0, 533, 1280, 59));
        // The picture area ends above the description.
        QVERIFY(vista.cajaImagen.bottom() < 533);
        const Vista sin = Mostrado("K200");
        QCOMPARE(sin.fondo, "Sin_Imagen");
        QCOMPARE(v.lblCodigo->geometry(), QRect(112, 500, 1056, 60));
    }

    // A background file that is missing is reported once per change of background; the
    // previous background stays and the code box is still emptied.
    void fondoFaltante() {
        const QString archivo = Carpeta("Imagenes/ImagenesWeb/FDO_SIN_IMAGEN.jpg");
        QVERIFY(QFile::rename(archivo, archivo + ".bak"));
        const QImage anterior = mVentana->fondo();
        Mostrado("K200");
        Mostrado("0000000000000");
        QVERIFY(QFile::rename(archivo + ".bak", archivo));
        QCOMPARE(mOperador->mensajes().size(), 1);
        QVERIFY(mOperador->mensajes()[0].texto.startsWith("Ha ocurrido el Siguiente Error (53) "));
        QCOMPARE(mOperador->mensajes()[0].titulo,
                 "verificador - Mostrar_Fondos.  Aviso al operador!!! - 2 ");
        QCOMPARE(mVentana->fondo(), anterior);
        QCOMPARE(
            RutinasLog()
                .filter(QRegularExpression("^- Mostrar_Fondos\\. Mensaje Ha ocurrido el Siguiente "
                                           "Error \\(53\\) .* Respondió : Ignorar$"))
                .size(),
            1);
    }

    // A picture that cannot be shown (empty, not a picture, or declaring more pixels than the
    // budget) never stops the kiosk: the article is shown as one without picture, nobody is
    // asked anything, and the log says it once, however often the article is scanned.
    void imagenesMalas_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("cero bytes") << QByteArray() << "Imagen no válida: ";
        QTest::newRow("no es imagen") << QByteArray("texto, no JPEG") << "Imagen no válida: ";
        QTest::newRow("declara 30000 x 30000")
            << PngConTamanoDeclarado(30000, 30000) << "30000 × 30000 píxeles, más de 40 millones";
    }
    void imagenesMalas() {
        QFETCH(QByteArray, datos);
        QFETCH(QString, motivo);
        Mostrado("K100"); // a good picture painted first
        QFile archivo(Carpeta("Imagenes/ImagenesWeb/K300.jpg"));
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(datos);
        archivo.close();
        const Vista vista = Mostrado("K300");
        const Vista otra = Mostrado("K300");
        QFile::remove(archivo.fileName());
        for (const Vista& v : {vista, otra}) {
            QCOMPARE(v.descripcion, "Fideos Tirabuzón");
            QCOMPARE(v.codigo, "Cod: K300");
            QCOMPARE(v.fondo, "Sin_Imagen");
            QVERIFY(!v.imagenVisible);
        }
        QVERIFY2(mOperador->mensajes().isEmpty(), qPrintable(mOperador->mensajes().value(0).texto));
        const QStringList omitidas = RutinasLog().filter("- Imagen omitida. ");
        QCOMPARE(omitidas.size(), 1);
        QVERIFY2(omitidas[0].contains(motivo), qPrintable(omitidas[0]));
        QVERIFY(omitidas[0].contains(archivo.fileName()));
    }

    // A background that is damaged is said in the log, without a box; the previous one stays.
    void fondoDanado() {
        const QString archivo = Carpeta("Imagenes/ImagenesWeb/FDO_SIN_IMAGEN.jpg");
        QVERIFY(QFile::rename(archivo, archivo + ".bak"));
        QFile vacio(archivo);
        QVERIFY(vacio.open(QIODevice::WriteOnly));
        vacio.close();
        const QImage anterior = mVentana->fondo();
        Mostrado("K200");
        Mostrado("0000000000000");
        QVERIFY(QFile::remove(archivo));
        QVERIFY(QFile::rename(archivo + ".bak", archivo));
        QVERIFY2(mOperador->mensajes().isEmpty(), qPrintable(mOperador->mensajes().value(0).texto));
        QCOMPARE(mVentana->fondo(), anterior);
        QCOMPARE(RutinasLog().filter("- Imagen omitida. Imagen no válida: " + archivo).size(), 1);
    }

    // A colour that is not a number is reported and the label keeps its colour.
    void colorNoNumerico() {
        const QColor antes = mVentana->lblPrecioArticulo->palette().color(QPalette::WindowText);
        const QString demo = Cfg("Verificador_ColorLetraPublicidad");
        Ajustar("Verificador_ColorLetraPublicidad", "azul");
        mVentana->Inicializa();
        Ajustar("Verificador_ColorLetraPublicidad", demo);
        QCOMPARE(mVentana->lblPrecioArticulo->palette().color(QPalette::WindowText), antes);
        QCOMPARE(mOperador->mensajes().size(), 1);
        QCOMPARE(mOperador->mensajes()[0].texto,
                 "Ha ocurrido el Siguiente Error (13) No coinciden los tipos");
        QVERIFY(mOperador->mensajes()[0].titulo.contains(" - Inicializa. "));
    }

    // The load as the program runs it: start-up, then the screen shown.
    void carga() {
        mVentana = std::make_unique<FrmVerificador>();
        mVentana->Cargar();
        QVERIFY(mVentana->isVisible());
        QCOMPARE(mVentana->mFondoActual, "Logo");
        QCOMPARE(mVentana->mAjustes.mSimbolo, "$ ");
        QCOMPARE(mVentana->mCodigoSalida, "KWZTB");
    }
};

static int EjecutarFrmVerificador(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstFrmVerificador>(argc, argv);
}
PRUEBA_PROPIA(EjecutarFrmVerificador)

#include "tst_frmverificador.moc"
