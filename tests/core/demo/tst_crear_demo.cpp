// The `--crear-demo` and `--demo` modes, run as the program itself.

#include "core/demo/DemoErp.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

Corrida ejecutar(const QStringList& argumentos, const QString& carpetaTrabajo = {}) {
    OpcionesCorrida opciones;
    opciones.carpetaTrabajo = carpetaTrabajo.isEmpty() ? QDir::tempPath() : carpetaTrabajo;
    return CorrerPrograma(qEnvironmentVariable("VERIFICADOR_BINARIO"), argumentos, opciones);
}

qint64 articulos(const QString& carpeta) {
    const QString conexion = QStringLiteral("contar");
    qint64 cantidad = -1;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        base.setDatabaseName(QDir(carpeta).filePath(DemoErp::kArchivoErp));
        QSqlQuery consulta(base);
        if (base.open() && consulta.exec(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")) &&
            consulta.next())
            cantidad = consulta.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(conexion);
    return cantidad;
}

} // namespace

class TstCrearDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QFileInfo(qEnvironmentVariable("VERIFICADOR_BINARIO")).isExecutable());
    }

    void creaConLosArticulosPedidos_data() {
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<qint64>("esperados");
        QTest::newRow("por defecto") << QStringList{} << DemoErp::kArticulosPorDefecto;
        QTest::newRow("separado") << QStringList{"--articulos", "25"} << qint64(25);
        QTest::newRow("con igual") << QStringList{"--articulos=7"} << qint64(7);
        QTest::newRow("ninguno") << QStringList{"--articulos", "0"} << qint64(0);
    }
    void creaConLosArticulosPedidos() {
        QFETCH(QStringList, opciones);
        QFETCH(qint64, esperados);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("nueva/demo"));
        const Corrida r = ejecutar(QStringList{"--crear-demo", carpeta} + opciones);
        QCOMPARE(r.estado, 0);
        QVERIFY2(r.salida.contains(QStringLiteral("Demostración creada")), qPrintable(r.salida));
        QCOMPARE(articulos(carpeta), esperados);
    }

    // The demo's week of scans says an article was shown with its picture exactly when the
    // demo has a picture of it, so its report does not contradict the screen.
    void semanaConLasImagenesDeLaDemo() {
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("demo"));
        QCOMPARE(ejecutar({"--crear-demo", carpeta, "--articulos", "60"}).estado, 0);
        const QString conexion = QStringLiteral("semana");
        int filas = 0;
        {
            QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            base.setDatabaseName(QDir(carpeta).filePath("escaneos.db"));
            QVERIFY(base.open());
            QSqlQuery consulta(base);
            QVERIFY(consulta.exec("SELECT DISTINCT articulo, con_imagen FROM escaneos WHERE "
                                  "articulo IS NOT NULL AND articulo <> ''"));
            while (consulta.next()) {
                const QString id = consulta.value(0).toString();
                // The names the kiosk looks for, in its order.
                const QString sinExtension = QDir(carpeta).filePath(DemoErp::kCarpetaImagenes + id);
                const bool imagen = QFileInfo::exists(sinExtension + ".jpg") ||
                                    QFileInfo::exists(sinExtension + ".bmp");
                QVERIFY2(consulta.value(1).toBool() == imagen, qPrintable(id));
                ++filas;
            }
        }
        QSqlDatabase::removeDatabase(conexion);
        QVERIFY(filas > 10);
    }

    void lineaDeComandosMala_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensaje");
        const QString carpeta = QDir::temp().filePath(QStringLiteral("no-se-crea-demo"));
        QTest::newRow("sin carpeta") << QStringList{"--crear-demo"} << "Falta la carpeta";
        QTest::newRow("letras") << QStringList{"--crear-demo", carpeta, "--articulos", "abc"}
                                << "no es válido: «abc»";
        QTest::newRow("negativo") << QStringList{"--crear-demo", carpeta, "--articulos", "-5"}
                                  << "no es válido: «-5»";
        QTest::newRow("decimal") << QStringList{"--crear-demo", carpeta, "--articulos", "1.5"}
                                 << "no es válido";
        QTest::newRow("vacio") << QStringList{"--crear-demo", carpeta, "--articulos="}
                               << "no es válido";
        QTest::newRow("enorme") << QStringList{"--crear-demo", carpeta, "--articulos",
                                               "99999999999999999999"}
                                << "entre 0 y 5000000";
        QTest::newRow("sin numero") << QStringList{"--crear-demo", carpeta, "--articulos"}
                                    << "Falta el número de artículos";
        QTest::newRow("opcion desconocida")
            << QStringList{"--crear-demo", carpeta, "--rapido"} << "Opción desconocida: «--rapido»";
        QTest::newRow("dos carpetas")
            << QStringList{"--crear-demo", carpeta, "otra"} << "Sobra el argumento «otra»";
        QTest::newRow("opciones opuestas")
            << QStringList{"--crear-demo", carpeta, "--reemplazar", "--si-falta"}
            << "no pueden usarse juntas";
        QTest::newRow("demo con opcion")
            << QStringList{"--demo", "--articulos"} << "Uso: verificador --demo";
    }
    void lineaDeComandosMala() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensaje);
        const Corrida r = ejecutar(argumentos);
        QCOMPARE(r.estado, 2);
        QVERIFY2(r.errores.contains(mensaje), qPrintable(r.errores));
        QVERIFY(!QFileInfo::exists(QDir::temp().filePath(QStringLiteral("no-se-crea-demo"))));
    }

    // An existing demo is kept unless replacing is asked for.
    void demoExistente_data() {
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<qint64>("quedan");
        QTest::newRow("rechaza") << QStringList{"--articulos", "3"} << 1
                                 << "ya contiene una demostración" << qint64(5);
        QTest::newRow("reemplaza") << QStringList{"--articulos", "3", "--reemplazar"} << 0
                                   << "Demostración creada" << qint64(3);
        QTest::newRow("si falta") << QStringList{"--articulos", "3", "--si-falta"} << 0
                                  << "ya existe" << qint64(5);
    }
    void demoExistente() {
        QFETCH(QStringList, opciones);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        QFETCH(qint64, quedan);
        QTemporaryDir dir;
        QCOMPARE(ejecutar({"--crear-demo", dir.path(), "--articulos", "5"}).estado, 0);
        const Corrida r = ejecutar(QStringList{"--crear-demo", dir.path()} + opciones);
        QCOMPARE(r.estado, estado);
        QVERIFY2((r.salida + r.errores).contains(mensaje), qPrintable(r.salida + r.errores));
        QCOMPARE(articulos(dir.path()), quedan);
    }

    // A folder that cannot hold the demo: a refusal in Spanish, never a half-made demo.
    void carpetaImposible() {
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("archivo"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Corrida r = ejecutar({"--crear-demo", archivo});
        QCOMPARE(r.estado, 1);
        QVERIFY2(r.errores.contains(QStringLiteral("no es una carpeta")), qPrintable(r.errores));
        r = ejecutar({"--crear-demo", archivo + QStringLiteral("/dentro")});
        QCOMPARE(r.estado, 1);
        QVERIFY2(r.errores.contains(QStringLiteral("No se pudo crear la demostración")),
                 qPrintable(r.errores));
    }

    void demoSeCreaUnaSolaVez() {
        // --demo opens the kiosk on the demo once it exists; --si-falta is its creation step.
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("demo"));
        Corrida r = ejecutar({"--crear-demo", carpeta, "--si-falta"});
        QCOMPARE(r.estado, 0);
        QCOMPARE(articulos(carpeta), DemoErp::kArticulosPorDefecto);
        const QDateTime creada =
            QFileInfo(QDir(carpeta).filePath(DemoErp::kArchivoErp)).lastModified();
        r = ejecutar({"--crear-demo", carpeta, "--si-falta"});
        QCOMPARE(r.estado, 0);
        QCOMPARE(QFileInfo(QDir(carpeta).filePath(DemoErp::kArchivoErp)).lastModified(), creada);
    }

    // A newcomer's first check in a session without regional settings: the demo it creates
    // keeps the store's format, read once the demo is the program folder.
    void formatoDelComercio_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("nueva");
        QTest::newRow("C, demo creada por la consulta") << "C" << true;
        QTest::newRow("C.UTF-8, demo existente") << "C.UTF-8" << false;
    }
    void formatoDelComercio() {
        QFETCH(QString, lang);
        QFETCH(bool, nueva);
        const QString carpeta = mComercio.filePath(QStringLiteral("demo"));
        QCOMPARE(!DemoErp::existe(carpeta), nueva);
        OpcionesCorrida opciones;
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANGUAGE",
                                     "VERIFICADOR_CARPETA", "QT_QPA_PLATFORM"})
            opciones.entorno.remove(QLatin1String(variable));
        opciones.entorno.insert(QStringLiteral("LANG"), lang);
        const Corrida corrida =
            CorrerPrograma(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                           {"--consultar", "10001", "--demo", carpeta}, opciones);
        QCOMPARE(corrida.estado, 0);
        const QStringList lineas = corrida.salida.split('\n');
        QVERIFY2(lineas.size() > 2, qPrintable(lineas.join('|')));
        QCOMPARE(lineas.at(2), QStringLiteral("$ 4.509,90"));
    }

private:
    QTemporaryDir mComercio;
};

PRUEBA_SIN_VENTANAS(TstCrearDemo)
#include "tst_crear_demo.moc"
