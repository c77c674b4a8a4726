// The scan record: what each scan leaves in escaneos.db, its retention, the real kiosk window
// feeding it, and a kiosk process killed with SIGKILL in the middle of its scans.
#include "core/common/SalidaPrograma.h"
#include "core/db/Reconexion.h"
#include "core/demo/DemoErp.h"
#include "core/fleet/RegistroEscaneos.h"
#include "core/lookup/ExisteArticulo.h"
#include "core/service/ServicioKiosco.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"
#include "support/core/DemoTemporal.h"
#include "support/core/FilasSql.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PedidoHttp.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"
#include "support/core/SalidaObservada.h"
#include "support/ui/EscaneoTecleado.h"
#include "ui/fleet/MonitoreoKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PantallaPrueba.h"
#include "ui/kiosk/VigiaKiosco.h"
#include "ui/shopper/ComplementosKiosco.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QUuid>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kHijo = "VERIFICADOR_HIJO_ESCANEOS";

// A private connection to a record file, removed with the object.
class LecturaRegistro {
public:
    explicit LecturaRegistro(const QString& ruta)
        : mNombre(QUuid::createUuid().toString(QUuid::Id128)) {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mNombre);
        base.setDatabaseName(ruta);
        base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        base.open();
    }
    ~LecturaRegistro() { QSqlDatabase::removeDatabase(mNombre); }
    QList<QStringList> filas(const QString& sentencia) const {
        return FilasSql(QSqlDatabase::database(mNombre), sentencia);
    }

private:
    QString mNombre;
};

// A scale price label of the demo's article 10013, sold by the kilo: $ 1.234,56 in all.
const QString kEtiquetaBalanza = QStringLiteral("2000131234563");

// The kiosk on a demo whose program folder it is, with display waits that end at once, and no
// metrics endpoint.
void PrepararDemo(DemoTemporal& demo) {
    QSqlQuery q(demo.erp());
    q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'VERIFICADOR_ESPERA'");
    QSettings ini(demo.carpeta() + DemoErp::kArchivoEquipo, QSettings::IniFormat);
    ini.setValue("Verificador/Metricas", QString());
}

// Another process's write transaction on a record file, held while the object lives.
class BloqueoEscritura {
public:
    explicit BloqueoEscritura(const QString& ruta)
        : mNombre(QUuid::createUuid().toString(QUuid::Id128)) {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mNombre);
        base.setDatabaseName(ruta);
        mTomado = base.open() && QSqlQuery(base).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~BloqueoEscritura() {
        {
            QSqlDatabase base = QSqlDatabase::database(mNombre);
            QSqlQuery(base).exec(QStringLiteral("ROLLBACK"));
            base.close();
        }
        QSqlDatabase::removeDatabase(mNombre);
    }
    bool tomado() const { return mTomado; }

private:
    QString mNombre;
    bool mTomado = false;
};

Escaneo DeCodigo(const QString& codigo) {
    Escaneo e;
    e.momento = QDateTime::currentDateTime();
    e.codigo = codigo;
    e.resultado = Escaneo::Resultado::Inexistente;
    return e;
}

// The kiosk's start-up on a demo ERP that is the program folder, with a clock that moves
// `pasoMs` at each reading (0: a display wait never ends by itself). Settings may change
// before `iniciar`.
struct DemoDelQuiosco {
    DemoTemporal demo;
    RelojFijo reloj{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    OperadorGuionado operador;

    // `detalles`: the shopper's details too (scale labels among them), silent.
    explicit DemoDelQuiosco(int pasoMs, bool detalles = false)
        : demo(20, true, detalles) {
        demo.usarComoCarpetaPrograma();
        PrepararDemo(demo);
        QSqlQuery(demo.erp())
            .exec("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'VERIFICADOR_VOZ'");
        reloj.setPasoPorLectura(pasoMs);
    }
    bool iniciar() const { return demo.iniciarPrograma(); }
};

// Writes one more scan and checks that it is the file's only row.
void UnicoEscritoDespues(RegistroEscaneos& registro, const QString& ruta, qint64 confirmados) {
    registro.anotar(DeCodigo(QStringLiteral("despues")));
    QCOMPARE(registro.volcar(20000), 0);
    QCOMPARE(registro.confirmados(), confirmados);
    LecturaRegistro lectura(ruta);
    QCOMPARE(lectura.filas("SELECT codigo FROM escaneos"), QList<QStringList>{{"despues"}});
}

// The child process: a kiosk scanning the demo's codes without end, until it is killed.
int KioscoQueEscanea(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString carpeta = qEnvironmentVariable(kHijo);
    qputenv("VERIFICADOR_CARPETA", carpeta.toUtf8());
    RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    reloj.setPasoPorLectura(1000);
    OperadorGuionado operador;
    FijarLineaComando(DemoErp::lineaComandos(carpeta));
    QString texto;
    IniciarSistema(texto, 3);
    FrmVerificador ventana;
    MonitoreoKiosco monitoreo(ventana);
    ventana.CargarPantalla();
    QStringList codigos;
    {
        QSqlDatabase erp = QSqlDatabase::addDatabase("QSQLITE", "hijo");
        erp.setDatabaseName(QDir(carpeta).filePath(DemoErp::kArchivoErp));
        erp.open();
        for (const QStringList& fila : FilasSql(erp, "SELECT IdArticulo FROM V_MA_ARTICULOS"))
            codigos << fila.first() << "88" + fila.first();
    }
    int n = 0;
    QTimer escaner;
    QObject::connect(&escaner, &QTimer::timeout,
                     [&] { Escanear(ventana, codigos.at(n++ % codigos.size())); });
    escaner.start(0);
    return app.exec();
}

} // namespace

class TstRegistroEscaneos : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void guardaCadaEscaneoConSusDatos() {
        const QString ruta = mDir.filePath("datos.db");
        const QDateTime momento(QDate(2026, 12, 1), QTime(10, 15, 30, 250));
        {
            RegistroEscaneos registro(ruta, 180, 2, 50);
            QVERIFY2(registro.abierto(), qPrintable(registro.error()));
            Escaneo a;
            a.momento = momento;
            a.codigo = "2000000000015";
            a.resultado = Escaneo::Resultado::Encontrado;
            a.articulo = "15";
            a.descripcion = "Yerba mate 1 kg";
            a.codigoBarras = "2000000000015";
            a.importe = 1234.5;
            a.conImagen = true;
            a.resolucionMs = 4.5;
            a.pintadoMs = 31.25;
            Escaneo b;
            b.momento = momento.addSecs(1);
            b.codigo = " 0779";
            b.normalizado = "779";
            b.resultado = Escaneo::Resultado::Inexistente;
            b.resolucionMs = 2.0;
            Escaneo c;
            c.momento = momento.addSecs(2);
            c.codigo = "x'); DROP TABLE escaneos; --";
            c.resultado = Escaneo::Resultado::Error;
            for (const Escaneo& e : {a, b, c})
                registro.anotar(e);
            registro.volcar();
            QCOMPARE(registro.confirmados(), 3);
        }
        LecturaRegistro lectura(ruta);
        QCOMPARE(lectura.filas("PRAGMA journal_mode"), QList<QStringList>{{"delete"}});
        const QList<QStringList> filas =
            lectura.filas("SELECT momento, codigo, normalizado, resultado, articulo, importe, "
                          "con_imagen, resolucion_ms, pintado_ms, descripcion, codigo_barras, "
                          "precio FROM escaneos ORDER BY id");
        const QList<QStringList> esperadas = {
            {"2026-12-01 10:15:30.250", "2000000000015", "", "encontrado", "15", "1234.5", "1",
             "4.5", "31.25", "Yerba mate 1 kg", "2000000000015", ""},
            {"2026-12-01 10:15:31.250", " 0779", "779", "inexistente", "", "", "0", "2", "", "", "",
             ""},
            {"2026-12-01 10:15:32.250", "x'); DROP TABLE escaneos; --", "", "error", "", "", "0",
             "", "", "", "", ""},
        };
        QCOMPARE(filas, esperadas);
    }

    // A record written before GS1 codes were read and before prices were amounts: its rows stay,
    // their price texts (either format) become amounts where they read as one, and the scans
    // after them keep the GTIN, lot, expiry, description and barcode.
    void registroAnteriorSeMigra() {
        const QString ruta = mDir.filePath("anterior.db");
        {
            const QString nombre = QStringLiteral("anterior");
            QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            base.setDatabaseName(ruta);
            QVERIFY(base.open());
            QSqlQuery q(base);
            QVERIFY(q.exec("CREATE TABLE escaneos (id INTEGER PRIMARY KEY, momento TEXT NOT NULL,"
                           " codigo TEXT NOT NULL, normalizado TEXT, resultado TEXT NOT NULL,"
                           " articulo TEXT, precio TEXT, con_imagen INTEGER NOT NULL DEFAULT 0,"
                           " resolucion_ms REAL, pintado_ms REAL)"));
            QVERIFY(q.exec("INSERT INTO escaneos (momento, codigo, resultado, articulo) VALUES "
                           "('2099-01-01 09:00:00.000', '7790001000019', 'encontrado', 'A1')"));
            for (const char* precio : {"$ 4,509.90", "$ 1.169,90", "$ 12,50", "$ 7", "consultar"})
                QVERIFY(q.exec(QStringLiteral("INSERT INTO escaneos (momento, codigo, resultado, "
                                              "articulo, precio) VALUES ('2099-01-01 "
                                              "10:00:00.000', 'P', 'encontrado', 'P', '%1')")
                                   .arg(QLatin1String(precio))));
            q.finish();
            base.close();
            base = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
        }
        {
            RegistroEscaneos registro(ruta, 180, 1, 50);
            QVERIFY2(registro.abierto(), qPrintable(registro.error()));
            Escaneo e = DeCodigo(QStringLiteral("]d2010779000100001910L7\x1d"
                                                "17240100"));
            e.momento = QDateTime(QDate(2099, 1, 2), QTime(9, 0));
            e.resultado = Escaneo::Resultado::Encontrado;
            e.articulo = "A1";
            e.gtin = "07790001000019";
            e.lote = "L7";
            e.vencimiento = QDate(2024, 1, 31);
            e.descripcion = "Leche entera";
            e.codigoBarras = "07790001000019";
            e.importe = 999.99;
            registro.anotar(e);
            QCOMPARE(registro.volcar(), 0);
            QCOMPARE(registro.confirmados(), 1);
        }
        LecturaRegistro lectura(ruta);
        const QList<QStringList> esperadas = {
            {"7790001000019", "A1", "", "", "", "", "", "", ""},
            {"P", "P", "", "", "", "", "", "4509.9", ""},
            {"P", "P", "", "", "", "", "", "1169.9", ""},
            {"P", "P", "", "", "", "", "", "12.5", ""},
            {"P", "P", "", "", "", "", "", "7", ""},
            {"P", "P", "", "", "", "", "", "", "consultar"},
            {"]d2010779000100001910L7\x1d"
             "17240100",
             "A1", "07790001000019", "L7", "2024-01-31", "Leche entera", "07790001000019", "999.99",
             ""},
        };
        QCOMPARE(lectura.filas("SELECT codigo, articulo, gtin, lote, vencimiento, descripcion, "
                               "codigo_barras, importe, precio FROM escaneos ORDER BY id"),
                 esperadas);
    }

    void retencionPorDias() {
        const QString ruta = mDir.filePath("retencion.db");
        const QDateTime ahora = QDateTime::currentDateTime();
        {
            RegistroEscaneos registro(ruta, 30);
            for (int dias : {400, 31, 29, 0}) {
                Escaneo e;
                e.momento = ahora.addDays(-dias);
                e.codigo = QString::number(dias);
                registro.anotar(e);
            }
        }
        // Opened again with a retention of 30 days: what is older goes.
        { RegistroEscaneos registro(ruta, 30); }
        LecturaRegistro lectura(ruta);
        QCOMPARE(lectura.filas("SELECT codigo FROM escaneos ORDER BY id"),
                 (QList<QStringList>{{"29"}, {"0"}}));
    }

    void escaneosDeLaVentana() {
        DemoDelQuiosco quiosco(1000, true);
        const ArticulosErp articulos(quiosco.demo.erp());
        const auto codigos = articulos.escaneos();
        QVERIFY(quiosco.iniciar());
        QStringList hechos;
        {
            FrmVerificador ventana;
            MonitoreoKiosco monitoreo(ventana);
            ComplementosKiosco complementos(ventana); // reads the scale labels
            ventana.CargarPantalla();
            QVERIFY(monitoreo.registro()->abierto());
            for (int i : {0, 1}) {
                Escanear(ventana, codigos.at(i).first);
                hechos << codigos.at(i).second.precio;
            }
            // A scale price label: the label's total is what the shopper read.
            Escanear(ventana, kEtiquetaBalanza);
            Escanear(ventana, "NOEXISTE1");
            // The kiosk out of service and back: both moments kept for the report, the first
            // with the cause the daily log gave.
            Reconexion::AnotarPerdida("erp", "sqlite", "disk I/O error");
            ventana.FueraDeServicio(true);
            ventana.FueraDeServicio(false);
            // A lookup that meets an outage: shown to nobody, recorded as an error.
            ventana.atencion().setResolucion(
                [](DB_Dll& sesion, QString& codigo, Recordset& articulo) {
                    Reconexion::HastaReconectar([] { return true; });
                    return ExisteArticulo(sesion, codigo, articulo);
                });
            Escanear(ventana, codigos.at(0).first);
            SalidaObservada salida;
            bool terminado = false;
            try {
                Escanear(ventana, "KWZTB");
            } catch (const ProgramaTerminado&) {
                terminado = true;
            }
            QVERIFY(terminado);
        }
        LecturaRegistro lectura(quiosco.demo.carpeta() + "escaneos.db");
        const QList<QStringList> filas =
            lectura.filas("SELECT codigo, resultado, articulo, importe, resolucion_ms IS NOT NULL, "
                          "pintado_ms IS NOT NULL, normalizado, descripcion, codigo_barras "
                          "FROM escaneos ORDER BY id");
        QCOMPARE(filas.size(), 6);
        for (int i : {0, 1}) {
            QCOMPARE(filas[i][0], codigos.at(i).first);
            QCOMPARE(filas[i][1], QStringLiteral("encontrado"));
            // The amount behind the price the shopper read, the description and the barcode.
            const auto importe = RegistroEscaneos::importeDeTexto(hechos.at(i));
            QVERIFY2(importe, qPrintable(hechos.at(i)));
            QCOMPARE(filas[i][3].toDouble(), *importe);
            const auto& erp = articulos.articulos();
            const auto articulo = std::find_if(erp.cbegin(), erp.cend(),
                                               [&](const auto& a) { return a.id == filas[i][2]; });
            QVERIFY(articulo != erp.cend());
            QCOMPARE(filas[i][7], articulo->descripcion);
            QCOMPARE(QStringLiteral("Cod: ") + filas[i][8], codigos.at(i).second.codigo);
            QVERIFY(!filas[i][2].isEmpty());
            QCOMPARE(filas[i][4], QStringLiteral("1"));
            QCOMPARE(filas[i][5], QStringLiteral("1"));
        }
        QCOMPARE(filas[2][0], kEtiquetaBalanza);
        QCOMPARE(filas[2][1], QStringLiteral("encontrado"));
        QCOMPARE(filas[2][2], QStringLiteral("10013"));
        QCOMPARE(filas[2][3].toDouble(), 1234.56);
        QCOMPARE(filas[3],
                 (QStringList{"NOEXISTE1", "inexistente", "", "", "1", "1", "NOEXISTE1", "", ""}));
        QCOMPARE(filas[4], (QStringList{codigos.at(0).first, "error", "", "", "0", "0",
                                        codigos.at(0).first, "", ""}));
        // The exit code is kept masked and took no lookup.
        QCOMPARE(filas[5], (QStringList{"*****", "salida", "", "", "0", "0", "", "", ""}));
        // Out of service when the outage came (the lookup above) and as told, each with its end;
        // and the ERP's business name.
        const QList<QStringList> servicio =
            lectura.filas("SELECT fuera, causa FROM servicio ORDER BY momento, id");
        QVERIFY2(servicio.size() >= 2 && servicio.size() % 2 == 0,
                 qPrintable(QString::number(servicio.size())));
        for (qsizetype i = 0; i < servicio.size(); ++i)
            QCOMPARE(servicio[i].first(), i % 2 == 0 ? "1" : "0");
        QCOMPARE(servicio[0].last(),
                 "Conexion perdida con la base de datos erp servidor sqlite: disk I/O error");
        QCOMPARE(servicio[1].last(), QString());
        QCOMPARE(lectura.filas("SELECT valor FROM datos WHERE clave = 'comercio'"),
                 QList<QStringList>{{DemoErp::kNombreComercio}});
    }

    // Scans made while another process holds the record's file locked wait for it and are
    // written once it lets go (longer than a single busy wait).
    void esperaAlArchivoBloqueado() {
        const QString ruta = mDir.filePath("bloqueado.db");
        RegistroEscaneos registro(ruta, 180, 2, 50);
        QVERIFY(registro.abierto());
        {
            BloqueoEscritura bloqueo(ruta);
            QVERIFY(bloqueo.tomado());
            for (int i = 0; i < 5; ++i)
                registro.anotar(DeCodigo(QString::number(i)));
            QTest::qWait(7000);
            QCOMPARE(registro.confirmados(), 0);
            QVERIFY(!registro.causa().isEmpty());
        }
        QCOMPARE(registro.volcar(20000), 0);
        QCOMPARE(registro.confirmados(), 5);
        QCOMPARE(registro.perdidos(), 0);
        QVERIFY(registro.causa().isEmpty());
        LecturaRegistro lectura(ruta);
        QCOMPARE(lectura.filas("SELECT count(*) FROM escaneos"), QList<QStringList>{{"5"}});
    }

    // Scans that cannot be written within their retries are given up counted, with their
    // cause; the record goes on writing once it can.
    void cuentaLoQueNoPudoGuardar() {
        const QString ruta = mDir.filePath("perdidos.db");
        QList<QPair<qint64, QString>> avisos;
        std::mutex mutex;
        RegistroEscaneos registro(ruta, 180, 1, 50, 1500,
                                  [&](qint64 cantidad, const QString& causa) {
                                      std::lock_guard bloqueo(mutex);
                                      avisos << qMakePair(cantidad, causa);
                                  });
        {
            BloqueoEscritura bloqueo(ruta);
            QVERIFY(bloqueo.tomado());
            for (int i = 0; i < 3; ++i)
                registro.anotar(DeCodigo(QString::number(i)));
            QTRY_COMPARE_WITH_TIMEOUT(registro.perdidos(), 3, 20000);
        }
        qint64 avisados = 0;
        {
            std::lock_guard bloqueo(mutex);
            for (const auto& [cantidad, causa] : avisos) {
                avisados += cantidad;
                QVERIFY2(causa.contains(QStringLiteral("locked")), qPrintable(causa));
            }
        }
        QCOMPARE(avisados, 3);
        UnicoEscritoDespues(registro, ruta, 1);
    }

    // A shared-memory file beside the record that cannot be written (made immutable while the
    // kiosk runs) neither kills the process nor loses scans: the record maps no such file.
    void memoriaCompartidaInmutable() {
        const QString ruta = mDir.filePath("inmutable.db");
        const QString shm = ruta + "-shm";
        RegistroEscaneos registro(ruta, 180, 32, 50);
        registro.anotar(DeCodigo(QStringLiteral("1")));
        QCOMPARE(registro.volcar(), 0);
        QVERIFY(!QFile::exists(shm));
        QFile archivo(shm);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(QByteArray(32768, '\0'));
        archivo.close();
        if (QProcess::execute("chattr", {"+i", shm}) != 0)
            QSKIP("chattr +i is not available on this file system");
        const auto quitar = qScopeGuard([&] { QProcess::execute("chattr", {"-i", shm}); });
        registro.anotar(DeCodigo(QStringLiteral("2")));
        QCOMPARE(registro.volcar(), 0);
        QCOMPARE(registro.confirmados(), 2);
        QCOMPARE(registro.perdidos(), 0);
    }

    // A record file removed while the kiosk runs is made again for the next scans.
    void archivoBorradoSeRehace() {
        const QString ruta = mDir.filePath("borrado.db");
        RegistroEscaneos registro(ruta, 180, 32, 50);
        registro.anotar(DeCodigo(QStringLiteral("antes")));
        QCOMPARE(registro.volcar(), 0);
        for (const char* sufijo : {"", "-wal", "-shm"})
            QFile::remove(ruta + QLatin1String(sufijo));
        QVERIFY(!QFile::exists(ruta));
        UnicoEscritoDespues(registro, ruta, 2);
    }

    // A symbolic link planted as the record (or as its WAL file) is not followed: the file it
    // points to is left as it was, and the scans are given up with that cause.
    void enlaceSimbolicoNoSeSigue_data() {
        QTest::addColumn<QString>("sufijo");
        QTest::newRow("registro") << "";
        QTest::newRow("wal") << "-wal";
    }
    void enlaceSimbolicoNoSeSigue() {
        QFETCH(QString, sufijo);
        QTemporaryDir dir;
        const QString otro = dir.filePath("otro.db");
        {
            LecturaRegistro ajeno(otro);
            ajeno.filas("CREATE TABLE datos (x)");
        }
        const QByteArray antes = [&] {
            QFile f(otro);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QString ruta = dir.filePath("escaneos.db");
        QVERIFY(QFile::link(otro, ruta + sufijo));
        QString causa;
        RegistroEscaneos registro(ruta, 180, 32, 50, 0,
                                  [&](qint64, const QString& texto) { causa = texto; });
        QVERIFY(!registro.abierto());
        QVERIFY2(registro.error().contains(QStringLiteral("enlace simbólico")),
                 qPrintable(registro.error()));
        registro.anotar(DeCodigo(QStringLiteral("1")));
        QCOMPARE(registro.volcar(10000), 0);
        QCOMPARE(registro.perdidos(), 1);
        QVERIFY2(causa.contains(QStringLiteral("enlace simbólico")), qPrintable(causa));
        QFile f(otro);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        QVERIFY(!QFile::exists(otro + "-wal"));
    }

    // The end of the program waits a couple of seconds at most for a record it cannot write,
    // and says how many scans stayed unwritten.
    void laSalidaNoEspera() {
        const QString ruta = mDir.filePath("salida.db");
        BloqueoEscritura* bloqueo = nullptr;
        QElapsedTimer reloj;
        {
            RegistroEscaneos registro(ruta);
            bloqueo = new BloqueoEscritura(ruta);
            QVERIFY(bloqueo->tomado());
            for (int i = 0; i < 3; ++i)
                registro.anotar(DeCodigo(QString::number(i)));
            reloj.start();
            QCOMPARE(registro.volcar(), 3);
            QVERIFY2(reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
            reloj.restart();
        }
        QVERIFY2(reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
        delete bloqueo;
    }

    // SIGTERM during a display: the scan on the screen is in the record when the program ends.
    void escaneoEnPantallaAlTerminar() {
        DemoDelQuiosco quiosco(0);
        {
            QSqlQuery q(quiosco.demo.erp());
            QVERIFY(q.exec("UPDATE TA_CONFIGURACION SET VALOR = '60' WHERE CLAVE = "
                           "'VERIFICADOR_ESPERA'"));
        }
        const ArticulosErp articulos(quiosco.demo.erp());
        const auto codigo = articulos.escaneos().first();
        QVERIFY(quiosco.iniciar());
        int terminaciones = 0;
        {
            FrmVerificador ventana;
            MonitoreoKiosco monitoreo(ventana);
            ServicioKiosco servicio(ventana, [] { return true; });
            // As the kiosk wires it: the pending scans written, then the program ends.
            servicio.alTerminar([&](int) {
                ++terminaciones;
                monitoreo.terminar();
                TerminarPrograma(0);
            });
            ventana.CargarPantalla();
            QTimer senal;
            QObject::connect(&senal, &QTimer::timeout, [&] {
                if (ventana.lblCodigo->text().isEmpty())
                    return;
                senal.stop();
                ::raise(SIGTERM);
            });
            senal.start(10);
            SalidaObservada salida;
            bool terminado = false;
            try {
                Escanear(ventana, codigo.first);
            } catch (const ProgramaTerminado&) {
                terminado = true;
            }
            QVERIFY(terminado);
        }
        QCOMPARE(terminaciones, 1);
        LecturaRegistro lectura(quiosco.demo.carpeta() + "escaneos.db");
        const auto filas = lectura.filas("SELECT codigo, resultado, importe FROM escaneos");
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].mid(0, 2), (QStringList{codigo.first, "encontrado"}));
        QCOMPARE(filas[0][2].toDouble(), *RegistroEscaneos::importeDeTexto(codigo.second.precio));
    }

    // A flood of idle connections to the metrics endpoint while the kiosk scans: every scan is
    // shown and recorded, and /salud keeps answering.
    void inundacionDelEndpointMientrasEscanea() {
        DemoDelQuiosco quiosco(1000);
        QSettings(quiosco.demo.carpeta() + DemoErp::kArchivoEquipo, QSettings::IniFormat)
            .setValue("Verificador/Metricas", QStringLiteral("127.0.0.1:0"));
        const ArticulosErp articulos(quiosco.demo.erp());
        const auto codigos = articulos.escaneos();
        QVERIFY(quiosco.iniciar());
        QStringList vistos;
        {
            FrmVerificador ventana;
            MonitoreoKiosco monitoreo(ventana);
            QVERIFY(monitoreo.servidor());
            const quint16 puerto = monitoreo.servidor()->puerto();
            ventana.CargarPantalla();
            // 400 connections that never send a byte, opened from a thread of their own.
            std::atomic<int> abiertas{0};
            std::atomic<bool> soltar{false};
            std::thread inundacion([&] {
                std::vector<int> sockets;
                sockaddr_in destino{};
                destino.sin_family = AF_INET;
                destino.sin_port = htons(puerto);
                destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                for (int i = 0; i < 400 && !soltar; ++i) {
                    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                    if (s < 0)
                        break;
                    if (::connect(s, reinterpret_cast<const sockaddr*>(&destino), sizeof destino) ==
                        0)
                        ++abiertas;
                    sockets.push_back(s);
                }
                while (!soltar)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                for (const int s : sockets)
                    ::close(s);
            });
            QTRY_VERIFY_WITH_TIMEOUT(abiertas >= 300, 30000);
            for (int i = 0; i < 20; ++i) {
                Escanear(ventana, codigos.at(i % codigos.size()).first);
                vistos << codigos.at(i % codigos.size()).first;
            }
            const RespuestaHttp salud = PedirHttp(puerto, "/salud");
            soltar = true;
            inundacion.join();
            QCOMPARE(salud.estado, 200);
        }
        LecturaRegistro lectura(quiosco.demo.carpeta() + "escaneos.db");
        QStringList registrados;
        for (const QStringList& fila : lectura.filas("SELECT codigo FROM escaneos ORDER BY id"))
            registrados << fila.first();
        QCOMPARE(registrados, vistos);
    }

    void sobreviveAUnSigkill() {
        DemoTemporal demo(20, false);
        PrepararDemo(demo);
        QProcess kiosco;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(kHijo, demo.carpeta());
        kiosco.setProcessEnvironment(entorno);
        kiosco.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kiosco.start(QCoreApplication::applicationFilePath(), {NombrePrueba()});
        QVERIFY(kiosco.waitForStarted());
        const QString ruta = demo.carpeta() + "escaneos.db";
        // Rows seen committed while the kiosk scans, read by a reader of its own.
        QSet<QString> vistas;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (kiosco.state() != QProcess::Running)
                    return true;
                if (!QFileInfo::exists(ruta))
                    return false;
                LecturaRegistro lectura(ruta);
                // The kiosk may not have made its table yet.
                if (lectura.filas("SELECT count(*) FROM sqlite_master WHERE name = 'escaneos'") !=
                    QList<QStringList>{{"1"}})
                    return false;
                for (const QStringList& f : lectura.filas("SELECT id, codigo FROM escaneos"))
                    vistas << f.join('|');
                return vistas.size() >= 100;
            }(),
            120000);
        QCOMPARE(kiosco.state(), QProcess::Running);
        ::kill(pid_t(kiosco.processId()), SIGKILL);
        QVERIFY(kiosco.waitForFinished(30000));
        QCOMPARE(kiosco.exitStatus(), QProcess::CrashExit);

        LecturaRegistro lectura(ruta);
        QCOMPARE(lectura.filas("PRAGMA integrity_check"), QList<QStringList>{{"ok"}});
        QSet<QString> despues;
        for (const QStringList& f : lectura.filas("SELECT id, codigo FROM escaneos"))
            despues << f.join('|');
        QVERIFY2(despues.contains(vistas), qPrintable(QStringLiteral("%1 seen, %2 after the kill")
                                                          .arg(vistas.size())
                                                          .arg(despues.size())));
        qInfo("%lld scans seen committed before the kill, %lld in the file after it",
              qint64(vistas.size()), qint64(despues.size()));
        // The ids have no holes: no committed batch was lost in part.
        const QList<QStringList> ids = lectura.filas("SELECT min(id), max(id), count(*) FROM "
                                                     "escaneos");
        QCOMPARE(ids[0][0], QStringLiteral("1"));
        QCOMPARE(ids[0][1], ids[0][2]);
    }
};

static int EjecutarRegistroEscaneos(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(kHijo))
        return KioscoQueEscanea(argc, argv);
    return EjecutarEnPantallaKiosco<TstRegistroEscaneos>(argc, argv);
}
PRUEBA_PROPIA(EjecutarRegistroEscaneos)
#include "tst_registro_escaneos.moc"
