// The store report written by the real program (--informe) from a record of known scans: the
// figures read back from the PDF's text (pdftotext), from the HTML, with its charts embedded,
// and from the CSV; the hints on codes not found; the calendar's ends; writes that fail; and
// the demo's week of scans for a newcomer.
#include "core/demo/DemoErp.h"
#include "core/fleet/PistaCodigo.h"
#include "core/fleet/RegistroEscaneos.h"
#include "core/fleet/ResumenEscaneos.h"
#include "support/core/ContenidoArchivo.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>
#include <unistd.h>

namespace {

Corrida Ejecutar(const QString& programa, const QStringList& argumentos,
                 const QString& carpeta = QString()) {
    OpcionesCorrida opciones;
    if (!carpeta.isEmpty())
        opciones.entorno.insert("VERIFICADOR_CARPETA", carpeta);
    opciones.mezclada = true;
    opciones.plazoMs = 180000;
    return CorrerPrograma(programa, argumentos, opciones);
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
    if (!articulo.isEmpty()) {
        e.importe = 10.0;
        e.descripcion = "Producto " + articulo;
        e.codigoBarras = "779" + articulo;
    }
    e.conImagen = conImagen;
    e.resolucionMs = resolucion;
    e.pintadoMs = resolucion ? std::optional<double>(*resolucion * 10) : std::nullopt;
    return e;
}

// The text of pages `primera` to `ultima` of a PDF, blanks collapsed.
QString TextoPdf(const QString& pdf, int primera = 1, int ultima = 0) {
    QStringList argumentos{"-layout", "-f", QString::number(primera)};
    if (ultima > 0)
        argumentos << "-l" << QString::number(ultima);
    const Corrida texto = Ejecutar("pdftotext", argumentos << pdf << "-");
    return texto.estado == 0 ? Palabras(texto.salida) : QString();
}

int PaginasPdf(const QString& pdf) {
    const auto encaje =
        QRegularExpression("Pages:\\s+(\\d+)\\n").match(Ejecutar("pdfinfo", {pdf}).salida);
    return encaje.hasMatch() ? encaje.captured(1).toInt() : -1;
}

QString Leido(const QString& ruta) {
    return QString::fromUtf8(ContenidoArchivo(ruta));
}

// Rows put straight into a record made by the kiosk's own schema (the record's retention would
// remove scans of other centuries as it opens).
void Insertar(const QString& ruta, const QStringList& momentos) {
    { RegistroEscaneos registro(ruta); }
    const QString nombre = QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", nombre);
        base.setDatabaseName(ruta);
        base.open();
        QSqlQuery q(base);
        for (const QString& momento : momentos) {
            q.prepare("INSERT INTO escaneos (momento, codigo, resultado, articulo, importe) "
                      "VALUES (?, 'X', 'encontrado', 'X', 1)");
            q.addBindValue(momento);
            q.exec();
        }
    }
    QSqlDatabase::removeDatabase(nombre);
}

// The latest moment of a record's scans and service changes.
QString Ultimo(const QString& ruta) {
    const QString nombre = QUuid::createUuid().toString(QUuid::Id128);
    QString ultimo;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", nombre);
        base.setDatabaseName(ruta);
        base.open();
        QSqlQuery q(base);
        if (q.exec("SELECT max(m) FROM (SELECT max(momento) AS m FROM escaneos UNION ALL "
                   "SELECT max(momento) FROM servicio)") &&
            q.next())
            ultimo = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(nombre);
    return ultimo;
}

// A tmpfs of 64 KiB mounted on a folder and filled to the last byte, unmounted with the object.
class DiscoLleno {
public:
    DiscoLleno() {
        if (::geteuid() != 0 || !mDir.isValid() ||
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mDir.path()}) !=
                0)
            return;
        mMontado = true;
    }
    ~DiscoLleno() {
        if (mMontado)
            QProcess::execute("umount", {mDir.path()});
    }
    bool montado() const { return mMontado; }
    QString carpeta() const { return mDir.path(); }
    // Fills what is left.
    bool llenar() {
        QFile relleno(mDir.filePath("relleno"));
        if (!relleno.open(QIODevice::WriteOnly))
            return false;
        const QByteArray bloque(1024, 'x');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
        return relleno.error() != QFileDevice::NoError;
    }

private:
    QTemporaryDir mDir;
    bool mMontado = false;
};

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
        registro.anotarComercio("Autoservicio La Esquina");
        // Out of service 45 minutes, and again from 23:30 on the last day to beyond the period.
        const auto cuando = [](const char* texto) {
            return QDateTime::fromString(texto, "yyyy-MM-dd HH:mm");
        };
        registro.anotarServicio(cuando("2026-11-03 10:00"), true,
                                "Conexion perdida con la base de datos erp servidor sqlite: "
                                "disk I/O error");
        registro.anotarServicio(cuando("2026-11-03 10:45"), false);
        registro.anotarServicio(cuando("2026-11-04 23:30"), true);
        registro.anotarServicio(cuando("2026-11-05 08:00"), false);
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
        QCOMPARE(r->masEscaneados[0].descripcion, QStringLiteral("Producto A1"));
        QCOMPARE(r->masEscaneados[0].codigoBarras, QStringLiteral("779A1"));
        QCOMPARE(r->masEscaneados[0].importe, std::optional<double>(10.0));
        QCOMPARE(r->masInexistentes[2].pista,
                 PistaCodigo::Texto(PistaCodigo::Tipo::LargoImposible));
        QCOMPARE(r->sinImagen.size(), 2);
        QCOMPARE(r->comercio, QStringLiteral("Autoservicio La Esquina"));
        QCOMPARE(r->segundosFueraDeServicio, (45 + 30) * 60);
        QCOMPARE(r->interrupciones, 2);
        // When: the second cut at the period's end.
        const auto momento = [](int dia, int hora, int minuto) {
            return QDateTime(QDate(2026, 11, dia), QTime(hora, minuto));
        };
        QCOMPARE(r->periodosFueraDeServicio.size(), 2);
        QCOMPARE(r->periodosFueraDeServicio[0].desde, momento(3, 10, 0));
        QCOMPARE(r->periodosFueraDeServicio[0].hasta, momento(3, 10, 45));
        QCOMPARE(r->periodosFueraDeServicio[0].causa,
                 "Conexion perdida con la base de datos erp servidor sqlite: disk I/O error");
        QCOMPARE(r->periodosFueraDeServicio[1].desde, momento(4, 23, 30));
        QCOMPARE(r->periodosFueraDeServicio[1].hasta, momento(5, 0, 0));
        QVERIFY(!r->periodosFueraDeServicio[1].enCurso);
        QCOMPARE(r->resolucion.muestras, 16);
        QCOMPARE(r->resolucion.p50, 8.0);
        QCOMPARE(r->resolucion.p90, 15.0);
        QCOMPARE(r->resolucion.p95, 16.0);
        QCOMPARE(r->pintado.p50, 80.0);
    }

    // An outage still going on counts until now; one begun before the period counts from its
    // start.
    void fueraDeServicioHastaAhora() {
        const QString ruta = mDir.filePath("escaneos.db");
        auto r = ResumenEscaneos::Leer(ruta, QDate(2026, 11, 4), QDate(2026, 11, 4), nullptr,
                                       QDateTime(QDate(2026, 11, 4), QTime(23, 40)));
        QVERIFY(r);
        QCOMPARE(r->segundosFueraDeServicio, 10 * 60);
        QCOMPARE(r->periodosFueraDeServicio.size(), 1);
        QVERIFY(r->periodosFueraDeServicio[0].enCurso);
        r = ResumenEscaneos::Leer(ruta, QDate(2026, 11, 5), QDate(2026, 11, 6));
        QVERIFY(r);
        QCOMPARE(r->segundosFueraDeServicio, 8 * 3600);
        QCOMPARE(r->interrupciones, 1);
    }

    void pistas_data() {
        using T = PistaCodigo::Tipo;
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("pista");
        QTest::newRow("EAN-13") << "7790001000019" << PistaCodigo::Texto(T::GtinValido);
        QTest::newRow("GTIN-14") << "17790001000016" << PistaCodigo::Texto(T::GtinValido);
        QTest::newRow("UPC-A") << "077900010002" << PistaCodigo::Texto(T::GtinValido);
        QTest::newRow("EAN-8") << "04012344" << PistaCodigo::Texto(T::GtinValido);
        QTest::newRow("dígito erróneo") << "7790001000018" << PistaCodigo::Texto(T::DigitoErroneo);
        QTest::newRow("balanza mal leída")
            << "2012345000008" << PistaCodigo::Texto(T::DigitoErroneo);
        QTest::newRow("balanza") << "2012345000001" << PistaCodigo::Texto(T::PrefijoInterno);
        QTest::newRow("EAN-8 interno") << "24012348" << PistaCodigo::Texto(T::PrefijoInterno);
        QTest::newRow("UPC-A interno") << "210000000003" << PistaCodigo::Texto(T::PrefijoInterno);
        QTest::newRow("cortado") << "77900010000" << PistaCodigo::Texto(T::LargoImposible);
        QTest::newRow("corto") << "9999" << PistaCodigo::Texto(T::LargoImposible);
        QTest::newRow("letras") << "ABC123" << PistaCodigo::Texto(T::NoNumerico);
        QTest::newRow("vacío") << "" << PistaCodigo::Texto(T::NoNumerico);
    }
    void pistas() {
        QFETCH(QString, codigo);
        QFETCH(QString, pista);
        QCOMPARE(PistaCodigo::Para(codigo), pista);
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
        const Corrida corrida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", html},
            carpeta);
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QFile archivo(html);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(archivo.readAll());
        QVERIFY2(texto.contains("<td>07790001000019</td><td>Yogur bebible</td><td>L2</td>"
                                "<td>03/11/2026</td><td>3</td>"),
                 qPrintable(texto));
    }

    void informePdf() {
        const QString pdf = mDir.filePath("informe.pdf");
        const Corrida corrida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", pdf},
            mDir.path());
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QVERIFY2(corrida.salida.contains("18 escaneos"), qPrintable(corrida.salida));
        // The store's figures, then the appendix for IT on the last page of its own.
        const int paginas = PaginasPdf(pdf);
        QCOMPARE(paginas, 2);
        const QString t = TextoPdf(pdf, 1, paginas - 1);
        const QString erroneo = QString::fromUtf8("Dígito verificador erróneo: lectura fallida");
        for (const QString& esperado :
             {QStringLiteral("Informe de escaneos del verificador: Autoservicio La Esquina"),
              QStringLiteral("Del 02/11/2026 al 04/11/2026"),
              QStringLiteral("Escaneos: 18 Encontrados: 9 Inexistentes: 7 (43,8 % de los "
                             "buscados) Errores: 1 Salidas: 1"),
              QStringLiteral("Fuera de servicio: 1 h 15 min (2 interrupciones)"),
              QStringLiteral("Escaneos por hora del día"), QStringLiteral("Escaneos por día"),
              "7790000000011 4 02/11/2026 09:05 04/11/2026 18:30 " + erroneo,
              "7790000000028 2 02/11/2026 11:00 04/11/2026 19:20 " + erroneo,
              QStringLiteral("9999 1 03/11/2026 20:00 03/11/2026 20:00 Largo imposible para un "
                             "GTIN: lectura fallida"),
              QStringLiteral("A1 Producto A1 779A1 5 $ 10,00"),
              QStringLiteral("B2 Producto B2 779B2 3 $ 10,00"),
              QStringLiteral("Artículos mostrados sin imagen: 2"),
              QStringLiteral("C3 Producto C3 779C3 1 $ 10,00"),
              QStringLiteral("Interrupciones del servicio"),
              QStringLiteral("03/11/2026 10:00 03/11/2026 10:45 45 Conexion perdida con la base "
                             "de datos erp servidor sqlite: disk I/O error"),
              QStringLiteral("04/11/2026 23:30 05/11/2026 00:00 30")})
            QVERIFY2(t.contains(esperado),
                     qPrintable(QStringLiteral("missing «%1» in:\n%2").arg(esperado, t)));
        QVERIFY(!t.contains("p50"));
        const QString anexo = TextoPdf(pdf, paginas, paginas);
        for (const char* esperado : {"Anexo para sistemas: tiempos de respuesta",
                                     "Resolución del código 16 8,0 15,0 16,0 16,0 16,0",
                                     "Enter a precio pintado 16 80,0 150,0 160,0 160,0 160,0"})
            QVERIFY2(anexo.contains(QString::fromUtf8(esperado)), qPrintable(anexo));
        // Scans outside the period are left out.
        QVERIFY(!t.contains("1111"));
        QVERIFY(!t.contains("Z9"));
    }

    void informeHtml() {
        const QString html = mDir.filePath("informe.html");
        const Corrida corrida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", html},
            mDir.path());
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QFile archivo(html);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(archivo.readAll());
        QVERIFY(texto.contains("<html lang=\"es\">"));
        QVERIFY(texto.contains("Inexistentes: 7 (43,8 % de los buscados)"));
        QVERIFY(texto.contains("<td>03/11/2026 10:00</td><td>03/11/2026 10:45</td><td>45</td>"
                               "<td>Conexion perdida con la base de datos erp servidor sqlite: "
                               "disk I/O error</td>"));
        QVERIFY(texto.contains(QString::fromUtf8(
            "<td>7790000000011</td><td>4</td><td>02/11/2026 09:05</td><td>04/11/2026 18:30</td>"
            "<td>Dígito verificador erróneo: lectura fallida</td>")));
        QVERIFY(texto.contains("<td>A1</td><td>Producto A1</td><td>779A1</td><td>5</td>"
                               "<td>$ 10,00</td>"));
        QVERIFY(texto.contains("Fuera de servicio: 1 h 15 min (2 interrupciones)"));
        QVERIFY(texto.contains("<h2>Anexo para sistemas: tiempos de respuesta</h2>"));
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

    // A report that cannot be written whole (the file-size limit stands for a full disk) says
    // why, ends with a failure and leaves the good report it would have replaced; the limit is
    // a write error, not a death by SIGXFSZ.
    void informeSinLugar_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("pdf") << "cortado.pdf";
        QTest::newRow("html") << "cortado.html";
    }
    void informeSinLugar() {
        QFETCH(QString, nombre);
        const QString ruta = mDir.filePath(nombre);
        const QStringList argumentos{"--informe",  "--desde",  "2026-11-02", "--hasta",
                                     "2026-11-04", "--salida", ruta};
        QCOMPARE(Ejecutar(Binario(), argumentos, mDir.path()).estado, 0);
        const QByteArray bueno = ContenidoArchivo(ruta);
        // Room for the record's own files (its shared memory), for about half the report.
        const qint64 limiteKb = qMax<qint64>(40, bueno.size() / 2048);
        QVERIFY2(bueno.size() > (limiteKb + 2) * 1024, qPrintable(QString::number(bueno.size())));
        const Corrida corrida = Ejecutar(
            "bash",
            QStringList{"-c", QStringLiteral("ulimit -f %1 && exec \"$0\" \"$@\"").arg(limiteKb),
                        Binario()} +
                argumentos,
            mDir.path());
        QCOMPARE(corrida.estado, 1);
        QVERIFY2(corrida.salida.contains("No se pudo escribir el informe en"),
                 qPrintable(corrida.salida));
        QVERIFY(!corrida.salida.contains("Informe escrito"));
        QCOMPARE(ContenidoArchivo(ruta), bueno);
    }

    // The lists as CSV: a section per list (the outages' times among them), RFC 4180 quoting,
    // UTF-8.
    void informeCsv() {
        using R = Escaneo::Resultado;
        QVERIFY(QDir(mDir.path()).mkpath("csv"));
        const QString carpeta = mDir.filePath("csv");
        {
            RegistroEscaneos registro(carpeta + "/escaneos.db");
            registro.anotarServicio(QDateTime(QDate(2026, 11, 2), QTime(8, 0)), true,
                                    "Servidor no disponible al iniciar: base de datos erp, 2");
            registro.anotarServicio(QDateTime(QDate(2026, 11, 2), QTime(8, 20)), false);
            Escaneo e = Hecho("2026-11-02 10:00", R::Encontrado, "K1", "K1", false, 1.0);
            e.descripcion = QStringLiteral("Queso \"Cremoso\", horma");
            e.importe = 4509.9;
            registro.anotar(e);
            registro.anotar(Hecho("2026-11-02 11:00", R::Inexistente, "2012345000001"));
            registro.volcar();
        }
        const QString csv = carpeta + "/listas.csv";
        const Corrida corrida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-02", "--salida", csv},
            carpeta);
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        const QString esperado = QString::fromUtf8(
            "Códigos escaneados sin artículo en el ERP\r\n"
            "Código,Veces,Primera vez,Última vez,Qué es probablemente\r\n"
            "2012345000001,1,2026-11-02 11:00,2026-11-02 11:00,Prefijo 20–29: etiqueta interna "
            "o de balanza\r\n\r\n"
            "Artículos mostrados sin imagen\r\n"
            "Artículo,Descripción,Código de barras,Veces,Último precio\r\n"
            "K1,\"Queso \"\"Cremoso\"\", horma\",779K1,1,4509.90\r\n\r\n"
            "Lotes vencidos escaneados (retirar de la góndola)\r\n"
            "GTIN,Descripción,Lote,Vencimiento,Veces\r\n\r\n"
            "Artículos más escaneados\r\n"
            "Artículo,Descripción,Código de barras,Veces,Último precio\r\n"
            "K1,\"Queso \"\"Cremoso\"\", horma\",779K1,1,4509.90\r\n\r\n"
            "Interrupciones del servicio\r\n"
            "Desde,Hasta,Minutos,Causa\r\n"
            "2026-11-02 08:00,2026-11-02 08:20,20,\"Servidor no disponible al iniciar: base de "
            "datos erp, 2\"\r\n\r\n");
        QCOMPARE(Leido(csv), esperado);
    }

    // The title names the store: the workstation's setting, else the ERP's business name the
    // kiosk kept, else the machine.
    void nombreDeLaTienda_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("comercio");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("ajuste") << "Sucursal Centro"
                                << "Supermercado El Molino"
                                << "Sucursal Centro";
        QTest::newRow("comercio") << ""
                                  << "Supermercado El Molino"
                                  << "Supermercado El Molino";
        QTest::newRow("equipo") << ""
                                << "" << QSysInfo::machineHostName();
    }
    void nombreDeLaTienda() {
        QFETCH(QString, ajuste);
        QFETCH(QString, comercio);
        QFETCH(QString, titulo);
        QTemporaryDir carpeta;
        {
            RegistroEscaneos registro(carpeta.filePath("escaneos.db"));
            if (!comercio.isEmpty())
                registro.anotarComercio(comercio);
            registro.anotar(Hecho("2026-11-02 10:00", Escaneo::Resultado::Inexistente, "1"));
            registro.volcar();
        }
        if (!ajuste.isEmpty()) {
            QSettings ini(carpeta.filePath(DemoErp::kArchivoEquipo), QSettings::IniFormat);
            ini.setValue("Verificador/Tienda", ajuste);
        }
        const QString html = carpeta.filePath("tienda.html");
        const Corrida corrida = Ejecutar(
            Binario(), {"--informe", "--hasta", "2026-11-02", "--salida", html}, carpeta.path());
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QVERIFY2(Leido(html).contains("<h1>Informe de escaneos del verificador: " +
                                      titulo.toHtmlEscaped() + "</h1>"),
                 qPrintable(Leido(html).left(1500)));
    }

    // The calendar's first and last days are days like any other.
    void extremosDelCalendario_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<int>("escaneos");
        QTest::newRow("todo") << "0001-01-01"
                              << "9999-12-31" << 4;
        QTest::newRow("último día") << "9999-12-31"
                                    << "9999-12-31" << 2;
        QTest::newRow("hasta el penúltimo") << "9999-12-24"
                                            << "9999-12-30" << 1;
        QTest::newRow("primer día") << "0001-01-01"
                                    << "0001-01-01" << 1;
    }
    void extremosDelCalendario() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(int, escaneos);
        QTemporaryDir carpeta;
        Insertar(carpeta.filePath("escaneos.db"),
                 {"0001-01-01 00:00:00.000", "9999-12-30 12:00:00.000", "9999-12-31 00:00:00.000",
                  "9999-12-31 23:59:59.999"});
        const auto r = ResumenEscaneos::Leer(carpeta.filePath("escaneos.db"),
                                             QDate::fromString(desde, Qt::ISODate),
                                             QDate::fromString(hasta, Qt::ISODate));
        QVERIFY(r);
        QCOMPARE(r->total, escaneos);
        // A period of millennia lists only its days with scans.
        QVERIFY(r->porDia.size() <= 7);
        const Corrida corrida = Ejecutar(Binario(),
                                         {"--informe", "--desde", desde, "--hasta", hasta,
                                          "--salida", carpeta.filePath("extremos.csv")},
                                         carpeta.path());
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QVERIFY2(corrida.salida.contains(QStringLiteral(": %1 escaneos.").arg(escaneos)),
                 qPrintable(corrida.salida));
    }

    // A report that cannot be written whole is an error, and leaves no file behind: a full disk
    // (a tmpfs filled to the last byte, which takes root), or a folder that is a file.
    void escrituraFallida_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("lleno");
        for (const char* extension : {"pdf", "html", "csv"}) {
            QTest::addRow("%s disco lleno", extension) << QString::fromLatin1(extension) << true;
            QTest::addRow("%s bajo un archivo", extension)
                << QString::fromLatin1(extension) << false;
        }
    }
    void escrituraFallida() {
        QFETCH(QString, extension);
        QFETCH(bool, lleno);
        DiscoLleno disco;
        QString carpeta = mDir.filePath("escaneos.db");
        QStringList antes;
        if (lleno) {
            if (!disco.montado())
                QSKIP("Mounting a small tmpfs takes root");
            carpeta = disco.carpeta();
            // A report of an earlier run stays as it was.
            QFile anterior(carpeta + "/informe." + extension);
            QVERIFY(anterior.open(QIODevice::WriteOnly));
            QVERIFY(anterior.write("anterior") == 8);
            anterior.close();
            QVERIFY(disco.llenar());
            antes = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
        }
        const QString ruta = carpeta + "/informe." + extension;
        const Corrida corrida = Ejecutar(
            Binario(),
            {"--informe", "--desde", "2026-11-02", "--hasta", "2026-11-04", "--salida", ruta},
            mDir.path());
        QCOMPARE(corrida.estado, 1);
        QVERIFY2(corrida.salida.contains(
                     QStringLiteral("No se pudo escribir el informe en «%1»").arg(ruta)),
                 qPrintable(corrida.salida));
        QVERIFY(!corrida.salida.contains("Informe escrito"));
        if (lleno) {
            QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), antes);
            QCOMPARE(Leido(ruta), QStringLiteral("anterior"));
        } else {
            QVERIFY(!QFileInfo::exists(ruta));
        }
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
                                 << "El informe se escribe en .pdf, .html o .csv.";
        QTest::newRow("sin registro") << QStringList{"--informe", "--demo", "/nonexistent"} << 1
                                      << "No existe el registro de escaneos";
    }
    void errores() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        const Corrida corrida = Ejecutar(Binario(), argumentos, mDir.path());
        QCOMPARE(corrida.estado, estado);
        QVERIFY2(corrida.salida.contains(mensaje), qPrintable(corrida.salida));
    }

    // --crear-demo leaves a week of scans that ends now, with the business name, outages and
    // codes of every kind; the report of the demo lists every one of them.
    void semanaDeLaDemo() {
        const QString demo = mDir.filePath("demo");
        Corrida corrida = Ejecutar(Binario(), {"--crear-demo", demo, "--articulos", "60"});
        const QDateTime creada = QDateTime::currentDateTime();
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        const auto r = ResumenEscaneos::Leer(
            demo + "/escaneos.db", QDate::currentDate().addDays(-6), QDate::currentDate());
        QVERIFY(r);
        QVERIFY(r->total > 1000);
        QVERIFY(r->proporcionInexistentes() > 0.03 && r->proporcionInexistentes() < 0.2);
        QVERIFY(r->masInexistentes.size() > 20);
        QCOMPARE(r->masEscaneados.size(), 20);
        QVERIFY(!r->sinImagen.isEmpty());
        QCOMPARE(r->comercio, DemoErp::kNombreComercio);
        QVERIFY(!r->masEscaneados[0].descripcion.isEmpty());
        QVERIFY(r->masEscaneados[0].importe);
        QSet<QString> pistas;
        for (const auto& c : r->masInexistentes)
            pistas << c.pista;
        QVERIFY2(pistas.size() >= 3, qPrintable(QStringList(pistas.values()).join(" | ")));
        // Today may not have opened yet; the days before it have.
        for (auto it = r->porDia.cbegin(); it != r->porDia.cend(); ++it)
            QVERIFY(it.key() == QDate::currentDate() || it.value() > 0);
        QCOMPARE(r->porHora[3], 0);
        // Nothing after the moment it was made.
        QVERIFY2(Ultimo(demo + "/escaneos.db") <= RegistroEscaneos::textoMomento(creada),
                 qPrintable(Ultimo(demo + "/escaneos.db")));
        QVERIFY(r->segundosFueraDeServicio > 0);
        const QString pdf = mDir.filePath("demo.pdf");
        corrida = Ejecutar(Binario(), {"--informe", "--demo", demo, "--salida", pdf});
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QVERIFY2(corrida.salida.contains(QStringLiteral("%1 escaneos").arg(r->total)),
                 qPrintable(corrida.salida));
        const QString t = TextoPdf(pdf);
        QVERIFY(t.contains("Informe de escaneos del verificador: " + DemoErp::kNombreComercio));
        QVERIFY(!t.contains(QRegularExpression(QString::fromUtf8("y \\d+ más"))));
        for (const auto& c : r->masInexistentes)
            QVERIFY2(t.contains(c.codigo + " " + QString::number(c.veces) + " "),
                     qPrintable(c.codigo));
        for (const auto& a : r->sinImagen)
            QVERIFY2(t.contains(a.articulo + " "), qPrintable(a.articulo));
    }
};

PRUEBA_SIN_VENTANAS(TstInformeEscaneos)
#include "tst_informe_escaneos.moc"
