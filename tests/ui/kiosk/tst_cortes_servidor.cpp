// The kiosk screen through outages of its PostgreSQL server: sessions cut between scans, and
// the server stopped and started again while the offers rotate, with an operator answering or
// with nobody there (the program's own boxes answering themselves, on the real clock, while a
// scanner types). The real window under the offscreen platform, on the demo ERP loaded into a
// server of the test's own (the run's server serves the tests running beside this one), with
// the program folder of a demo for pictures. The long outages nobody answers during the rotation
// run on the kiosk's clock sped up five times (the program's waits pass sooner; the boxes' own
// timers, the server and the scanner keep real time); a code met by an outage and the server
// missing at start-up run on the real clock. With VERIFICADOR_CORTE_LARGO set every outage runs
// on the real clock, the long one lasting that many seconds (100 by default: past the 30 s
// ceiling of the pauses; 300 for the full five minutes).
#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/db/Reconexion.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/settings/Configuracion.h"
#include "core/startup/GlobalesInicio.h"
#include "support/core/ArgumentosPrueba.h"
#include "support/core/DemoTemporal.h"
#include "support/core/EscanerTeclado.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PostgresDemo.h"
#include "support/core/Prueba.h"
#include "support/core/RelojAcelerado.h"
#include "support/core/RelojFijo.h"
#include "support/core/SalidaObservada.h"
#include "support/core/ServidorPostgresPropio.h"
#include "support/ui/EscaneoEncolado.h"
#include "ui/common/OperadorVentana.h"
#include "ui/kiosk/AvisosKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/kiosk/VigiaKiosco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QUuid>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QDateTime kAhoraCortes(QDate(2024, 3, 5), QTime(9, 30, 0));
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

// Nobody at the screen: the program's own boxes, which answer themselves after
// `segundos` (RespuestaAutomatica in the program folder's cn000pr.ini), installed while it lives.
class SinOperador {
public:
    SinOperador(const QString& carpeta, int segundos)
        : mIni(carpeta + QStringLiteral("cn000pr.ini")) {
        QSettings ini(mIni, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Verificador/RespuestaAutomatica"), segundos);
        ini.sync();
        mAnterior = instalarOperador(&mCajas);
    }
    ~SinOperador() {
        instalarOperador(mAnterior);
        QSettings ini(mIni, QSettings::IniFormat);
        ini.remove(QStringLiteral("Verificador/RespuestaAutomatica"));
    }

private:
    QString mIni;
    OperadorVentana mCajas;
    Operador* mAnterior = nullptr;
};

// The day's log of the kiosk, on the real clock.
QStringList LineasLog() {
    QFile archivo(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    QStringList lineas;
    for (const QByteArray& linea : archivo.readAll().split('\n')) {
        if (!linea.trimmed().isEmpty())
            lineas << QString::fromUtf8(linea).trimmed();
    }
    return lineas;
}

// The codes the log names: handled ("... KEY PRESS CODIGO") or dropped during an outage.
QStringList CodigosDelLog(const QStringList& lineas) {
    static const QRegularExpression codigo(QStringLiteral(
        "Rutina: - (?:(.*) KEY PRESS CODIGO|Codigo descartado (?:durante un aviso|fuera de "
        "servicio): (.*))$"));
    QStringList codigos;
    for (const QString& linea : lineas) {
        const QRegularExpressionMatch m = codigo.match(linea);
        if (m.hasMatch())
            codigos << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return codigos;
}

// How much faster than real time the unattended outages run: 1 when the long real-time spells
// were asked for.
int FactorReloj() {
    return qEnvironmentVariableIsSet("VERIFICADOR_CORTE_LARGO") ? 1 : 5;
}

// Milliseconds on the kiosk's clock since it was made.
class Cronometro {
public:
    Cronometro()
        : mInicio(reloj().ahora()) {}
    qint64 elapsed() const { return mInicio.msecsTo(reloj().ahora()); }

private:
    QDateTime mInicio;
};

// Runs `accion` on every window that hides while it lives, inside the hiding.
class AlOcultarse : public QObject {
public:
    explicit AlOcultarse(std::function<void(QWidget*)> accion)
        : mAccion(std::move(accion)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* ventana = qobject_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Hide && ventana && ventana->isWindow())
            mAccion(ventana);
        return false;
    }

private:
    std::function<void(QWidget*)> mAccion;
};

qsizetype Contar(const QStringList& lineas, const QString& texto) {
    return std::count_if(lineas.begin(), lineas.end(),
                         [&](const QString& linea) { return linea.contains(texto); });
}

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

    // The kiosk about to start (its session closed, its command line set) with the server
    // stopped; false when the server could not be stopped.
    bool ServidorAusenteAlArrancar() {
        gDB().gCnn.Close();
        gDB().gOpenFlag = false;
        FijarLineaComando(QStringLiteral("@Server=%1; @DbName=%2; @Usuario=DEMO; @Password=demo;")
                              .arg(mErp->servidor(), mErp->nombreBase()));
        return mServidor->parar();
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
        mReloj = std::make_unique<RelojFijo>(kAhoraCortes);
    }

    void init() {
        // A wait ends after a few polls without real time passing.
        mReloj->fijar(kAhoraCortes);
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
        if (!mReloj)
            mReloj = std::make_unique<RelojFijo>(kAhoraCortes);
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

    // Nobody at the screen while the server is stopped for `segundos`, during the offer
    // rotation, and a scanner types codes all along: one lost-connection box answers itself
    // (Yes), then the out-of-service screen stands, with the welcome bar as it was, while the
    // session tries again after 1, 2, 4 ... 30 s; no other box. Within 35 s of the server's
    // return the rotation goes on; every code scanned then shows its article; the codes typed
    // during the outage were dropped whole (none shown, none split); the log tells the loss,
    // the answer nobody gave and the recovery; nothing in the ERP changed.
    void fueraDeServicioSinOperador_data() {
        QTest::addColumn<int>("segundos");
        QTest::newRow("30 s") << 30;
        QTest::newRow("largo") << (qEnvironmentVariableIsSet("VERIFICADOR_CORTE_LARGO")
                                       ? qEnvironmentVariableIntValue("VERIFICADOR_CORTE_LARGO")
                                       : 100);
    }
    void fueraDeServicioSinOperador() {
        QFETCH(int, segundos);
        mReloj.reset();
        const RelojAcelerado acelerado(FactorReloj());
        QFile::remove(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
        SinOperador nadie(mCarpeta->carpeta(), 3);
        AvisosKiosco avisos(*mVentana);
        const auto escaneos = mArticulos->escaneos();
        QStringList codigos;
        for (const auto& escaneo : escaneos)
            codigos << escaneo.first;
        // About one code every 1.5 s of real time while the server is away.
        QStringList tecleados;
        while (tecleados.size() * 1500 < (segundos - 5) * 1000 / FactorReloj())
            tecleados << codigos[tecleados.size() * 7 % codigos.size()];
        EscanerTeclado escaner{unsigned(segundos)};
        escaner.setPausaMaxima(2500);

        Cronometro reloj;
        qint64 parado = -1, vuelto = -1, deVuelta = -1;
        qsizetype pasosAlVolver = 0;
        bool barraAntes = false, pantallaVista = false, barraIgual = true;
        bool escanerListo = false, terminado = false;
        mVigia->alGirar = [&] {
            if (parado < 0) {
                if (mVigia->pasos() < 2)
                    return;
                barraAntes = mVentana->frmTexto->isVisible();
                if (!mServidor->parar())
                    return;
                reloj = Cronometro();
                parado = 0;
                escaner.Escanear(tecleados);
                return;
            }
            if (mVentana->lblDescArticulo->text() == FrmVerificador::textoFueraDeServicio()) {
                pantallaVista = true;
                barraIgual = barraIgual && mVentana->frmTexto->isVisible() == barraAntes;
            }
            if (vuelto < 0) {
                if (reloj.elapsed() >= segundos * 1000 && mServidor->iniciar()) {
                    vuelto = reloj.elapsed();
                    pasosAlVolver = mVigia->pasos();
                }
                return;
            }
            if (deVuelta < 0) {
                if (!Reconexion::FueraDeServicio() && mVigia->pasos() > pasosAlVolver)
                    deVuelta = reloj.elapsed();
                return;
            }
            // The scanner's last keys taken before the codes typed here.
            if (terminado || mVentana->AtendiendoCodigo() || !mVentana->txtCodigo->text().isEmpty())
                return;
            if (!escanerListo) {
                escanerListo = escaner.terminado();
                return;
            }
            for (const auto& [codigo, esperada] : escaneos)
                mVigia->Escanear(codigo, esperada);
            terminado = true;
            mVentana->hide();
        };
        Arrancar();
        QVERIFY(parado >= 0);
        QVERIFY(vuelto >= 0);
        QVERIFY(deVuelta >= 0);
        QVERIFY(terminado);
        qInfo("server away %.1f s; kiosk back %.1f s after it", vuelto / 1000.0,
              (deVuelta - vuelto) / 1000.0);
        QVERIFY2(deVuelta - vuelto <= 35000, qPrintable(QString::number(deVuelta - vuelto)));
        QVERIFY(pantallaVista);
        QVERIFY(barraIgual);
        QVERIFY(mOperador->mensajes().isEmpty());
        QCOMPARE(mVigia->escaneos(), escaneos.size());

        const QStringList log = LineasLog();
        const QString sesion =
            "base de datos " + mErp->nombreBase() + " servidor " + mErp->servidor();
        QCOMPARE(Contar(log, "Rutina: - Conexion perdida con la " + sesion + ": "), 1);
        QCOMPARE(Contar(log, "Rutina: - Aviso sin respuesta: AVISO AL OPERADOR Respondió : Sí"), 1);
        QCOMPARE(Contar(log, "Rutina: - Aviso sin respuesta"), 1);
        QCOMPARE(Contar(log, "Rutina: - Verificador fuera de servicio"), 1);
        QCOMPARE(Contar(log, "Rutina: - Conexion recuperada con la " + sesion + "."), 1);
        // Every code the log names was typed whole; some were dropped during the outage.
        const QStringList nombrados = CodigosDelLog(log);
        for (const QString& codigo : nombrados)
            QVERIFY2(codigos.contains(codigo), qPrintable(codigo));
        QVERIFY(Contar(log, "Codigo descartado") > 0);
        ComprobarDespues();
    }

    // Nobody at the screen; the server stops and a shopper scans a code, whose lookup meets
    // the outage. The lost-connection question stands over the out-of-service screen, never
    // over the article before it; when the server is back the code is not shown long after
    // the shopper left: it is said in the log and reported as an error.
    void codigoDuranteElCorte() {
        mReloj.reset();
        QFile::remove(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
        SinOperador nadie(mCarpeta->carpeta(), 2);
        AvisosKiosco avisos(*mVentana);
        const QString codigo = mArticulos->escaneos().first().first;
        QList<ResultadoEscaneo::Desenlace> resultados;
        int mostradosDelCodigo = 0;
        connect(mVentana.get(), &FrmVerificador::escaneoResuelto, this,
                [&](const ResultadoEscaneo& resultado) {
                    QVERIFY(resultado.interrumpido);
                    resultados << resultado.desenlace;
                });
        connect(mVentana.get(), &FrmVerificador::respuestaMostrada, this, [&] {
            if (mVentana->AtendiendoCodigo())
                ++mostradosDelCodigo;
        });
        QElapsedTimer reloj;
        bool parado = false, vuelto = false, terminado = false;
        bool preguntaVista = false, preguntaSobreFuera = true;
        qsizetype pasosAlVolver = 0;
        // The box runs its own event loop: it is looked at from a timer.
        QTimer caja;
        connect(&caja, &QTimer::timeout, this, [&] {
            if (!QApplication::activeModalWidget())
                return;
            preguntaVista = true;
            preguntaSobreFuera = preguntaSobreFuera &&
                                 mVentana->vista().estado == VistaPantalla::Estado::FueraDeServicio;
        });
        caja.start(20);
        mVigia->alGirar = [&] {
            if (!parado) {
                if (mVigia->pasos() < 1 || !mServidor->parar())
                    return;
                parado = true;
                reloj.start();
                // Typed during the rotation's wait, as a scanner types.
                EncolarEscaneo(mVentana->txtCodigo, codigo);
                return;
            }
            if (!vuelto) {
                if (reloj.elapsed() < 8000 || !mServidor->iniciar())
                    return;
                vuelto = true;
                pasosAlVolver = mVigia->pasos();
                return;
            }
            if (terminado || Reconexion::FueraDeServicio() || mVigia->pasos() <= pasosAlVolver)
                return;
            terminado = true;
            mVentana->hide();
        };
        Arrancar();
        QVERIFY(terminado);
        QVERIFY(preguntaVista);
        QVERIFY(preguntaSobreFuera);
        QCOMPARE(resultados,
                 QList<ResultadoEscaneo::Desenlace>{ResultadoEscaneo::Desenlace::Error});
        QCOMPARE(mostradosDelCodigo, 0);
        const QStringList log = LineasLog();
        QCOMPARE(Contar(log, "Rutina: - Codigo descartado fuera de servicio: " + codigo), 1);
        QCOMPARE(Contar(log, "Rutina: - Conexion recuperada"), 1);
        ComprobarDespues();
    }

    // The server is not there when the kiosk starts, and nobody answers: the connection-error
    // box answers itself, the out-of-service screen shows, the same login is tried again after
    // each pause (never the connection dialog, never another password), and the start-up goes
    // on by itself once the server is back: within 35 s the rotation runs and every code shows
    // its article. Codes typed meanwhile are dropped whole.
    void servidorAusenteAlIniciar() {
        mReloj.reset();
        SalidaObservada salida;
        QFile::remove(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
        SinOperador nadie(mCarpeta->carpeta(), 3);
        AvisosKiosco avisos(*mVentana);
        QVERIFY(ServidorAusenteAlArrancar());
        const auto escaneos = mArticulos->escaneos();
        QStringList codigos;
        for (const auto& escaneo : escaneos)
            codigos << escaneo.first;
        EscanerTeclado escaner(3);
        escaner.setPausaMaxima(2500);
        const int segundos = 25;
        const Cronometro reloj;
        qint64 vuelto = -1, deVuelta = -1;
        bool pantallaVista = false, escanerListo = false, terminado = false;
        // Started from inside the start-up's waits.
        QTimer servidor;
        connect(&servidor, &QTimer::timeout, this, [&] {
            if (mVentana->isVisible() &&
                mVentana->lblDescArticulo->text() == FrmVerificador::textoFueraDeServicio())
                pantallaVista = true;
            if (vuelto < 0 && reloj.elapsed() >= segundos * 1000 && mServidor->iniciar())
                vuelto = reloj.elapsed();
        });
        servidor.start(50);
        escaner.Escanear(codigos.mid(0, 12));
        mVigia->alGirar = [&] {
            if (vuelto < 0)
                return;
            if (deVuelta < 0) {
                if (mVigia->pasos() > 0)
                    deVuelta = reloj.elapsed();
                return;
            }
            if (terminado || mVentana->AtendiendoCodigo() || !mVentana->txtCodigo->text().isEmpty())
                return;
            if (!escanerListo) {
                escanerListo = escaner.terminado();
                return;
            }
            for (const auto& [codigo, esperada] : escaneos)
                mVigia->Escanear(codigo, esperada);
            terminado = true;
            mVentana->hide();
        };
        try {
            mVentana->Cargar();
        } catch (const ProgramaTerminado& fin) {
            QFAIL(qPrintable(QStringLiteral("the start-up ended the program: %1").arg(fin.codigo)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(mVentana->isHidden(), 180000);
        QVERIFY(vuelto >= 0);
        QVERIFY(deVuelta >= 0);
        QVERIFY(terminado);
        qInfo("server away %.1f s at start-up; kiosk up %.1f s after it", vuelto / 1000.0,
              (deVuelta - vuelto) / 1000.0);
        QVERIFY2(deVuelta - vuelto <= 35000, qPrintable(QString::number(deVuelta - vuelto)));
        QVERIFY(pantallaVista);
        QVERIFY(mOperador->mensajes().isEmpty());
        QCOMPARE(mVigia->escaneos(), escaneos.size());
        const QStringList log = LineasLog();
        const QString sesion =
            "base de datos " + mErp->nombreBase() + " servidor " + mErp->servidor();
        QCOMPARE(Contar(log, "Rutina: - Servidor no disponible al iniciar: " + sesion + ": "), 1);
        QCOMPARE(
            Contar(
                log,
                "Rutina: - Aviso sin respuesta:  Error de Conexion a Base de Datos Respondió : Sí"),
            1);
        QCOMPARE(Contar(log, "Rutina: - Aviso sin respuesta"), 1);
        QCOMPARE(Contar(log, "Rutina: - Conexion recuperada con la " + sesion + "."), 1);
        for (const QString& codigo : CodigosDelLog(log))
            QVERIFY2(codigos.contains(codigo), qPrintable(codigo));
        ComprobarDespues();
    }

    // Nobody at the screen and the server missing at start-up: codes typed in the very moment
    // the start-up box answers itself (queued as it hides, and as it is deleted) reach the kiosk
    // whole: taken under the box or by the out-of-service screen, each dropped whole; no key is
    // left to a closing box nor to no window at all.
    void teclasAlResponderseLaCajaDeInicio() {
        mReloj.reset();
        QFile::remove(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
        SinOperador nadie(mCarpeta->carpeta(), 1);
        AvisosKiosco avisos(*mVentana);
        QVERIFY(ServidorAusenteAlArrancar());
        QStringList codigos;
        for (const auto& escaneo : mArticulos->escaneos().mid(0, 4))
            codigos << escaneo.first;
        const auto teclear = [](const QStringList& lista) {
            for (const QString& codigo : lista)
                EscanerTeclado::Encolar(codigo + u'\r');
        };
        AlOcultarse cajas([&](QWidget* ventana) {
            if (!qobject_cast<QMessageBox*>(ventana))
                return;
            teclear(codigos.mid(0, 2));
            connect(ventana, &QObject::destroyed, this, [&] { teclear(codigos.mid(2)); });
        });
        bool vuelto = false;
        mVigia->alGirar = [&] {
            if (vuelto && !Reconexion::FueraDeServicio())
                mVentana->hide();
        };
        // The server comes back once every code is told, or after 20 s if keys were lost.
        const QDeadlineTimer plazo(20000);
        QTimer servidor;
        connect(&servidor, &QTimer::timeout, this, [&] {
            if (!vuelto &&
                (CodigosDelLog(LineasLog()).size() >= codigos.size() || plazo.hasExpired()))
                vuelto = mServidor->iniciar();
        });
        servidor.start(50);
        mVentana->Cargar();
        QTRY_VERIFY_WITH_TIMEOUT(mVentana->isHidden(), 60000);
        QVERIFY(vuelto);
        const QStringList log = LineasLog();
        QCOMPARE(Contar(log, "Rutina: - Aviso sin respuesta"), 1);
        QCOMPARE(CodigosDelLog(log), codigos);
        // Those typed once the box was gone went to the screen.
        for (const QString& codigo : codigos.mid(2))
            QCOMPARE(Contar(log, "Codigo descartado fuera de servicio: " + codigo), 1);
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

static int EjecutarCortesServidor(int argc, char* argv[]) {
    // The outages outlast Qt Test's default limit of five minutes per test function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    ArgumentosPrueba argumentos(TstCortesServidor::staticMetaObject, argc, argv);
    return EjecutarEnPantallaKiosco<TstCortesServidor>(argumentos.argc(), argumentos.argv());
}
PRUEBA_PROPIA(EjecutarCortesServidor)

#include "tst_cortes_servidor.moc"
