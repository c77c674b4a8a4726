#include "core/lookup/NormalizacionCodigo.h"
#include "support/core/Prueba.h"

#include <QtTest>

class TstNormalizacionCodigo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void normalizar_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("lotes");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("prefijo");

        const QString ean = QStringLiteral("7791234567893");
        QTest::newRow("cantidad y barra") << "3*" + ean << false << ean << true;
        QTest::newRow("cantidad con blancos") << " 12 * " + ean + " " << false << ean << true;
        QTest::newRow("cantidad decimal") << "1.5*" + ean << false << ean << true;
        QTest::newRow("cantidad cero") << "0*" + ean << false << "0*" + ean << false;
        QTest::newRow("letra antes del asterisco") << "X*" + ean << false << "X*" + ean << false;
        QTest::newRow("empieza con asterisco") << "*" + ean << false << "*" + ean << false;
        QTest::newRow("dos digitos y asterisco") << "12*" << false << "" << true;
        QTest::newRow("un digito y asterisco") << "1*" << false << "1*" << false;
        QTest::newRow("cantidad y lote") << "2*15A" + ean << true << ean << true;
        QTest::newRow("cantidad y lote sin lotes") << "2*15A" + ean << false << "15A" + ean << true;
        QTest::newRow("lote") << "123A" + ean << true << ean << false;
        QTest::newRow("lote minuscula") << "123a" + ean << true << ean << false;
        QTest::newRow("A y digitos") << "A" + ean << true << ean << false;
        QTest::newRow("lote y texto") << "123AXYZ" << true << "123AXYZ" << false;
        QTest::newRow("solo letras") << "CASA" << true << "CASA" << false;
        QTest::newRow("letras antes de la A") << "XA123" << true << "XA123" << false;
        QTest::newRow("lote sin lotes") << "123A" + ean << false << "123A" + ean << false;
        QTest::newRow("A sin lotes") << "A" + ean << false << "A" + ean << false;
        QTest::newRow("corto con lotes") << "1A" << true << "1A" << false;
        QTest::newRow("lote con blancos") << "5A 123 " << true << "123" << false;
        QTest::newRow("sin decoracion") << ean << true << ean << false;
        QTest::newRow("etiqueta negativa intacta")
            << "-2" + ean.left(12) << true << "-2" + ean.left(12) << false;
    }
    void normalizar() {
        QFETCH(QString, codigo);
        QFETCH(bool, lotes);
        QFETCH(QString, esperado);
        QFETCH(bool, prefijo);
        const CodigoNormalizado resultado = NormalizarCodigo(codigo, lotes);
        QCOMPARE(resultado.codigo, esperado);
        QCOMPARE(resultado.prefijoCantidad, prefijo);
    }

    void quitarSigno_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("prefijo");
        QTest::addColumn<QString>("esperado");

        const QString doce = QStringLiteral("200012345678");
        const QString once = QStringLiteral("20001234567");
        QTest::newRow("-2 y 12 digitos") << "-2" + doce << false << "2" + doce;
        QTest::newRow("-0 y 11 digitos") << "-0" + once << false << "0" + once;
        QTest::newRow("-0 con blancos finales") << "-0" + once + "  " << false << "0" + once + "  ";
        QTest::newRow("-2 y 11 digitos y blanco") << "-2" + once + " " << false << "2" + once + " ";
        QTest::newRow("-7 no es etiqueta") << "-7" + doce << false << "-7" + doce;
        QTest::newRow("-5 no es etiqueta") << "-5" + once << false << "-5" + once;
        QTest::newRow("-2 y 11 digitos") << "-2" + once << false << "-2" + once;
        QTest::newRow("-0 y 12 digitos") << "-0" + doce << false << "-0" + doce;
        QTest::newRow("con prefijo de cantidad") << "-2" + doce << true << "-2" + doce;
        QTest::newRow("no numerico")
            << "-2" + doce.left(11) + "X" << false << "-2" + doce.left(11) + "X";
        QTest::newRow("dos signos") << "--" + doce << false << "--" + doce;
        QTest::newRow("vacio") << "" << false << "";
    }
    void quitarSigno() {
        QFETCH(QString, codigo);
        QFETCH(bool, prefijo);
        QFETCH(QString, esperado);
        QCOMPARE(QuitarSignoEtiqueta(codigo, prefijo), esperado);
    }

    void numerico_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numerico");
        QTest::newRow("digitos") << "0123" << true;
        QTest::newRow("signo menos") << "-12" << true;
        QTest::newRow("signo mas") << "+12" << true;
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("blancos") << "  12  " << true;
        QTest::newRow("vacio") << "" << false;
        QTest::newRow("blancos solos") << "   " << false;
        QTest::newRow("solo signo") << "-" << false;
        QTest::newRow("dos separadores") << "1.2.3" << false;
        QTest::newRow("signo en medio") << "1-2" << false;
        QTest::newRow("letras") << "12a" << false;
    }
    void numerico() {
        QFETCH(QString, texto);
        QFETCH(bool, numerico);
        QCOMPARE(EsTextoNumerico(texto), numerico);
    }
};

PRUEBA_SIN_VENTANAS(TstNormalizacionCodigo)
#include "tst_normalizacion_codigo.moc"
