#include "ErpArticulos.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The command-line price check, run as the real program against the ERP of each platform.
class TstConsultaPrecio : public QObject {
    Q_OBJECT

    ErpsDePrueba mErps;

    // Runs `verificador --consultar` with Spanish regional settings and `carpeta` as the
    // program folder.
    static Corrida correr(const QStringList& argumentos, const QString& carpeta) {
        OpcionesCorrida opciones;
        opciones.entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8"));
        opciones.entorno.insert(QStringLiteral("VERIFICADOR_CARPETA"), carpeta);
        opciones.entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return CorrerPrograma(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                              QStringList{QStringLiteral("--consultar")} + argumentos, opciones);
    }

    // How the check reaches the row's ERP: the demo folder on SQLite, the markers on
    // PostgreSQL (the same markers the kiosk takes).
    static QStringList conexion(const ErpArticulos& erp, const QString& clave = "demo") {
        if (!erp.carpetaDemo().isEmpty() && clave == QLatin1String("demo"))
            return {QStringLiteral("--demo"), erp.carpetaDemo()};
        return {erp.lineaComandos(QStringLiteral("DEMO"), clave)};
    }

    static QString carpetaPrograma(const ErpArticulos& erp) {
        return erp.carpetaDemo().isEmpty() ? erp.carpetaImagenes() : erp.carpetaDemo();
    }

    // Lines of the program's logs in its folder.
    static QStringList logs(const QString& carpeta) {
        return QDir(carpeta).entryList({QStringLiteral("*.LOG"), QStringLiteral("*.log")},
                                       QDir::Files);
    }

private slots:
    void initTestCase() {
        QVERIFY(QFileInfo::exists(qEnvironmentVariable("VERIFICADOR_BINARIO")));
        mErps.crear();
    }
    void cleanupTestCase() { mErps.borrar(); }

    // The object the check prints; no picture in these rows.
    static QJsonObject objeto(const QString& codigo, bool encontrado, const QString& id,
                              const QString& descripcion, const QString& codigoMostrado,
                              const QString& precio, int sentencias) {
        return {{"codigo", codigo},
                {"encontrado", encontrado},
                {"idarticulo", id},
                {"descripcion", descripcion},
                {"codigo_mostrado", codigoMostrado},
                {"precio", precio},
                {"imagen", ""},
                {"sentencias", sentencias}};
    }
    static QJsonObject inexistente(const QString& codigo, const QString& id, int sentencias) {
        return objeto(codigo, false, id, QStringLiteral("** ARTICULO INEXISTENTE ** "),
                      QStringLiteral(" Inexistente "), QString(), sentencias);
    }

    void json_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QJsonObject>("json");

        const QString ean = ErpArticulos::kEan;
        const QString yerba = QStringLiteral("Yerba Mate Suave\r\n1 kg");
        const QString hostil = QStringLiteral("x'; DELETE FROM V_MA_ARTICULOS; --");
        const QString comillas = QStringLiteral("a'b%_;--");
        using E = ErpsDePrueba;
        E::fila("barra principal", ean, 0,
                objeto(ean, true, "990001", yerba, "Cod: " + ean, "$ 1.234,50", 2));
        E::fila("cantidad y DUN", "2*" + ErpArticulos::kDun, 0,
                objeto("2*" + ErpArticulos::kDun, true, "990001", yerba, "Cod: " + ean,
                       "$ 1.234,50", 5));
        E::fila("oferta", QStringLiteral("990002"), 0,
                objeto("990002", true, "990002", "Aceite de Girasol", "Cod: 990001", "$ 0,01", 1));
        E::fila("desconocido", QStringLiteral("zzzz"), 1, inexistente("zzzz", "", 10));
        // Resolved, but the price list has no row for it: the screen shows it as unknown.
        E::fila("fuera de la lista", QStringLiteral("990008"), 1,
                inexistente("990008", "990008", 1));
        E::fila("blanco", QStringLiteral("   "), 1, inexistente("   ", "", 0));
        // Description and presentation empty: the screen ends on the not-found display.
        E::fila("sin descripcion ni presentacion", QStringLiteral("990009"), 1,
                inexistente("990009", "990009", 1));
        E::fila("sentencia agregada", hostil, 1, inexistente(hostil, "", 10));
        E::fila("guardado con comillas", comillas, 0,
                objeto(comillas, true, "O'Hara;--%", "Té O'Hara\r\n20 saquitos", "Cod: " + comillas,
                       "$ 3,00", 2));
    }
    void json() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QString, codigo);
        QFETCH(QJsonObject, json);
        const QString carpeta = carpetaPrograma(*erp);
        const QStringList filasAntes =
            erp->columna(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS"));

        const Corrida corrida =
            correr(QStringList{codigo, QStringLiteral("--json")} + conexion(*erp), carpeta);
        QVERIFY2(corrida.salida.endsWith(u'\n') && corrida.salida.count(u'\n') == 1,
                 qPrintable(corrida.salida));
        QJsonParseError error;
        const QJsonDocument documento = QJsonDocument::fromJson(corrida.salida.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(corrida.salida));
        QCOMPARE(documento.object(), json);
        QVERIFY2(corrida.estado >= 0, qPrintable(corrida.errores));
        QTEST(corrida.estado, "estado");
        // No log line, no access record, no row changed.
        QCOMPARE(logs(carpeta), QStringList());
        QCOMPARE(erp->columna(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(erp->columna(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")), filasAntes);
    }

    // Plain output: description, code, price and picture, one line each; the picture from the
    // ERP's picture folder under the program folder.
    void texto_data() {
        ErpsDePrueba::columnaPlataforma();
        ErpsDePrueba::fila("con imagen");
    }
    void texto() {
        ERP_DE_LA_FILA(erp, mErps);
        const QString carpeta = carpetaPrograma(*erp);
        const QString imagen = carpeta + QStringLiteral("Imagenes/ImagenesWeb/990003.jpg");
        QVERIFY(QDir().mkpath(QFileInfo(imagen).path()));
        QFile archivo(imagen);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();

        const Corrida corrida = correr(
            QStringList{QStringLiteral("-") + ErpArticulos::kEtiqueta14} + conexion(*erp), carpeta);
        QCOMPARE(corrida.estado, 0);
        QCOMPARE(corrida.salida,
                 QStringLiteral("Queso Cremoso Horma\nCod: 2990000000015\n$ 4.999,99\n") + imagen +
                     QLatin1Char('\n'));
        QFile::remove(imagen);
    }

    // Every error: a Spanish message on standard error, nothing on standard output, status 2.
    void errores_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensaje");
        const QString clave = QStringLiteral("@Password=incorrecta;");
        ErpsDePrueba::fila("clave incorrecta", QStringList{ErpArticulos::kEan, clave},
                           QStringLiteral("El usuario o clave en la base de datos es incorrecto!"));
        ErpsDePrueba::fila(
            "servidor inalcanzable",
            QStringList{ErpArticulos::kEan, QStringLiteral("@Server=pg:127.0.0.1:1; @DbName=erp; "
                                                           "@Usuario=DEMO; @Password=demo;")},
            QStringLiteral("No se pudo conectar"));
        ErpsDePrueba::fila("sin conexion", QStringList{ErpArticulos::kEan},
                           QStringLiteral("Faltan los parámetros de conexión"));
        ErpsDePrueba::fila("sin codigo", QStringList{}, QStringLiteral("Falta el código"));
        ErpsDePrueba::fila("opcion desconocida",
                           QStringList{ErpArticulos::kEan, QStringLiteral("--xml")},
                           QStringLiteral("Opción desconocida"));
        ErpsDePrueba::fila("demo y marcas",
                           QStringList{ErpArticulos::kEan, QStringLiteral("--demo"),
                                       QStringLiteral("/tmp"), QStringLiteral("@Server=x;")},
                           QStringLiteral("no ambos"));
    }
    void errores() {
        ERP_DE_LA_FILA(erp, mErps);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensaje);
        // The wrong password replaces the right one in the ERP's own markers.
        if (argumentos.size() == 2 && argumentos.last().startsWith(QLatin1String("@Password")))
            argumentos = QStringList{argumentos.first()} + conexion(*erp, QStringLiteral("mal"));
        const QString carpeta = carpetaPrograma(*erp);
        const QString acciones = QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES");
        const QStringList accionesAntes = erp->columna(acciones);
        const Corrida corrida = correr(argumentos, carpeta);
        QCOMPARE(corrida.estado, 2);
        QCOMPARE(erp->columna(acciones), accionesAntes);
        QVERIFY2(corrida.salida.isEmpty(), qPrintable(corrida.salida));
        QVERIFY2(corrida.errores.contains(mensaje), qPrintable(corrida.errores));
        QCOMPARE(logs(carpeta), QStringList());
    }
};

PRUEBA_SIN_VENTANAS(TstConsultaPrecio)
#include "tst_consulta_precio.moc"
