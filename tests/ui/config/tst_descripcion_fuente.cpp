#include "support/ui/PruebaVentanas.h"
#include "ui/config/DescripcionFuente.h"

#include <QtTest>

class TstDescripcionFuente : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void numeroInicial_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("numero");
        QTest::newRow("entero") << "12" << 12.0;
        QTest::newRow("decimales") << "10.5" << 10.5;
        QTest::newRow("coma corta") << "10,5" << 10.0;
        QTest::newRow("blancos delante") << "  7 puntos" << 7.0;
        QTest::newRow("signo") << "-3.25x" << -3.25;
        QTest::newRow("exponente") << "1.5E2" << 150.0;
        QTest::newRow("exponente incompleto") << "2E" << 2.0;
        QTest::newRow("punto inicial") << ".5" << 0.5;
        QTest::newRow("sin numero") << "Arial" << 0.0;
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("solo signo") << "-" << 0.0;
    }
    void numeroInicial() {
        QFETCH(QString, texto);
        QFETCH(double, numero);
        QCOMPARE(DescripcionFuente::NumeroInicial(texto), numero);
    }

    void leerDescripcion_data() {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("cara");
        QTest::addColumn<int>("tamano");
        QTest::newRow("completa") << "Descripcion Fuente: Arial Rounded MT Bold Tamaño: 72"
                                  << "Arial Rounded MT Bold" << 72;
        QTest::newRow("mitad par baja") << "Precio Fuente: Arial Tamaño: 10.5"
                                        << "Arial" << 10;
        QTest::newRow("mitad impar sube") << "Precio Fuente: Arial Tamaño: 11.5"
                                          << "Arial" << 12;
        QTest::newRow("coma decimal") << "Precio Fuente: Arial Tamaño: 11,5"
                                      << "Arial" << 11;
        QTest::newRow("diseno") << "Descripcion: "
                                << "" << 0;
        QTest::newRow("desmesurado") << "Codigo Fuente: Arial Tamaño: 1E12"
                                     << "Arial" << 0;
    }
    void leerDescripcion() {
        QFETCH(QString, descripcion);
        QFETCH(QString, cara);
        QFETCH(int, tamano);
        QCOMPARE(DescripcionFuente::Cara(descripcion), cara);
        QCOMPARE(DescripcionFuente::Tamano(descripcion), tamano);
    }

    void idaYVuelta() {
        const QString texto = DescripcionFuente::Texto(
            QStringLiteral("Codigo"), QStringLiteral("Times New Roman"), QStringLiteral("20"));
        QCOMPARE(texto, QStringLiteral("Codigo Fuente: Times New Roman Tamaño: 20"));
        QCOMPARE(DescripcionFuente::Cara(texto), QStringLiteral("Times New Roman"));
        QCOMPARE(DescripcionFuente::Tamano(texto), 20);
    }

    void textoTamano_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("tamano");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entero") << "C" << 12.0f << "12";
        QTest::newRow("medio") << "C" << 10.5f << "10.5";
        QTest::newRow("coma") << "de_DE" << 10.5f << "10,5";
        QTest::newRow("simple precision") << "C" << 10.3f << "10.3";
        QTest::newRow("sin separador de miles") << "es_AR" << 1200.0f << "1200";
    }
    void textoTamano() {
        QFETCH(QString, locale);
        QFETCH(float, tamano);
        QFETCH(QString, texto);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(DescripcionFuente::TextoTamano(tamano), texto);
    }
};

PRUEBA_CON_VENTANAS(TstDescripcionFuente)
#include "tst_descripcion_fuente.moc"
