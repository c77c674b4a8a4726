// The scan record: what each scan leaves in escaneos.db, its retention, the real kiosk window
// feeding it, and a kiosk process killed with SIGKILL in the middle of its scans.
#include "common/SalidaPrograma.h"
#include "demo/DemoErp.h"
#include "kiosk/FrmVerificador.h"
#include "kiosk/PantallaPrueba.h"
#include "kiosk/VigiaKiosco.h"
#include "lookup/ExisteArticulo.h"
#include "monitoring/MonitoreoKiosco.h"
#include "recuperacion/Reconexion.h"
#include "scan_record/RegistroEscaneos.h"
#include "startup/GlobalesInicio.h"
#include "startup/InicioSistema.h"
#include "support/DemoTemporal.h"
#include "support/FilasSql.h"
#include "support/OperadorGuionado.h"
#include "support/RelojFijo.h"
#include "support/SalidaObservada.h"

#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QUuid>
#include <QtTest>
#include <csignal>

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

// The kiosk on a demo whose program folder it is, with display waits that end at once, and no
// metrics endpoint.
void PrepararDemo(DemoTemporal& demo) {
    QSqlQuery q(demo.erp());
    q.exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'VERIFICADOR_ESPERA'");
    QSettings ini(demo.carpeta() + DemoErp::kArchivoEquipo, QSettings::IniFormat);
    ini.setValue("Verificador/Metricas", QString());
}

void Escanear(FrmVerificador& ventana, const QString& codigo) {
    QTest::keyClicks(ventana.txtCodigo, codigo);
    QTest::keyClick(ventana.txtCodigo, Qt::Key_Return);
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
            a.precio = "$ 1.234,50";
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
        QCOMPARE(lectura.filas("PRAGMA journal_mode"), QList<QStringList>{{"wal"}});
        const QList<QStringList> filas =
            lectura.filas("SELECT momento, codigo, normalizado, resultado, articulo, precio, "
                          "con_imagen, resolucion_ms, pintado_ms FROM escaneos ORDER BY id");
        const QList<QStringList> esperadas = {
            {"2026-12-01 10:15:30.250", "2000000000015", "", "encontrado", "15", "$ 1.234,50", "1",
             "4.5", "31.25"},
            {"2026-12-01 10:15:31.250", " 0779", "779", "inexistente", "", "", "0", "2", ""},
            {"2026-12-01 10:15:32.250", "x'); DROP TABLE escaneos; --", "", "error", "", "", "0",
             "", ""},
        };
        QCOMPARE(filas, esperadas);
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
        DemoTemporal demo(20, true);
        demo.usarComoCarpetaPrograma();
        PrepararDemo(demo);
        const ArticulosErp articulos(demo.erp());
        const auto codigos = articulos.escaneos();
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        reloj.setPasoPorLectura(1000);
        OperadorGuionado operador;
        QVERIFY(demo.iniciarPrograma());
        QStringList hechos;
        {
            FrmVerificador ventana;
            MonitoreoKiosco monitoreo(ventana);
            ventana.CargarPantalla();
            QVERIFY(monitoreo.registro()->abierto());
            for (int i : {0, 1}) {
                Escanear(ventana, codigos.at(i).first);
                hechos << codigos.at(i).second.precio;
            }
            Escanear(ventana, "NOEXISTE1");
            // A lookup that meets an outage: shown to nobody, recorded as an error.
            ventana.setResolucion([](DB_Dll& sesion, QString& codigo, Recordset& articulo) {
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
        LecturaRegistro lectura(demo.carpeta() + "escaneos.db");
        const QList<QStringList> filas =
            lectura.filas("SELECT codigo, resultado, articulo, precio, resolucion_ms IS NOT NULL, "
                          "pintado_ms IS NOT NULL, normalizado FROM escaneos ORDER BY id");
        QCOMPARE(filas.size(), 5);
        for (int i : {0, 1}) {
            QCOMPARE(filas[i][0], codigos.at(i).first);
            QCOMPARE(filas[i][1], QStringLiteral("encontrado"));
            QCOMPARE(filas[i][3], hechos.at(i));
            QVERIFY(!filas[i][2].isEmpty());
            QCOMPARE(filas[i][4], QStringLiteral("1"));
            QCOMPARE(filas[i][5], QStringLiteral("1"));
        }
        QCOMPARE(filas[2],
                 (QStringList{"NOEXISTE1", "inexistente", "", "", "1", "1", "NOEXISTE1"}));
        QCOMPARE(filas[3], (QStringList{codigos.at(0).first, "error", "", "", "0", "0",
                                        codigos.at(0).first}));
        // The exit code is kept masked and took no lookup.
        QCOMPARE(filas[4], (QStringList{"*****", "salida", "", "", "0", "0", ""}));
    }

    void sobreviveAUnSigkill() {
        DemoTemporal demo(20, false);
        PrepararDemo(demo);
        QProcess kiosco;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(kHijo, demo.carpeta());
        kiosco.setProcessEnvironment(entorno);
        kiosco.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kiosco.start(QCoreApplication::applicationFilePath(), {});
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

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(kHijo))
        return KioscoQueEscanea(argc, argv);
    return EjecutarEnPantallaKiosco<TstRegistroEscaneos>(argc, argv);
}
#include "tst_registro_escaneos.moc"
