// A scan that arrives while the offer rotation reads its pass is painted before the pass's
// statement could have finished: the real kiosk window under the offscreen platform, on a demo
// ERP in SQLite where every article is on offer. The work SQLite does is counted from inside
// it (the same on a loaded machine as on an idle one), from the moment the scan is typed.
#include "core/db/DB_Dll.h"
#include "core/db/TraduccionSql.h"
#include "core/screen/RotacionOfertas.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "support/core/SondaSqlite.h"
#include "support/ui/EscaneoEncolado.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QDateTime kAhoraPasada(QDate(2024, 3, 5), QTime(9, 30, 0));
constexpr int kArticulos = 20000;

// Calls `alPintar` the first time `etiqueta` is painted while `condicion` holds.
class AlPintar : public QObject {
public:
    AlPintar(QWidget* etiqueta, std::function<bool()> condicion, std::function<void()> alPintar)
        : mCondicion(std::move(condicion))
        , mAlPintar(std::move(alPintar)) {
        etiqueta->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !mHecho && mCondicion()) {
            mHecho = true;
            mAlPintar();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<bool()> mCondicion;
    std::function<void()> mAlPintar;
    bool mHecho = false;
};

} // namespace

class TstEscaneoEnPasada : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mDemo;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorGuionado> mOperador;

    void Sql(const QString& sentencia) {
        QSqlQuery consulta(mDemo->erp());
        QVERIFY2(consulta.exec(sentencia), qPrintable(consulta.lastError().text()));
    }

private slots:
    void initTestCase() {
        mDemo = std::make_unique<DemoTemporal>(kArticulos, false);
        mDemo->usarComoCarpetaPrograma();
        // Every article on offer: the pass's one statement would read all of them.
        Sql("UPDATE V_MA_ARTICULOS SET Precio4 = 0.75");
        Sql("UPDATE v_ma_precios SET Precio4 = 0.75");
        for (const char* clave : {"Verificador_Espera", "Verificaoferta", "CLASEPRECIOOFERTA"})
            Sql(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'")
                    .arg(QString::fromLatin1(clave).toUpper()));
        Sql("INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) VALUES "
            "('VERIFICADOR_ESPERA', 'DATOS', '1'), ('VERIFICAOFERTA', 'DATOS', 'SI'), "
            "('CLASEPRECIOOFERTA', 'DATOS', '4')");
        mReloj = std::make_unique<RelojFijo>(kAhoraPasada);
        // A wait ends without real time passing: the clock moves at every reading.
        mReloj->setPasoPorLectura(20);
        mOperador = std::make_unique<OperadorGuionado>();
        QVERIFY(mDemo->iniciarPrograma());
    }
    void cleanupTestCase() {
        mReloj->setPasoPorLectura(0);
        mDemo.reset();
    }

    void escaneoDuranteLaSentenciaDeLaPasada() {
        FrmVerificador ventana;
        PublicidadVerificador publicidad(ventana);
        ventana.setPublicidad(&publicidad);

        // An article far from the start of the pass, so that the rotation never shows it.
        QSqlQuery ultimo(mDemo->erp());
        QVERIFY(ultimo.exec("SELECT IdArticulo, CodigoBarra FROM V_MA_ARTICULOS WHERE "
                            "CodigoBarra IS NOT NULL AND CodigoBarra <> '' ORDER BY IdArticulo "
                            "DESC LIMIT 1") &&
                ultimo.next());
        const QString barra = ultimo.value(1).toString().trimmed();

        ventana.CargarPantalla();

        // The work of the pass's statement as the rotation's rules define it, run alone on the
        // session's connection. Not through the session: it lets events in after a statement,
        // and the idle mode, now armed, would run inside this read.
        qint64 pasosPasada = 0;
        qint64 msPasada = 0;
        {
            SondaSqlite sonda(gDB().gCnn.baseDatos());
            QElapsedTimer reloj;
            reloj.start();
            const QString sentencia = TraduccionSql::TraducirDialecto(
                RotacionOfertas::Sentencia(ventana.mAjustes, QString()), Dialecto::SQLite);
            QSqlQuery pasada(gDB().gCnn.baseDatos());
            pasada.setForwardOnly(true);
            QVERIFY2(pasada.exec(sentencia), qPrintable(pasada.lastError().text()));
            int filas = 0;
            while (pasada.next())
                ++filas;
            QVERIFY(filas > 0);
            msPasada = reloj.elapsed();
            pasosPasada = sonda.pasos();
        }
        QVERIFY(pasosPasada > 100);

        // During the welcome wait the scan is armed: typed as the next statement (the pass's)
        // starts running, and the wait is cut.
        SondaSqlite sonda(gDB().gCnn.baseDatos());
        bool armado = false;
        qint64 pasosAlEscanear = -1;
        qint64 pasosAlPintar = -1;
        QElapsedTimer desdeElEscaneo;
        sonda.alIniciar([&](const QString&) {
            if (!armado || pasosAlEscanear >= 0)
                return;
            pasosAlEscanear = sonda.pasos();
            desdeElEscaneo.start();
            EncolarEscaneo(ventana.txtCodigo, barra);
        });
        QTimer armar;
        connect(&armar, &QTimer::timeout, this, [&] {
            if (ventana.mFondoActual != QLatin1String("Bienvenidos") || armado)
                return;
            armado = true;
            ventana.mCortarEspera = true;
        });
        armar.start(0);
        qint64 msHastaPintar = -1;
        AlPintar pintado(
            ventana.lblPrecioArticulo,
            [&] {
                return !ventana.lblPrecioArticulo->text().isEmpty() &&
                       ventana.lblCodigo->text() == QStringLiteral("Cod: ") + barra;
            },
            [&] {
                pasosAlPintar = sonda.pasos();
                msHastaPintar = desdeElEscaneo.elapsed();
                ventana.hide(); // ends the rotation
            });
        QTRY_VERIFY_WITH_TIMEOUT(pasosAlPintar >= 0, 120000);
        QVERIFY(pasosAlEscanear >= 0);
        const qint64 trabajo = pasosAlPintar - pasosAlEscanear;
        qInfo("pass statement alone: %lld steps, %lld ms; typed to painted: %lld steps, %lld ms",
              pasosPasada, msPasada, trabajo, msHastaPintar);
        // The scan's own lookups and a range of the pass fit many times in the pass's
        // statement: the scan did not wait for it.
        QVERIFY2(trabajo * 4 < pasosPasada,
                 qPrintable(QStringLiteral("%1 of %2").arg(trabajo).arg(pasosPasada)));
        // The demo has no pictures: its missing backgrounds are reported, nothing else is.
        for (const OperadorGuionado::Mensaje& mensaje : mOperador->mensajes())
            QVERIFY2(mensaje.titulo.contains(QLatin1String("Mostrar_Fondos")) &&
                         mensaje.texto.contains(QLatin1String("(53)")),
                     qPrintable(mensaje.titulo + QStringLiteral(": ") + mensaje.texto));
    }
};

static int EjecutarEscaneoEnPasada(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstEscaneoEnPasada>(argc, argv);
}
PRUEBA_PROPIA(EjecutarEscaneoEnPasada)
#include "tst_escaneo_en_pasada.moc"
