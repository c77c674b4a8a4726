#include "core/startup/OrdenPrograma.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QtTest>

namespace {

// The real program with no display at all: neither X nor an offscreen default.
Corrida correr(const QStringList& argumentos) {
    OpcionesCorrida opciones;
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        opciones.entorno.remove(QLatin1String(variable));
    opciones.plazoMs = 60000;
    return CorrerPrograma(qEnvironmentVariable("VERIFICADOR_BINARIO"), argumentos, opciones);
}

} // namespace

class TstOrdenPrograma : public QObject {
    Q_OBJECT

private slots:
    void modosYValores() {
        const auto leer = [](const QStringList& argumentos) {
            const auto leida = LeerOrden(argumentos);
            return std::get_if<OrdenPrograma>(&leida) ? std::get<OrdenPrograma>(leida)
                                                      : OrdenPrograma{};
        };
        const QString marcas = QStringLiteral(" ; @server=SRV; @dbname=T01; @Password=x;");
        OrdenPrograma orden = leer({marcas});
        QCOMPARE(orden.modo, OrdenPrograma::Modo::Kiosco);
        QCOMPARE(orden.marcas(), marcas);
        // Split by a launcher into several arguments, joined back with blanks.
        orden = leer(
            {QStringLiteral(";"), QStringLiteral("@server=SRV;"), QStringLiteral("@dbname=T01;")});
        QCOMPARE(orden.marcas(), QStringLiteral("; @server=SRV; @dbname=T01;"));
        orden = leer({QStringLiteral("--conexion"), QStringLiteral("/etc/x")});
        QCOMPARE(orden.archivoConexion, QStringLiteral("/etc/x"));
        orden = leer({QStringLiteral("--consultar"), QStringLiteral("-0012"),
                      QStringLiteral("--json"), QStringLiteral("--demo"), QStringLiteral("d")});
        QCOMPARE(orden.modo, OrdenPrograma::Modo::Consulta);
        QCOMPARE(orden.codigo, QStringLiteral("-0012"));
        QVERIFY(orden.json);
        QVERIFY(orden.demo);
        QCOMPARE(orden.posicionales, QStringList{QStringLiteral("d")});
        orden = leer(
            {QStringLiteral("--articulos=7"), QStringLiteral("--crear-demo"), QStringLiteral("c")});
        QCOMPARE(orden.modo, OrdenPrograma::Modo::CrearDemo);
        QCOMPARE(orden.articulos.value_or(QString()), QStringLiteral("7"));
        orden = leer({QStringLiteral("--demo")});
        QCOMPARE(orden.modo, OrdenPrograma::Modo::Demo);
        QVERIFY(orden.posicionales.isEmpty());
    }

    // Usage errors of the real program: status 2, the reason and the usage line on standard
    // error, nothing started.
    void erroresDeUso_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("uso");
        const QString quiosco = QStringLiteral("Uso: verificador [--conexion ARCHIVO");
        const QString consulta = QStringLiteral("Uso: verificador --consultar CODIGO");
        QTest::newRow("opcion desconocida")
            << QStringList{"--pantalla-completa"} << "Opción desconocida: «--pantalla-completa»."
            << quiosco;
        QTest::newRow("opcion corta desconocida")
            << QStringList{"-x", " ; @server=a;"} << "Opción desconocida: «-x»." << quiosco;
        QTest::newRow("opcion tras las marcas") << QStringList{" ; @server=a;", "--rapido"}
                                                << "Opción desconocida: «--rapido»." << quiosco;
        QTest::newRow("consulta sin codigo")
            << QStringList{"--consultar"} << "Falta el código a consultar." << consulta;
        QTest::newRow("json no es el codigo")
            << QStringList{"--consultar", "--json", "--demo", "/tmp/no-existe-demo"}
            << "Falta el código a consultar." << consulta;
        QTest::newRow("conexion sin archivo")
            << QStringList{"--conexion"} << "Falta el archivo después de --conexion." << quiosco;
        QTest::newRow("opcion de otro modo")
            << QStringList{"--json", " ; @server=a;"}
            << "La opción «--json» no corresponde a este uso del programa." << quiosco;
        QTest::newRow("demo con dos carpetas")
            << QStringList{"--demo", "a", "b"} << "Sobra el argumento «b»."
            << "Uso: verificador --demo [CARPETA]";
        QTest::newRow("interruptor con valor")
            << QStringList{"--demo=x"} << "La opción «--demo» no admite un valor."
            << "Uso: verificador --demo [CARPETA]";
    }
    void erroresDeUso() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensaje);
        QFETCH(QString, uso);
        const Corrida corrida = correr(argumentos);
        QCOMPARE(corrida.estado, kEstadoUsoIncorrecto);
        QVERIFY2(corrida.errores.startsWith(mensaje + QLatin1Char('\n')),
                 qPrintable(corrida.errores));
        QVERIFY2(corrida.errores.contains(uso), qPrintable(corrida.errores));
        QVERIFY(corrida.salida.isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/no-existe-demo")));
    }

    // Help and version need no display and say every option in Spanish.
    void ayudaYVersionSinPantalla() {
        const Corrida ayuda = correr({QStringLiteral("--help")});
        QCOMPARE(ayuda.estado, 0);
        QVERIFY(ayuda.errores.isEmpty());
        for (const char* opcion : {"--conexion ARCHIVO", "--demo", "--consultar CODIGO", "--json",
                                   "--crear-demo", "--articulos N", "--reemplazar", "--si-falta",
                                   "--help", "--version", "Opciones:", "Uso:"})
            QVERIFY2(ayuda.salida.contains(QLatin1String(opcion)), opcion);
        QCOMPARE(ayuda.salida, TextoAyuda());

        const Corrida version = correr({QStringLiteral("--version")});
        QCOMPARE(version.estado, 0);
        QCOMPARE(version.salida, QStringLiteral("verificador %1\n").arg(VERSION_ESPERADA));
    }
};

PRUEBA_SIN_VENTANAS(TstOrdenPrograma)
#include "tst_orden_programa.moc"
