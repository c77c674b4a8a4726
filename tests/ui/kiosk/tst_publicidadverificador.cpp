// The idle modes on the real kiosk window under the offscreen platform, on a demo ERP in
// SQLite: the offer rotation with its resume rule and its interplay with scans, and the picture
// advertising with its download.
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/pictures/ImagenesPublicidad.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/startup/GlobalesInicio.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "support/core/ServidorHttpPrueba.h"
#include "ui/kiosk/CajaImagen.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"

#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QDateTime kAhoraPublicidad(QDate(2024, 3, 5), QTime(9, 30, 0));

// The vendor's folder of this program: named after its executable, here the test program.
QByteArray CarpetaDelVendedor() {
    return "/imgpublicidad/" +
           QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUtf8() + '/';
}

// The vendor's server lists one picture, nueva.png (64 × 48), and serves it.
void ServirNueva(ServidorHttpPrueba& http) {
    QImage nueva(64, 48, QImage::Format_RGB32);
    nueva.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    nueva.save(&png, "PNG");
    http.responder(CarpetaDelVendedor() + "lista.txt", "nueva.png\r\n");
    http.responder(CarpetaDelVendedor() + "nueva.png", png.data());
}

// What the screen shows while idle, taken at every turn of the event loop from the start of
// the idle mode (the first welcome background) and kept when it changes: the article's
// identifier (from its code label), or the background key in brackets when no article is
// shown; with the fake clock's milliseconds since the start.
class Grabacion : public QObject {
public:
    struct Estado {
        QString vista;
        qint64 ms;
        // How it looked: labels, background, fonts and the picture painted.
        QStringList textos;
        QImage imagen;
    };

    explicit Grabacion(FrmVerificador& ventana)
        : mVentana(ventana) {
        connect(&mTemporizador, &QTimer::timeout, this, [this] { Tomar(); });
        mTemporizador.start(0);
    }

    // Runs `accion` (once, from the event loop) when the view first becomes `vista`.
    void alVer(const QString& vista, std::function<void()> accion) {
        mAcciones.insert(vista, std::move(accion));
    }
    // Hides the window, which ends the rotation, once `condicion` holds after a view was taken.
    void terminarCuando(std::function<bool()> condicion) { mTerminar = std::move(condicion); }
    void terminarCon(int cantidad) {
        terminarCuando([this, cantidad] { return mEstados.size() >= cantidad; });
    }

    QStringList vistas() const {
        QStringList lista;
        for (const Estado& estado : mEstados)
            lista << estado.vista;
        return lista;
    }
    // The articles and the welcome backgrounds only (not the backgrounds a display leaves).
    QStringList articulosYBienvenidas() const {
        QStringList lista;
        for (const Estado& estado : mEstados) {
            const bool fondo = estado.vista.startsWith('(');
            if ((!fondo || estado.vista == "(Bienvenidos)") &&
                (lista.isEmpty() || lista.last() != estado.vista))
                lista << estado.vista;
        }
        return lista;
    }
    const QList<Estado>& estados() const { return mEstados; }

private:
    void Tomar() {
        // An article's picture follows its texts: the state is whole once it is painted.
        if (!mVentana.ImagenesAlDia())
            return;
        const QString codigo = mVentana.lblCodigo->text();
        const QString vista =
            codigo.startsWith("Cod: B") ? codigo.mid(6) : "(" + mVentana.mFondoActual + ")";
        if (mEstados.isEmpty() && vista != "(Bienvenidos)")
            return;
        if (!mEstados.isEmpty() && mEstados.last().vista == vista)
            return;
        if (mInicio.isNull())
            mInicio = reloj().ahora();
        const FrmVerificador& v = mVentana;
        mEstados.append(
            {vista,
             mInicio.msecsTo(reloj().ahora()),
             {v.lblDescArticulo->text(), v.lblCodigo->text(), v.lblPrecioArticulo->text(),
              v.mFondoActual, v.lblDescArticulo->font().toString(), v.lblCodigo->font().toString(),
              v.lblPrecioArticulo->font().toString(),
              v.Picture1->isVisible() ? "con imagen" : "sin imagen"},
             v.Picture1->isVisible() ? v.Picture1->imagenPintada() : QImage()});
        if (auto accion = mAcciones.take(vista))
            QTimer::singleShot(0, this, accion);
        if (mTerminar && mTerminar())
            mVentana.hide();
    }

    FrmVerificador& mVentana;
    QTimer mTemporizador;
    QList<Estado> mEstados;
    QHash<QString, std::function<void()>> mAcciones;
    std::function<bool()> mTerminar;
    QDateTime mInicio;
};

} // namespace

class TstPublicidadVerificador : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mDemo;
    QSqlDatabase mBase;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;
    std::unique_ptr<FrmVerificador> mVentana;
    std::unique_ptr<PublicidadVerificador> mPublicidad;
    // The demo's identifiers in order; the offers are A, B and C.
    QStringList mIds;
    QString A, B, C;

    void Sql(const QString& sentencia) {
        QSqlQuery consulta(mBase);
        QVERIFY2(consulta.exec(sentencia), qPrintable(consulta.lastError().text()));
    }
    void Ajustar(const QString& clave, const QString& valor) {
        Sql("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Sql("INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) VALUES ('" + clave.toUpper() +
            "', 'DATOS', '" + valor + "')");
    }
    QString Carpeta(const QString& relativa) const { return mDemo->carpeta() + relativa; }

    void Escanear(const QString& id) {
        QTest::keyClicks(mVentana->txtCodigo, "B" + id);
        QTest::keyClick(mVentana->txtCodigo, Qt::Key_Return);
    }

    // Shows the screen, which starts its idle mode, and lets the rotation run until the window
    // is hidden (or `fin` holds).
    void Arrancar(std::function<bool()> fin = {}) {
        mVentana->CargarPantalla();
        if (!fin)
            fin = [this] { return mVentana->isHidden(); };
        QTRY_VERIFY_WITH_TIMEOUT(fin(), 120000);
    }

private slots:
    void initTestCase() {
        mDemo = std::make_unique<DemoTemporal>(40, true);
        mDemo->usarComoCarpetaPrograma();
        mBase = mDemo->erp();
        QSqlQuery sql(mBase);
        QVERIFY(sql.exec("SELECT IdArticulo FROM V_MA_ARTICULOS ORDER BY IdArticulo"));
        while (sql.next())
            mIds << sql.value(0).toString();
        QCOMPARE(mIds.size(), 40);
        A = mIds[5];
        B = mIds[10];
        C = mIds[20];
        // Every article's code label reads "Cod: B" + its identifier; A, B, C are the only
        // offers, in the articles and in price list 1.
        Sql("UPDATE V_MA_ARTICULOS SET CodigoBarra = 'B' || IdArticulo, CodigoBarra1 = NULL, "
            "CodigoBarra2 = NULL, CodigoBarra3 = NULL, CodigoBarra4 = NULL, Precio4 = 0");
        Sql("UPDATE v_ma_precios SET Precio4 = 0");
        for (const QString& id : {A, B, C}) {
            Sql("UPDATE V_MA_ARTICULOS SET Precio4 = 0.75 WHERE IdArticulo = '" + id + "'");
            Sql("UPDATE v_ma_precios SET Precio4 = 0.75 WHERE IdArticulo = '" + id + "'");
        }

        mReloj = std::make_unique<RelojFijo>(kAhoraPublicidad);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
    }

    void init() {
        gPosicionImagen.clear();
        QFile::remove(TratamientoVerificador::RutaArchivo(kAhoraPublicidad.date()));
        Ajustar("Verificador_Espera", "1");
        Ajustar("Verificaoferta", "SI");
        Ajustar("CLASEPRECIOOFERTA", "4");
        Ajustar("ClaseDePrecioDefault", "1");
        mReloj->fijar(kAhoraPublicidad);
        // A wait ends without real time passing: the clock moves at every reading.
        mReloj->setPasoPorLectura(20);
        mOperador->olvidar();
        mVentana = std::make_unique<FrmVerificador>();
        mPublicidad = std::make_unique<PublicidadVerificador>(*mVentana);
        mVentana->setPublicidad(mPublicidad.get());
    }
    void cleanup() {
        mVentana.reset();
        mPublicidad.reset();
        mReloj->setPasoPorLectura(0);
    }
    void cleanupTestCase() {
        mBase = QSqlDatabase();
        mDemo.reset();
    }

    // Passes: the welcome background for one wait, then A, B and C one wait each, then again.
    // Each offer is shown as a scanned article is, with its offer price.
    void tresOfertas() {
        Grabacion grabacion(*mVentana);
        grabacion.terminarCon(9);
        Arrancar();
        QCOMPARE(grabacion.vistas(), QStringList({"(Bienvenidos)", A, B, C, "(Bienvenidos)", A, B,
                                                  C, "(Bienvenidos)"}));
        // One wait each (the fake clock moves 20 ms per reading).
        const auto& estados = grabacion.estados();
        for (int i = 1; i < estados.size(); ++i)
            QVERIFY2(estados[i].ms - estados[i - 1].ms >= 1000, qPrintable(estados[i].vista));
        // The offer price is shown.
        const ResultadoEscaneo consulta =
            mVentana->atencion().Atender(gDB(), mVentana->mAjustes, "B" + A, 0);
        QCOMPARE(estados[1].textos[2], consulta.precio());
        QVERIFY(consulta.precio().endsWith("0,75") || consulta.precio().endsWith("0.75"));
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // An offer of the rotation looks exactly as the same article scanned: texts, background,
    // fonts and picture (A has no picture, B has one).
    void comoUnArticuloEscaneado() {
        Grabacion grabacion(*mVentana);
        grabacion.alVer(B, [&] { Escanear(A); });
        grabacion.alVer(C, [&] { Escanear(B); });
        grabacion.terminarCuando([&] { return grabacion.articulosYBienvenidas().size() >= 6; });
        Arrancar();
        QCOMPARE(grabacion.articulosYBienvenidas(), QStringList({"(Bienvenidos)", A, B, A, C, B}));
        for (const QString& id : {A, B}) {
            QList<Grabacion::Estado> vistas;
            for (const Grabacion::Estado& estado : grabacion.estados()) {
                if (estado.vista == id)
                    vistas << estado;
            }
            QCOMPARE(vistas.size(), 2);
            QCOMPARE(vistas[1].textos, vistas[0].textos);
            QCOMPARE(vistas[1].imagen, vistas[0].imagen);
            QCOMPARE(vistas[0].imagen.isNull(), id == A);
        }
    }

    // A code handled during a rotation wait shows its article at once; the rotation's wait
    // went on counting, so the pass then goes straight on. During the last offer it makes the
    // next pass resume after it, through every article; during another one it changes nothing.
    void codigoDuranteLaRotacion_data() {
        QTest::addColumn<QString>("durante");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("durante C") << "C"
                                   << QStringList({"(Bienvenidos)", "A", "B", "C", "X",
                                                   "(Bienvenidos)", "21", "22", "23"});
        QTest::newRow("durante A")
            << "A"
            << QStringList({"(Bienvenidos)", "A", "X", "B", "C", "(Bienvenidos)", "A", "B", "C"});
    }
    void codigoDuranteLaRotacion() {
        QFETCH(QString, durante);
        QFETCH(QStringList, esperadas);
        const QString escaneado = mIds[2];
        for (QString& vista : esperadas) {
            if (vista == "A" || vista == "B" || vista == "C")
                vista = vista == "A" ? A : vista == "B" ? B : C;
            else if (vista == "X")
                vista = escaneado;
            else if (!vista.startsWith('('))
                vista = mIds[vista.toInt()];
        }
        Grabacion grabacion(*mVentana);
        grabacion.alVer(durante == "A" ? A : C, [&] { Escanear(escaneado); });
        grabacion.terminarCuando(
            [&] { return grabacion.articulosYBienvenidas().size() >= esperadas.size(); });
        Arrancar();
        QCOMPARE(grabacion.articulosYBienvenidas(), esperadas);
        QVERIFY(mVentana->mReanudarDesde.isEmpty());
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // A resume point with nothing after it: that pass finds nothing and clears it, and the
    // next pass starts again from the first offer (two welcome waits before A).
    void reanudarSinNadaDespues() {
        mVentana->mReanudarDesde = mIds.last();
        Grabacion grabacion(*mVentana);
        grabacion.terminarCon(3);
        Arrancar();
        QCOMPARE(grabacion.vistas(), QStringList({"(Bienvenidos)", A, B}));
        QVERIFY(grabacion.estados()[1].ms >= 2000);
        QVERIFY(mVentana->mReanudarDesde.isEmpty());
    }

    // With no offer (no offer class), every pass is one welcome wait; the pass's statements
    // run once per pass and nothing else is shown.
    void sinOfertas() {
        Ajustar("CLASEPRECIOOFERTA", "");
        Grabacion grabacion(*mVentana);
        qint64 antes = -1;
        QDateTime inicio;
        grabacion.alVer("(Bienvenidos)", [&] {
            antes = gDB().SentenciasEnviadas();
            inicio = reloj().ahora();
        });
        // About four and a half passes.
        QTimer vigilante;
        QObject::connect(&vigilante, &QTimer::timeout, mVentana.get(), [&] {
            if (inicio.isValid() && inicio.msecsTo(reloj().ahora()) >= 4500)
                mVentana->hide();
        });
        vigilante.start(0);
        Arrancar();
        QVERIFY(antes >= 0);
        QCOMPARE(grabacion.vistas(), QStringList({"(Bienvenidos)"}));
        QVERIFY(mVentana->Picture1->isHidden());
        QVERIFY(mVentana->lblDescArticulo->text().isEmpty());
        // A pass over fewer articles than one range reads its bounds, then its rows.
        const qint64 sentencias = gDB().SentenciasEnviadas() - antes;
        QVERIFY2(sentencias % 2 == 0, qPrintable(QString::number(sentencias)));
        const qint64 pasadas = sentencias / 2;
        QVERIFY2(pasadas >= 3 && pasadas <= 5, qPrintable(QString::number(pasadas)));
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // A statement that fails (a price class whose column does not exist) fails on every pass:
    // the session reports it, the pass reports each read of the missing row, shows no article
    // data for one wait, and the next pass follows.
    void sentenciaQueFalla() {
        Ajustar("ClaseDePrecioDefault", "99");
        Grabacion grabacion(*mVentana);
        // Two whole passes: the third is ended during its welcome wait, before its statement.
        grabacion.terminarCon(5);
        Arrancar();
        QCOMPARE(grabacion.vistas(), QStringList({"(Bienvenidos)", "(Sin_Imagen)", "(Bienvenidos)",
                                                  "(Sin_Imagen)", "(Bienvenidos)"}));
        // Per pass: the session's report, then the pass's reads of the closed rows: the
        // empty test, the identifier, the picture's identifier, description, code and price,
        // and the closing test.
        const QList<OperadorGuionado::Mensaje> mensajes = mOperador->mensajes();
        QCOMPARE(mensajes.size(), 16);
        for (int i = 0; i < mensajes.size(); ++i) {
            if (i % 8 == 0) {
                QVERIFY2(mensajes[i].titulo.contains("AbrirRecordset"),
                         qPrintable(mensajes[i].titulo));
                QVERIFY(mensajes[i].texto.contains("Precio99"));
            } else {
                QCOMPARE(mensajes[i].titulo,
                         "ADODB.Connection - PublicidadArticulo.  Aviso al operador!!! - 2 ");
                QVERIFY(mensajes[i].texto.contains("(3704)"));
            }
        }
        QVERIFY(mVentana->lblPrecioArticulo->text().isEmpty());
    }

    // The configuration dialog saved during a rotation wait: `Inicializa` starts the idle mode
    // afresh. The running rotation begins a new pass once its wait is over, or stops when the
    // mode is now the picture advertising.
    void inicializaDuranteLaRotacion_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("ofertas") << "SI"
                                 << QStringList({"(Bienvenidos)", "A", "B", "(Bienvenidos)", "A"});
        QTest::newRow("imagenes") << "NO"
                                  << QStringList({"(Bienvenidos)", "A", "B", "(Bienvenidos)"});
    }
    void inicializaDuranteLaRotacion() {
        QFETCH(QString, modo);
        QFETCH(QStringList, esperadas);
        for (QString& vista : esperadas)
            vista = vista == "A" ? A : vista == "B" ? B : vista;
        int dialogos = 0;
        mVentana->setDialogoConfiguracion([&](QWidget*) {
            ++dialogos;
            Ajustar("Verificaoferta", modo);
        });
        Grabacion grabacion(*mVentana);
        grabacion.alVer(B, [&] { QTest::mouseClick(mVentana.get(), Qt::RightButton); });
        if (modo == "SI")
            grabacion.terminarCuando(
                [&] { return grabacion.articulosYBienvenidas().size() >= esperadas.size(); });
        Arrancar([&] {
            return mVentana->isHidden() ||
                   (modo == "NO" && dialogos == 1 && !mPublicidad->Rotando());
        });
        QCOMPARE(dialogos, 1);
        QCOMPARE(grabacion.articulosYBienvenidas(), esperadas);
        if (modo == "NO") {
            QVERIFY(mVentana->isVisible());
            QVERIFY(mVentana->Picture1->isVisible());
            QVERIFY(!mVentana->Image1->rutaCargada().isEmpty());
        }
    }

    // Picture mode: the download (skipped without a server, traced), the first picture at
    // start-up and the next one on the welcome background; else the logo; else the name.
    void modoImagenes_data() {
        QTest::addColumn<bool>("publicidades");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<QString>("mostrada"); // "publicidad", "logo", "descargada" or "nombre"
        QTest::newRow("publicidades") << true << true << false << "publicidad";
        QTest::newRow("solo el logo") << false << true << false << "logo";
        QTest::newRow("nada") << false << false << false << "nombre";
        QTest::newRow("descargadas") << false << true << true << "descargada";
    }
    void modoImagenes() {
        QFETCH(bool, publicidades);
        QFETCH(bool, logo);
        QFETCH(bool, servidor);
        QFETCH(QString, mostrada);
        Ajustar("Verificaoferta", "NO");
        const QString carpeta = Carpeta(DemoErp::kCarpetaPublicidad);
        const QString archivoLogo = Carpeta(DemoErp::kCarpetaImagenes) + "logo.jpg";
        QTemporaryDir aparte;
        const QStringList anuncios = QDir(carpeta).entryList(QDir::Files);
        QVERIFY(anuncios.size() >= 2);
        if (!publicidades) {
            for (const QString& anuncio : anuncios)
                QVERIFY(QFile::rename(carpeta + anuncio, aparte.filePath(anuncio)));
        }
        if (!logo)
            QVERIFY(QFile::rename(archivoLogo, aparte.filePath("logo.jpg")));
        ServidorHttpPrueba http;
        const QString equipo = Carpeta(DemoErp::kArchivoEquipo);
        if (servidor) {
            QSettings(equipo, QSettings::IniFormat)
                .setValue("Verificador/ServidorPublicidad", http.direccion());
            ServirNueva(http);
        }
        const auto restaurar = qScopeGuard([&] {
            QSettings(equipo, QSettings::IniFormat).setValue("Verificador/ServidorPublicidad", "");
            QFile::remove(carpeta + "nueva.png");
            for (const QString& archivo : QDir(aparte.path()).entryList(QDir::Files))
                QFile::rename(aparte.filePath(archivo),
                              archivo == "logo.jpg" ? archivoLogo : carpeta + archivo);
        });

        mVentana->CargarPantalla();
        FrmVerificador& v = *mVentana;
        QCOMPARE(v.mFondoActual, "Bienvenidos");
        QVERIFY(v.Picture1->isVisible());
        QVERIFY(!mPublicidad->Rotando());
        // The download runs behind the screen; what it brings is shown once it has arrived (on a
        // busy machine the download may not have begun when the screen is first drawn).
        if (mostrada == "descargada")
            QTRY_COMPARE_WITH_TIMEOUT(v.Image1->rutaCargada(), carpeta + "nueva.png", 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!mPublicidad->Descargando(), 10000);
        const QString cargada = v.Image1->rutaCargada();
        if (mostrada == "nombre") {
            QVERIFY(v.frmNombre->isVisible());
            QCOMPARE(v.lblNombre->text(), DemoErp::kNombreComercio);
            QVERIFY(cargada.isEmpty());
            QVERIFY(v.Picture1->imagenPintada().isNull());
        } else {
            QVERIFY(v.frmNombre->isHidden());
            QVERIFY(!v.Picture1->imagenPintada().isNull());
            if (mostrada == "logo") {
                QCOMPARE(cargada, archivoLogo);
            } else if (mostrada == "descargada") {
                QCOMPARE(cargada, carpeta + "nueva.png");
                QCOMPARE(v.Image1->tamanoCargado(), QSize(64, 48));
            } else {
                // ActivaPublicidad showed the first picture, Publicidad the second.
                QCOMPARE(QFileInfo(cargada).path() + "/", carpeta);
                QVERIFY(anuncios.contains(QFileInfo(cargada).fileName()));
                QCOMPARE(gPosicionImagen, "3");
            }
        }
        QFile log(TratamientoVerificador::RutaArchivo(kAhoraPublicidad.date()));
        const QByteArray lineas = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        QCOMPARE(lineas.contains("Descarga de publicidad omitida: falta ServidorPublicidad"),
                 !servidor);
        QVERIFY(mOperador->mensajes().isEmpty());
    }

    // The download ends while the first picture screen is being drawn: after it chose its
    // picture from a folder still without the new one, and before it is up (its steps read
    // settings, which lets the events in). The new picture is shown once the screen is up.
    void descargaTerminadaDuranteElDibujo() {
        Ajustar("Verificaoferta", "NO");
        const QString carpeta = Carpeta(DemoErp::kCarpetaPublicidad);
        QTemporaryDir aparte;
        for (const QString& anuncio : QDir(carpeta).entryList(QDir::Files))
            QVERIFY(QFile::rename(carpeta + anuncio, aparte.filePath(anuncio)));
        const auto restaurar = qScopeGuard([&] {
            QFile::remove(carpeta + "nueva.png");
            for (const QString& archivo : QDir(aparte.path()).entryList(QDir::Files))
                QFile::rename(aparte.filePath(archivo), carpeta + archivo);
        });
        FrmVerificador& v = *mVentana;
        bool logo = false;
        bool llegada = false;
        QTimer turno;
        connect(&turno, &QTimer::timeout, this, [&] {
            logo = logo || v.mFondoActual == "Logo";
            if (llegada || !logo || v.mFondoActual != "Bienvenidos" ||
                v.vista().estado == VistaPantalla::Estado::Publicidad)
                return;
            llegada = true;
            QImage nueva(64, 48, QImage::Format_RGB32);
            nueva.fill(Qt::darkCyan);
            QVERIFY(nueva.save(carpeta + "nueva.png"));
            emit mPublicidad->descarga().terminada(true);
        });
        turno.start(0);
        mVentana->CargarPantalla();
        QVERIFY(llegada);
        QTRY_COMPARE(v.Image1->rutaCargada(), carpeta + "nueva.png");
        QCOMPARE(v.Image1->tamanoCargado(), QSize(64, 48));
        QCOMPARE(v.vista().estado, VistaPantalla::Estado::Publicidad);
    }

    // A list the server could not give is said in the daily log, and tried again at a picture
    // screen five minutes later (not sooner): the picture then arrives in the folder.
    void descargaFallidaSeReintenta() {
        Ajustar("Verificaoferta", "NO");
        const QString carpeta = Carpeta(DemoErp::kCarpetaPublicidad);
        const QString equipo = Carpeta(DemoErp::kArchivoEquipo);
        ServidorHttpPrueba http;
        QSettings(equipo, QSettings::IniFormat)
            .setValue("Verificador/ServidorPublicidad", http.direccion());
        const auto restaurar = qScopeGuard([&] {
            QSettings(equipo, QSettings::IniFormat).setValue("Verificador/ServidorPublicidad", "");
            QFile::remove(carpeta + "nueva.png");
        });
        ServidorHttpPrueba::Respuesta ausente;
        ausente.estado = 404;
        http.responder(CarpetaDelVendedor() + "lista.txt", ausente);
        mReloj->setPasoPorLectura(0);
        mVentana->CargarPantalla();
        QTRY_VERIFY(!mPublicidad->Descargando());
        QFile log(TratamientoVerificador::RutaArchivo(kAhoraPublicidad.date()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Descarga de publicidad fallida: la lista "));

        ServirNueva(http);
        const qsizetype pedidos = http.pedidos().size();
        mReloj->avanzar(60 * 1000);
        mPublicidad->Publicidad();
        QCOMPARE(http.pedidos().size(), pedidos);
        mReloj->avanzar(5 * 60 * 1000);
        mPublicidad->Publicidad();
        QTRY_VERIFY(QFileInfo::exists(carpeta + "nueva.png"));
        QTRY_VERIFY(!mPublicidad->Descargando());
    }

    // A server that never answers: the screen is shown at once with what the folder already
    // holds, scans are served meanwhile, and the whole download gives up at its deadline.
    void servidorQueNoContesta() {
        Ajustar("Verificaoferta", "NO");
        ServidorHttpPrueba http;
        const QString equipo = Carpeta(DemoErp::kArchivoEquipo);
        {
            QSettings ajustes(equipo, QSettings::IniFormat);
            ajustes.setValue("Verificador/ServidorPublicidad", http.direccion());
            ajustes.setValue("Verificador/TiempoDescarga", "30");
            // Long enough for the start on a loaded machine, short enough for a test.
            ajustes.setValue("Verificador/TiempoTotalDescarga", "15");
        }
        const auto restaurar = qScopeGuard([&] {
            QSettings(equipo, QSettings::IniFormat).remove("Verificador/ServidorPublicidad");
            QSettings(equipo, QSettings::IniFormat).remove("Verificador/TiempoDescarga");
            QSettings(equipo, QSettings::IniFormat).remove("Verificador/TiempoTotalDescarga");
        });
        QStringList nombres;
        for (int i = 1; i <= 10; ++i)
            nombres << QString("mudo%1.jpg").arg(i);
        http.responder(CarpetaDelVendedor() + "lista.txt", nombres.join("\r\n").toUtf8());
        ServidorHttpPrueba::Respuesta mudo;
        mudo.mudo = true;
        http.setRespuestaPorDefecto(mudo);

        mVentana->CargarPantalla();
        FrmVerificador& v = *mVentana;
        QVERIFY(v.isVisible());
        QVERIFY(mPublicidad->Descargando());
        QCOMPARE(v.mFondoActual, "Bienvenidos");
        QVERIFY(!v.Picture1->imagenPintada().isNull());
        // A scan is served while the download waits on the server.
        QTest::keyClicks(v.txtCodigo, "B" + A);
        QTest::keyClick(v.txtCodigo, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!mPublicidad->Descargando(), 120000);
        QFile log(TratamientoVerificador::RutaArchivo(kAhoraPublicidad.date()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString lineas = QString::fromUtf8(log.readAll());
        QVERIFY2(lineas.contains("- B" + A + " KEY PRESS CODIGO"), qPrintable(lineas));
        QVERIFY2(lineas.contains("Descarga de publicidad interrumpida: superó "
                                 "TiempoTotalDescarga (15 s)"),
                 qPrintable(lineas));
        // The list and the unfinished downloads leave nothing behind.
        const QString carpeta = Carpeta(DemoErp::kCarpetaPublicidad);
        QVERIFY(QDir(carpeta)
                    .entryList({"mudo*", ".descarga-*", "Imagenes_publicidad*"},
                               QDir::Files | QDir::Hidden)
                    .isEmpty());
        QVERIFY(http.pedidos().contains(CarpetaDelVendedor() + "mudo1.jpg"));
        QVERIFY(mOperador->mensajes().isEmpty());
    }
};

static int EjecutarPublicidadVerificador(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstPublicidadVerificador>(argc, argv);
}
PRUEBA_PROPIA(EjecutarPublicidadVerificador)
#include "tst_publicidadverificador.moc"
