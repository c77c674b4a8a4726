#include "EscaneoEtiqueta.h"
#include "core/common/ErrorVerificador.h"
#include "support/ui/PruebaVentanas.h"
#include "ui/config/EtiquetaSalida.h"
#include "ui/config/ImpresorEtiquetas.h"

#include <QFile>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The workstation file of the program folder with the given [Verificador] lines.
void escribirIni(const QString& carpeta, const QStringList& lineas) {
    QFile ini(QDir(carpeta).filePath(QStringLiteral("cn000pr.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Verificador]\r\n");
    for (const QString& linea : lineas)
        ini.write(linea.toUtf8() + "\r\n");
}

int tinta(const QImage& imagen, const QRect& zona) {
    int oscuros = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            oscuros += qGray(imagen.pixel(x, y)) < 128;
    return oscuros;
}

} // namespace

class TstEtiquetaSalida : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mCarpeta;

private slots:
    void init() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
        QFile::remove(QDir(mCarpeta.path()).filePath(QStringLiteral("cn000pr.ini")));
        QFile::remove(ImpresorEtiquetas::rutaPdf());
    }

    // Without a printer the label goes to a PDF in the program folder, and that PDF scans as
    // the workstation's exit code.
    void pdfSeLeeComoLaClave_data() {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin ajuste") << QStringList() << "KWZTB";
        QTest::newRow("ajuste propio") << QStringList{"CodigoSalida=SALIDA-2024"} << "SALIDA-2024";
        QTest::newRow("minusculas") << QStringList{"CodigoSalida=fin.kiosco"} << "fin.kiosco";
        QTest::newRow("larga") << QStringList{"CodigoSalida=CERRAR-VERIFICADOR-0001"}
                               << "CERRAR-VERIFICADOR-0001";
        QTest::newRow("impresora vacia")
            << QStringList{"Impresora=", "CodigoSalida=KWZTB"} << "KWZTB";
    }
    void pdfSeLeeComoLaClave() {
        QFETCH(QStringList, ini);
        QFETCH(QString, esperado);
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; the label would go there");
        escribirIni(mCarpeta.path(), ini);

        const ImpresorEtiquetas::Destino destino = ImpresorEtiquetas::imprimirClaveSalida();
        QVERIFY(destino.esPdf);
        QCOMPARE(destino.nombre, mCarpeta.path() + QStringLiteral("/ETIQUETAS_VERIFICADOR.pdf"));
        QVERIFY(QFile::exists(destino.nombre));

        QTemporaryDir imagenes;
        const QStringList paginas = EscaneoEtiqueta::paginas(destino.nombre, imagenes.path());
        QCOMPARE(paginas.size(), 1);
        QCOMPARE(EscaneoEtiqueta::leer(paginas.first()), QStringList{esperado});

        // The page is the label: 80 x 40 mm at 300 dpi.
        const QImage pagina(paginas.first());
        QVERIFY(qAbs(pagina.width() - 945) <= 2);
        QVERIFY(qAbs(pagina.height() - 472) <= 2);
    }

    // The bars stay clear of the quiet zones, and the code's text is printed under them.
    void textoBajoLasBarras() {
        const EtiquetaSalida etiqueta(QStringLiteral("KWZTB"));
        QImage imagen(800, 400, QImage::Format_RGB32);
        imagen.fill(Qt::gray);
        {
            QPainter pintor(&imagen);
            etiqueta.dibujar(pintor, imagen.rect());
        }
        const int modulo = 800 / (etiqueta.modulos() + 20);
        QVERIFY(modulo >= 5);
        // Quiet zones white on both sides.
        QCOMPARE(tinta(imagen, QRect(0, 0, 9 * modulo, 400)), 0);
        QCOMPARE(tinta(imagen, QRect(800 - 9 * modulo, 0, 9 * modulo, 400)), 0);
        // A band between the bars and the text is white; both bars and text hold ink.
        QVERIFY(tinta(imagen, QRect(0, 40, 800, 230)) > 800 * 230 / 4);
        QCOMPARE(tinta(imagen, QRect(0, 275, 800, 8)), 0);
        QVERIFY(tinta(imagen, QRect(0, 290, 800, 100)) > 500);
        // The text is centred: as much ink left of the middle as right of it, give or take.
        const int izquierda = tinta(imagen, QRect(0, 290, 400, 100));
        const int derecha = tinta(imagen, QRect(400, 290, 400, 100));
        QVERIFY(qAbs(izquierda - derecha) < (izquierda + derecha) / 3);
    }

    // What cannot be printed fails with an error, and leaves no label file behind.
    void fallosDeImpresion_data() {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<bool>("carpetaExiste");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("impresora inexistente")
            << QStringList{"Impresora=NoExisteEnEsteEquipo"} << true
            << "No existe la impresora \"NoExisteEnEsteEquipo\"";
        QTest::newRow("clave vacia")
            << QStringList{"CodigoSalida="} << true << "No se puede imprimir la clave \"\"";
        QTest::newRow("fuera de latin-1") << QStringList{"CodigoSalida=SALIR€"} << true
                                          << "No se puede imprimir la clave \"SALIR€\"";
        QTest::newRow("carpeta inexistente") << QStringList() << false << "No se puede imprimir en";
    }
    void fallosDeImpresion() {
        QFETCH(QStringList, ini);
        QFETCH(bool, carpetaExiste);
        QFETCH(QString, mensaje);
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; the label would go there");
        escribirIni(mCarpeta.path(), ini);
        if (!carpetaExiste)
            qputenv("VERIFICADOR_CARPETA", (mCarpeta.path() + "/no/existe").toUtf8());

        try {
            ImpresorEtiquetas::imprimirClaveSalida();
            QFAIL("the label was printed");
        } catch (const ErrorVerificador& error) {
            QCOMPARE(error.numero(), EtiquetaSalida::kErrorImpresion);
            QVERIFY2(error.descripcion().startsWith(mensaje), qPrintable(error.descripcion()));
        }
        QVERIFY(!QFile::exists(ImpresorEtiquetas::rutaPdf()));
        QVERIFY(!QFile::exists(QDir(mCarpeta.path()).filePath("ETIQUETAS_VERIFICADOR.pdf")));
    }
};

PRUEBA_CON_VENTANAS(TstEtiquetaSalida)
#include "tst_etiqueta_salida.moc"
