// The store report written by the real program (--informe) from a record of known scans: the
// figures read back from the PDF's text (pdftotext) and from the HTML, with its charts
// embedded; and the demo's week of scans for a newcomer.
#include "core/fleet/RegistroEscaneos.h"
#include "core/fleet/ResumenEscaneos.h"
#include "support/core/Prueba.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Salida {
    int estado = -1;
    QString texto;
};

Salida Ejecutar(const QString& programa, const QStringList& argumentos,
                const QString& carpeta = QString()) {
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (!carpeta.isEmpty())
        entorno.insert("VERIFICADOR_CARPETA", carpeta);
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(180000))
        return {};
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAll())};
}

QString Binario() {
    return qEnvironmentVariable("VERIFICADOR_BINARIO");
}

// Blanks collapsed, so that a table row reads as one line of words.
QString Palabras(const QString& texto) {
    return texto.simplified();
}

Escaneo Hecho(const QString& cuando, Escaneo::Resultado resultado, const QString& codigo,
              const QString& articulo = QString(), bool conImagen = false,
              std::optional<double> resolucion = std::nullopt) {
    Escaneo e;
    e.momento = QDateTime::fromString(cuando, "yyyy-MM-dd HH:mm");
    e.resultado = resultado;
    e.codigo = codigo;
    e.normalizado = resultado == Escaneo::Resultado::Inexistente ? codigo : QString();
    e.articulo = articulo;
    e.precio = articulo.isEmpty() ? QString() : "$ 10,00";
    e.conImagen = conImagen;
    e.resolucionMs = resolucion;
    e.pintadoMs = resolucion ? std::optional<double>(*resolucion * 10) : std::nullopt;
    return e;
}

} // namespace

class TstInformeEscaneos : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void initTestCase() {
        using R = Escaneo::Resultado;
        QVERIFY(!Binario().isEmpty());
        RegistroEscaneos registro(mDir.filePath("escaneos.db"));
        QVERIFY(registro.abierto());
        // 16 lookups with resolution 1..16 ms (paint ten times as long), in order.
        int ms = 0;
        const auto t = [&] { return std::optional<double>(++ms); };
        QList<Escaneo> escaneos;
        for (const char* cuando : {"2026-11-02 09:10", "2026-11-02 09:40", "2026-11-03 12:00",
                                   "2026-11-03 12:30", "2026-11-04 18:00"})
            escaneos << Hecho(cuando, R::Encontrado, "A1", "A1", true, t());
        for (const char* cuando : {"2026-11-02 10:00", "2026-11-03 12:15", "2026-11-04 18:10"})
            escaneos << Hecho(cuando, R::Encontrado, "B2", "B2", false, t());
        escaneos << Hecho("2026-11-04 19:00", R::Encontrado, "C3", "C3", false, t());
        for (const char* cuando :
             {"2026-11-02 09:05", "2026-11-03 09:30", "2026-11-03 12:45", "2026-11-04 18:30"})
            escaneos << Hecho(cuando, R::Inexistente, "7790000000011", {}, false, t());
        for (const char* cuando : {"2026-11-02 11:00", "2026-11-04 19:20"})
            escaneos << Hecho(cuando, R::Inexistente, "7790000000028", {}, false, t());
        escaneos << Hecho("2026-11-03 20:00", R::Inexistente, "9999", {}, false, t());
        escaneos << Hecho("2026-11-03 20:05", R::Error, "A1");
        escaneos << Hecho("2026-11-04 21:00", R::Salida, "*****");
        // Outside the period: not counted.
        escaneos << Hecho("2026-11-01 23:59", R::Inexistente, "1111", {}, false, 500.0);
        escaneos << Hecho("2026-11-05 00:00", R::Encontrado, "Z9", "Z9", false, 500.0);
        for (const Escaneo& e : escaneos)
            registro.anotar(e);
        registro.volcar();
        QCOMPARE(registro.confirmados(), escaneos.size());
    }

    void resumenDelPeriodo() {
        const auto r = ResumenEscaneos::Leer(mDir.filePath("escaneos.db"), QDate(2026, 11, 2),
                                             QDate(2026, 11, 4));
        QVERIFY(r);
        QCOMPARE(r->total, 18);
        QCOMPARE(r->encontrados, 9);
        QCOMPARE(r->inexistentes, 7);
        QCOMPARE(r->errores, 1);
        QCOMPARE(r->salidas, 1);
        QCOMPARE(r->porHora[9], 4);
        QCOMPARE(r->porHora[12], 4);
        QCOMPARE(r->porHora[18], 3);
        QCOMPARE(r->porDia.values(), (QList<int>{5, 7, 6}));
        QCOMPARE(r->masInexistentes.size(), 3);
        QCOMPARE(r->masInexistentes[0].codigo, QStringLiteral("7790000000011"));
        QCOMPARE(r->masInexistentes[0].veces, 4);
        QCOMPARE(r->masInexistentes[0].primero, QDateTime(QDate(2026, 11, 2), QTime(9, 5)));
        QCOMPARE(r->masInexistentes[0].ultimo, QDateTime(QDate(2026, 11, 4), QTime(18, 30)));
        QCOMPARE(r->masEscaneados[0].articulo, QStringLiteral("A1"));
        QCOMPARE(r->articulosSinImagen, 2);
        QCOMPARE(r->resolucion.muestras, 16);
        QCOMPARE(r->resolucion.p50, 8.0);
        QCOMPARE(r->resolucion.p90, 15.0);
        QCOMPARE(r->resolucion.p95, 16.0);
        QCOMPARE(r->pintado.p50, 80.0);
    }

    // GS1 lots scanned past their expiry, to pull from the shelf: counted per GTIN, lot and
    // expiry, whatever the code they came in; not before their expiry, not when not found.
    void lotesVencidos() {
        using R = Escaneo::Resultado;
        // A program folder of its own, so that the period's other scans stay out.
        QVERIFY(QDir(mDir.path()).mkpath("vencidos"));
        const QString carpeta = mDir.filePath("vencidos");
        const QString ruta = carpeta + "/escaneos.db";
        {
            RegistroEscaneos registro(ruta);
            const auto gs1 = [&](const char* cuando, R resultado, const char* gtin,
                                 const char* lote, QDate vence) {
                Escaneo e = Hecho(QLatin1String(cuando), resultado, "]d2...", "G1");
                e.gtin = QLatin1String(gtin);
                e.lote = QLatin1String(lote);
                e.vencimiento = vence;
                e.descripcion = QStringLiteral("Yogur bebible");
                registro.anotar(e);
            };
            gs1("2026-11-02 10:00", R::Encontrado, "07790001000019", "L1", QDate(2026, 11, 1));
            gs1("2026-11-03 10:00", R::Encontrado, "07790001000019", "L1", QDate(2026, 11, 1));
            gs1("2026-11-03 11:00", R::Encontrado, "07790001000019", "L2", QDate(2026, 11, 3));
            gs1("2026-11-04 11:00", R::Encontrado, "07790001000019", "L2", QDate(2026, 11, 3));
            gs1("2026-11-04 12:00", R::Encontrado, "07790001000019", "L2", QDate(2026, 11, 3));
            gs1("2026-11-04 12:10", R::Encontrado, "07790001000019", "L2", QDate(2026, 11, 3));
            gs1("2026-11-04 12:30", R::Inexistente, "07790001000026", "L3", QDate(2026, 1, 1));
            gs1("2026-11-04 13:00", R::Encontrado, "07790001000019", "L4", QDate(2027, 1, 1));
            registro.volcar();
        }
        const auto r = ResumenEscaneos::Leer(ruta, QDate(2026, 11, 2), QDate(2026, 11, 4));
        QVERIFY(r);
        QCOMPARE(r->lotesVencidos.size(), 2);
        QCOMPARE(r->lotesVencidos[0].lote, QStringLiteral("L2"));
        QCOMPARE(r->lotesVencidos[0].veces, 3);
        QCOMPARE(r->lotesVencidos[0].vencimiento, QDate(2026, 11, 3));
        QCOMPARE(r->lotesVencidos[1].lote, QStringLiteral("L1"));
        QCOMPARE(r->lotesVencidos[1].veces, 2);
        QCOMPARE(r->lotesVencidos[1].descripcion, QStringLiteral("Yogur bebible"));
        const QString html = mDir.filePath("vencidos.html");
        const Salida salida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", html},
            carpeta);
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        QFile archivo(html);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(archivo.readAll());
        QVERIFY2(texto.contains("<td>07790001000019</td><td>Yogur bebible</td><td>L2</td>"
                                "<td>03/11/2026</td><td>3</td>"),
                 qPrintable(texto));
    }

    void informePdf() {
        const QString pdf = mDir.filePath("informe.pdf");
        const Salida salida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", pdf},
            mDir.path());
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        QVERIFY2(salida.texto.contains("18 escaneos"), qPrintable(salida.texto));
        const Salida info = Ejecutar("pdfinfo", {pdf});
        QVERIFY2(QRegularExpression("Pages:\\s+1\\n").match(info.texto).hasMatch(),
                 qPrintable(info.texto));
        const Salida texto = Ejecutar("pdftotext", {"-layout", pdf, "-"});
        QCOMPARE(texto.estado, 0);
        const QString t = Palabras(texto.texto);
        for (const char* esperado :
             {"Del 02/11/2026 al 04/11/2026",
              "Escaneos: 18 Encontrados: 9 Inexistentes: 7 (43,8 % de los buscados) Errores: 1 "
              "Salidas: 1",
              "Escaneos por hora del día", "Escaneos por día",
              "Resolución del código 16 8,0 15,0 16,0 16,0 16,0",
              "Enter a precio pintado 16 80,0 150,0 160,0 160,0 160,0",
              "7790000000011 4 02/11/2026 09:05 04/11/2026 18:30",
              "7790000000028 2 02/11/2026 11:00 04/11/2026 19:20",
              "9999 1 03/11/2026 20:00 03/11/2026 20:00", "A1 5 $ 10,00", "B2 3 $ 10,00",
              "Artículos mostrados sin imagen: 2", "B2 (3), C3 (1)"})
            QVERIFY2(t.contains(QString::fromUtf8(esperado)),
                     qPrintable(QStringLiteral("missing «%1» in:\n%2")
                                    .arg(QString::fromUtf8(esperado), texto.texto)));
        // Scans outside the period are left out.
        QVERIFY(!t.contains("1111"));
        QVERIFY(!t.contains("Z9"));
    }

    void informeHtml() {
        const QString html = mDir.filePath("informe.html");
        const Salida salida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", html},
            mDir.path());
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        QFile archivo(html);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(archivo.readAll());
        QVERIFY(texto.contains("<html lang=\"es\">"));
        QVERIFY(texto.contains("Inexistentes: 7 (43,8 % de los buscados)"));
        QVERIFY(texto.contains("<td>7790000000011</td><td>4</td><td>02/11/2026 09:05</td>"
                               "<td>04/11/2026 18:30</td>"));
        // Both charts embedded, each a picture that decodes.
        const QRegularExpression imagen("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\"");
        int imagenes = 0;
        for (const auto& encaje : imagen.globalMatch(texto)) {
            const QImage png =
                QImage::fromData(QByteArray::fromBase64(encaje.captured(1).toLatin1()), "PNG");
            QVERIFY(!png.isNull());
            QVERIFY(png.width() > 500);
            ++imagenes;
        }
        QCOMPARE(imagenes, 2);
    }

    void errores_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("fecha") << QStringList{"--informe", "--desde", "2026-13-01"} << 2
                               << "Fecha no válida en --desde";
        QTest::newRow("orden") << QStringList{"--informe", "--desde", "2026-11-05", "--hasta",
                                              "2026-11-01"}
                               << 2 << "--desde es posterior a --hasta";
        QTest::newRow("formato") << QStringList{"--informe", "--salida", "informe.doc"} << 2
                                 << "El informe se escribe en .pdf o .html.";
        QTest::newRow("sin registro") << QStringList{"--informe", "--demo", "/nonexistent"} << 1
                                      << "No existe el registro de escaneos";
    }
    void errores() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        const Salida salida = Ejecutar(Binario(), argumentos, mDir.path());
        QCOMPARE(salida.estado, estado);
        QVERIFY2(salida.texto.contains(mensaje), qPrintable(salida.texto));
    }

    // --crear-demo leaves a week of scans; the report of the demo shows it.
    void semanaDeLaDemo() {
        const QString demo = mDir.filePath("demo");
        Salida salida = Ejecutar(Binario(), {"--crear-demo", demo, "--articulos", "60"});
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        const auto r = ResumenEscaneos::Leer(
            demo + "/escaneos.db", QDate::currentDate().addDays(-6), QDate::currentDate());
        QVERIFY(r);
        QVERIFY(r->total > 1000);
        QVERIFY(r->proporcionInexistentes() > 0.03 && r->proporcionInexistentes() < 0.2);
        QCOMPARE(r->masInexistentes.size(), 20);
        QCOMPARE(r->masEscaneados.size(), 20);
        QVERIFY(r->articulosSinImagen > 0);
        for (int dia : r->porDia.values())
            QVERIFY(dia > 0);
        QCOMPARE(r->porHora[3], 0);
        QVERIFY(r->pintado.p95 > r->pintado.p50);
        salida = Ejecutar(Binario(),
                          {"--informe", "--demo", demo, "--salida", mDir.filePath("demo.pdf")});
        QVERIFY2(salida.estado == 0, qPrintable(salida.texto));
        QVERIFY2(salida.texto.contains(QStringLiteral("%1 escaneos").arg(r->total)),
                 qPrintable(salida.texto));
    }
};

PRUEBA_SIN_VENTANAS(TstInformeEscaneos)
#include "tst_informe_escaneos.moc"
