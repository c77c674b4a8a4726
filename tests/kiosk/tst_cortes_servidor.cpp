// The kiosk screen through outages of its PostgreSQL server: sessions cut between scans, and
// the server stopped and started again while the offers rotate. The real window under the
// offscreen platform, on the demo ERP loaded into a server of the test's own (the run's server
// serves the tests running beside this one), with the program folder of a demo for pictures.
#include "common/Comun.h"
#include "db/DB_Dll.h"
#include "kiosk/FrmVerificador.h"
#include "kiosk/PantallaPrueba.h"
#include "kiosk/PublicidadVerificador.h"
#include "kiosk/VigiaKiosco.h"
#include "settings/Configuracion.h"
#include "support/DemoTemporal.h"
#include "support/OperadorGuionado.h"
#include "support/PostgresDemo.h"
#include "support/RelojFijo.h"
#include "support/SalidaObservada.h"
#include "support/ServidorPostgresPropio.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSqlError>
#include <QUuid>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

const QDateTime kAhora(QDate(2024, 3, 5), QTime(9, 30, 0));
const QString kPregunta = QStringLiteral("AVISO AL OPERADOR");

// The store's operator: every message is noted; a lost-connection question is answered
// `respuesta`, and at the `reinicioEn`-th one the server is first started again (until then it
// stays down, so each Yes meets a server still stopped). Any other message is ignored.
class OperadorTienda : public OperadorGuionado {
public:
    int respuesta = Si;
    int reinicioEn = 0;
    std::function<bool()> reiniciar;
    int preguntas = 0;
    bool reiniciado = false;

    int mostrarMensaje(const QString& texto, int estilo, const QString& titulo) override {
        OperadorGuionado::mostrarMensaje(texto, estilo, titulo);
        if (titulo != kPregunta)
            return Ignorar;
        if (++preguntas == reinicioEn)
            reiniciado = reiniciar();
        return respuesta;
    }
    QList<Mensaje> otros() const {
        QList<Mensaje> lista;
        for (const Mensaje& mensaje : mensajes()) {
            if (mensaje.titulo != kPregunta)
                lista << mensaje;
        }
        return lista;
    }
};

} // namespace

class TstCortesServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorPostgresPropio> mServidor;
    std::unique_ptr<PostgresDemo> mErp;
    std::unique_ptr<DemoTemporal> mCarpeta;
    std::unique_ptr<ArticulosErp> mArticulos;
    QMap<QString, QString> mAjustes;
    std::unique_ptr<RelojFijo> mReloj;
    std::unique_ptr<OperadorTienda> mOperador;
    std::unique_ptr<FrmVerificador> mVentana;
    std::unique_ptr<PublicidadVerificador> mPublicidad;
    std::unique_ptr<VigiaKiosco> mVigia;

    // The configuration table as it stands, read afresh with plain SQL.
    QMap<QString, QString> Ajustes() {
        QMap<QString, QString> ajustes;
        QSqlQuery q(mErp->erp());
        if (q.exec("SELECT CLAVE, Grupo, VALOR FROM TA_CONFIGURACION")) {
            while (q.next())
                ajustes.insert(q.value(0).toString() + u'/' + q.value(1).toString(),
                               q.value(2).toString());
        }
        return ajustes;
    }

    // Ends the sessions of the demo's database from a superuser connection of its own;
    // returns how many were ended.
    int TerminarSesiones() {
        const QString nombre = QUuid::createUuid().toString(QUuid::Id128);
        int terminadas = 0;
        {
            QSqlDatabase admin =
                DemoPostgres::conectar(mServidor->servidor(), QStringLiteral("postgres"), nombre);
            QSqlQuery q(admin);
            if (!q.exec("SELECT count(*) FROM (SELECT pg_terminate_backend(pid) FROM "
                        "pg_stat_activity WHERE datname = " +
                        LiteralSql(mErp->nombreBase()) + " AND pid <> pg_backend_pid()) t") ||
                !q.next())
                qWarning("%s", qPrintable(q.lastError().text()));
            terminadas = q.value(0).toInt();
            admin.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return terminadas;
    }

    // Shows the kiosk screen, which starts the offer rotation from the event loop, and lets
    // events run until the window is hidden, which ends the rotation.
    void Arrancar() {
        mVentana->CargarPantalla();
        QTRY_VERIFY_WITH_TIMEOUT(mVentana->isHidden(), 180000);
    }

    // The checks every outage ends with: each display was the ERP's article, no setting was
    // lost, the screen kept its settings.
    void ComprobarDespues() {
        QVERIFY2(mVigia->errores().isEmpty(), qPrintable(mVigia->errores().join(u'\n')));
        QCOMPARE(Ajustes(), mAjustes);
        QCOMPARE(Cfg("Verificador_Espera").trimmed(), mAjustes.value("VERIFICADOR_ESPERA/DATOS"));
        QCOMPARE(Cfg("RutaImagenes").trimmed(), mAjustes.value("RUTAIMAGENES/DATOS"));
        QCOMPARE(mVentana->mEspera, 1);
        QCOMPARE(mVentana->mAjustes.mListaPrecios, "1");
        QCOMPARE(mVentana->mAjustes.mSimbolo, "$ ");
        QCOMPARE(mVentana->mAjustes.mRutaImagenes, mAjustes.value("RUTAIMAGENES/DATOS"));
    }

    // The rotation has shown every offer since the watcher's mark.
    bool OfertasVistas() const {
        for (const QString& oferta : mArticulos->ofertas()) {
            if (!mVigia->codigosDesdeMarca().contains(oferta))
                return false;
        }
        return true;
    }

    QString TextoPregunta() const {
        return "\r\n\r\n\r\nSe perdio la conexion con la base de datos " + mErp->nombreBase() +
               "\r\n Servidor " + mErp->servidor() +
               "\r\n\r\nElija SI para reintentar conectarse\r\nElija NO para cerrar la "
               "aplicacion\r\n\r\n\r\n";
    }

private slots:
    void initTestCase() {
        if (!PostgresDemo::disponible())
            QSKIP("no PostgreSQL server (run through make test)");
        mServidor = std::make_unique<ServidorPostgresPropio>();
        QVERIFY(mServidor->disponible());
        mErp = std::make_unique<PostgresDemo>(mServidor->servidor(), 40);
        mErp->crearLoginDeLaBase();
        mCarpeta = std::make_unique<DemoTemporal>(40, true);
        mCarpeta->usarComoCarpetaPrograma();
        mArticulos = std::make_unique<ArticulosErp>(mErp->erp());
        QVERIFY(mArticulos->ofertas().size() >= 2);
        QSqlQuery q(mErp->erp());
        QVERIFY(q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = "
                       "'VERIFICADOR_ESPERA'"));
        mAjustes = Ajustes();
        // The columns ArticulosErp reads.
        QCOMPARE(mAjustes.value("GOUR_LISTAPR/DATOS"), "1");
        QCOMPARE(mAjustes.value("CLASEDEPRECIODEFAULT/DATOS"), "1");
        QCOMPARE(mAjustes.value("CLASEPRECIOOFERTA/DATOS"), "4");
        QCOMPARE(mAjustes.value("VERIFICAOFERTA/DATOS"), "SI");
        mReloj = std::make_unique<RelojFijo>(kAhora);
    }

    void init() {
        // A wait ends after a few polls without real time passing.
        mReloj->fijar(kAhora);
        mReloj->setPasoPorLectura(250);
        gTablaConfiguracion.clear();
        DB_Dll& sesion = gDB();
        if (sesion.gCnn.State() == Conexion::adStateOpen)
            sesion.gCnn.Close();
        sesion.gCnn.Errors.clear();
        sesion.gServidor = mErp->servidor();
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = mErp->nombreBase();
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(sesion.gOpenFlag);
        mOperador = std::make_unique<OperadorTienda>();
        mOperador->reiniciar = [this] { return mServidor->iniciar(); };
        mVentana = std::make_unique<FrmVerificador>();
        mPublicidad = std::make_unique<PublicidadVerificador>(*mVentana);
        mVentana->setPublicidad(mPublicidad.get());
        mVigia = std::make_unique<VigiaKiosco>(*mVentana, *mArticulos);
    }
    void cleanup() {
        mVigia.reset();
        mVentana.reset();
        mPublicidad.reset();
        mOperador.reset();
        // A test that failed while the server was down leaves it started for the next.
        if (mServidor && mServidor->parado())
            QVERIFY(mServidor->iniciar());
    }
    void cleanupTestCase() {
        if (gDB().gCnn.State() == Conexion::adStateOpen)
            gDB().gCnn.Close();
        mArticulos.reset();
        mErp.reset();
        mCarpeta.reset();
        mServidor.reset();
    }

    // The kiosk's sessions are ended before every scan, and again during each rotation step:
    // the session reconnects without asking anything, every scan shows its article. The
    // rotation reads a range of rows ahead, so only a cut after a scan is sure to find the
    // session the scan opened again.
    void sesionesTerminadasEntreEscaneos() {
        const auto escaneos = mArticulos->escaneos();
        qsizetype siguiente = 0;
        qsizetype pasos = 0;
        qsizetype cortes = 0;
        QList<int> trasEscaneo;
        mVigia->alGirar = [&] {
            // At each new display of the rotation: three scans, each after cutting the session;
            // then the session cut again for the rotation's next reads.
            if (mVigia->pasos() == pasos || siguiente >= escaneos.size())
                return;
            pasos = mVigia->pasos();
            for (int i = 0; i < 3 && siguiente < escaneos.size(); ++i, ++siguiente) {
                const int terminadas = TerminarSesiones();
                if (i > 0)
                    trasEscaneo << terminadas;
                ++cortes;
                mVigia->Escanear(escaneos[siguiente].first, escaneos[siguiente].second);
            }
            trasEscaneo << TerminarSesiones();
            ++cortes;
            if (siguiente >= escaneos.size())
                mVentana->hide();
        };
        Arrancar();
        QCOMPARE(mVigia->escaneos(), escaneos.size());
        QVERIFY(pasos > 1);
        QCOMPARE(cortes, escaneos.size() + pasos);
        // Each cut after a scan found the kiosk connected again.
        QVERIFY2(!trasEscaneo.contains(0), qPrintable(QString::number(trasEscaneo.indexOf(0))));
        QVERIFY2(mOperador->mensajes().isEmpty(), qPrintable(mOperador->mensajes().value(0).texto));
        ComprobarDespues();
    }

    // The server stopped while the offers rotate: during the welcome wait (the pass's
    // statement meets it), during an offer (the next offer's reads meet it), or just before a
    // scan. The operator answers Yes to each question; the server is back at the third. Then the
    // rotation shows every offer again and every code shows its article.
    void servidorParadoYVuelto_data() {
        QTest::addColumn<QString>("momento");
        QTest::newRow("bienvenida") << "bienvenida";
        QTest::newRow("oferta") << "oferta";
        QTest::newRow("escaneo") << "escaneo";
    }
    void servidorParadoYVuelto() {
        QFETCH(QString, momento);
        mOperador->reinicioEn = 3;
        const auto escaneos = mArticulos->escaneos();
        bool parado = false;
        bool marcado = false;
        bool terminado = false;
        mVigia->alGirar = [&] {
            if (!parado) {
                const qsizetype pasos = mVigia->pasos();
                const bool ahora = momento == "bienvenida"
                                       ? pasos == mArticulos->ofertas().size() &&
                                             mVentana->mFondoActual == "Bienvenidos"
                                       : pasos == (momento == "oferta" ? 2 : 1);
                if (!ahora)
                    return;
                parado = mServidor->parar();
                if (parado && momento == "escaneo")
                    mVigia->Escanear(escaneos.first().first, escaneos.first().second);
                return;
            }
            if (!mOperador->reiniciado || terminado)
                return;
            if (!marcado) {
                marcado = true;
                mVigia->marcar();
            }
            if (!OfertasVistas())
                return;
            for (const auto& [codigo, esperada] : escaneos)
                mVigia->Escanear(codigo, esperada);
            terminado = true;
            mVentana->hide();
        };
        Arrancar();
        QVERIFY(parado);
        QVERIFY(mOperador->reiniciado);
        QVERIFY(terminado);
        QCOMPARE(mVigia->escaneos(), escaneos.size() + (momento == "escaneo" ? 1 : 0));
        QCOMPARE(mOperador->preguntas, 3);
        for (const OperadorGuionado::Mensaje& mensaje : mOperador->mensajes()) {
            QCOMPARE(mensaje.titulo, kPregunta);
            QCOMPARE(mensaje.texto, TextoPregunta());
            QCOMPARE(mensaje.estilo, Operador::SiNo | int(Operador::Critico));
        }
        ComprobarDespues();
    }

    // The operator answers No: the program ends through its exit path with the lost-connection
    // code, after that one question, whether the rotation or a scan met the stopped server.
    void respuestaNo_data() {
        QTest::addColumn<bool>("escaneo");
        QTest::newRow("en la rotacion") << false;
        QTest::newRow("en un escaneo") << true;
    }
    void respuestaNo() {
        QFETCH(bool, escaneo);
        SalidaObservada salida;
        mOperador->respuesta = Operador::No;
        bool parado = false;
        bool enEscaneo = false;
        mVigia->alGirar = [&] {
            if (parado || mVigia->pasos() == 0)
                return;
            parado = mServidor->parar();
            if (escaneo) {
                enEscaneo = true;
                const auto primero = mArticulos->escaneos().first();
                mVigia->Escanear(primero.first, primero.second);
                enEscaneo = false;
            }
        };
        std::optional<int> codigo;
        try {
            Arrancar();
        } catch (const ProgramaTerminado& fin) {
            codigo = fin.codigo;
        }
        QVERIFY(parado);
        QCOMPARE(codigo, std::optional<int>(kSalidaConexionPerdida));
        QCOMPARE(mOperador->preguntas, 1);
        QCOMPARE(mOperador->mensajes().size(), 1);
        QCOMPARE(mOperador->mensajes().first().texto, TextoPregunta());
        // The end came from inside the scan (its display never came), or from the rotation.
        QCOMPARE(enEscaneo, escaneo);
        QCOMPARE(mVigia->escaneos(), 0);
        QVERIFY(mServidor->iniciar());
        QCOMPARE(Ajustes(), mAjustes);
    }
};

int main(int argc, char* argv[]) {
    return EjecutarEnPantallaKiosco<TstCortesServidor>(argc, argv);
}

#include "tst_cortes_servidor.moc"
