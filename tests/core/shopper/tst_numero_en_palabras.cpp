// Numbers and amounts in Spanish words.
#include "core/shopper/NumeroEnPalabras.h"
#include "support/core/Prueba.h"

#include <QtTest>
#include <limits>

using Forma = NumeroEnPalabras::Forma;

class TstNumeroEnPalabras : public QObject {
    Q_OBJECT

private slots:
    // Each number alone, before a masculine noun and before a feminine one.
    void palabras_data() {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("sola");
        QTest::addColumn<QString>("masculino");
        QTest::addColumn<QString>("femenino");
        auto fila = [](qint64 numero, const char* sola, const char* masculino,
                       const char* femenino) {
            QTest::addRow("%lld", numero)
                << numero << QString::fromUtf8(sola) << QString::fromUtf8(masculino)
                << QString::fromUtf8(femenino);
        };
        fila(0, "cero", "cero", "cero");
        fila(1, "uno", "un", "una");
        fila(9, "nueve", "nueve", "nueve");
        fila(15, "quince", "quince", "quince");
        fila(16, "dieciséis", "dieciséis", "dieciséis");
        fila(19, "diecinueve", "diecinueve", "diecinueve");
        fila(20, "veinte", "veinte", "veinte");
        fila(21, "veintiuno", "veintiún", "veintiuna");
        fila(22, "veintidós", "veintidós", "veintidós");
        fila(23, "veintitrés", "veintitrés", "veintitrés");
        fila(26, "veintiséis", "veintiséis", "veintiséis");
        fila(30, "treinta", "treinta", "treinta");
        fila(31, "treinta y uno", "treinta y un", "treinta y una");
        fila(99, "noventa y nueve", "noventa y nueve", "noventa y nueve");
        fila(100, "cien", "cien", "cien");
        fila(101, "ciento uno", "ciento un", "ciento una");
        fila(115, "ciento quince", "ciento quince", "ciento quince");
        fila(200, "doscientos", "doscientos", "doscientas");
        fila(500, "quinientos", "quinientos", "quinientas");
        fila(701, "setecientos uno", "setecientos un", "setecientas una");
        fila(999, "novecientos noventa y nueve", "novecientos noventa y nueve",
             "novecientas noventa y nueve");
        fila(1000, "mil", "mil", "mil");
        fila(1001, "mil uno", "mil un", "mil una");
        fila(2000, "dos mil", "dos mil", "dos mil");
        fila(4509, "cuatro mil quinientos nueve", "cuatro mil quinientos nueve",
             "cuatro mil quinientas nueve");
        fila(21000, "veintiún mil", "veintiún mil", "veintiuna mil");
        fila(21021, "veintiún mil veintiuno", "veintiún mil veintiún", "veintiuna mil veintiuna");
        fila(31000, "treinta y un mil", "treinta y un mil", "treinta y una mil");
        fila(100000, "cien mil", "cien mil", "cien mil");
        fila(101000, "ciento un mil", "ciento un mil", "ciento una mil");
        fila(200000, "doscientos mil", "doscientos mil", "doscientas mil");
        fila(999999, "novecientos noventa y nueve mil novecientos noventa y nueve",
             "novecientos noventa y nueve mil novecientos noventa y nueve",
             "novecientas noventa y nueve mil novecientas noventa y nueve");
        // A million is a masculine noun, whatever is counted.
        fila(1000000, "un millón", "un millón", "un millón");
        fila(1000001, "un millón uno", "un millón un", "un millón una");
        fila(2000000, "dos millones", "dos millones", "dos millones");
        fila(2300000, "dos millones trescientos mil", "dos millones trescientos mil",
             "dos millones trescientas mil");
        fila(21000000, "veintiún millones", "veintiún millones", "veintiún millones");
        fila(200000000, "doscientos millones", "doscientos millones", "doscientos millones");
        fila(1000000000, "mil millones", "mil millones", "mil millones");
        fila(1000001000, "mil millones mil", "mil millones mil", "mil millones mil");
        fila(21000000000, "veintiún mil millones", "veintiún mil millones",
             "veintiún mil millones");
        fila(999999999999,
             "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
             "noventa y nueve mil novecientos noventa y nueve",
             "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
             "noventa y nueve mil novecientos noventa y nueve",
             "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientas "
             "noventa y nueve mil novecientas noventa y nueve");
        fila(1000000000000, "un billón", "un billón", "un billón");
        fila(2000000000000000000, "dos trillones", "dos trillones", "dos trillones");
        fila(-1, "menos uno", "menos un", "menos una");
        fila(-21000, "menos veintiún mil", "menos veintiún mil", "menos veintiuna mil");
        fila(std::numeric_limits<qint64>::min(),
             "menos nueve trillones doscientos veintitrés mil trescientos setenta y dos billones "
             "treinta y seis mil ochocientos cincuenta y cuatro millones setecientos setenta y "
             "cinco mil ochocientos ocho",
             "menos nueve trillones doscientos veintitrés mil trescientos setenta y dos billones "
             "treinta y seis mil ochocientos cincuenta y cuatro millones setecientos setenta y "
             "cinco mil ochocientos ocho",
             "menos nueve trillones doscientos veintitrés mil trescientos setenta y dos billones "
             "treinta y seis mil ochocientos cincuenta y cuatro millones setecientas setenta y "
             "cinco mil ochocientas ocho");
    }
    void palabras() {
        QFETCH(qint64, numero);
        QFETCH(QString, sola);
        QFETCH(QString, masculino);
        QFETCH(QString, femenino);
        QCOMPARE(NumeroEnPalabras::Palabras(numero), sola);
        QCOMPARE(NumeroEnPalabras::Palabras(numero, Forma::Masculino), masculino);
        QCOMPARE(NumeroEnPalabras::Palabras(numero, Forma::Femenino), femenino);
    }

    void cantidad_data() {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<bool>("femenino");
        QTest::addColumn<QString>("texto");
        QTest::newRow("un kilo") << qint64(1) << "kilo"
                                 << "kilos" << false << "un kilo";
        QTest::newRow("cero") << qint64(0) << "kilo"
                              << "kilos" << false << "cero kilos";
        QTest::newRow("veintiún") << qint64(21) << "kilo"
                                  << "kilos" << false << "veintiún kilos";
        QTest::newRow("una") << qint64(1) << "unidad"
                             << "unidades" << true << "una unidad";
        QTest::newRow("veintiuna") << qint64(21) << "unidad"
                                   << "unidades" << true << "veintiuna unidades";
        QTest::newRow("millón redondo") << qint64(3000000) << "kilo"
                                        << "kilos" << false << "tres millones de kilos";
        QTest::newRow("millón y algo") << qint64(3000100) << "kilo"
                                       << "kilos" << false << "tres millones cien kilos";
        QTest::newRow("menos uno") << qint64(-1) << "kilo"
                                   << "kilos" << false << "menos un kilo";
    }
    void cantidad() {
        QFETCH(qint64, numero);
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(bool, femenino);
        QFETCH(QString, texto);
        QCOMPARE(NumeroEnPalabras::Cantidad(numero, singular, plural,
                                            femenino ? Forma::Femenino : Forma::Masculino),
                 texto);
    }

    void importe_data() {
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("texto");
        QTest::newRow("salame") << 4509.90
                                << "cuatro mil quinientos nueve pesos con noventa centavos";
        QTest::newRow("un peso") << 1.0 << "un peso";
        QTest::newRow("veintiún pesos") << 21.0 << "veintiún pesos";
        QTest::newRow("ciento un pesos") << 101.0 << "ciento un pesos";
        QTest::newRow("cien pesos") << 100.0 << "cien pesos";
        QTest::newRow("veintiún mil pesos") << 21000.0 << "veintiún mil pesos";
        QTest::newRow("un millón") << 1000000.0 << "un millón de pesos";
        QTest::newRow("dos millones trescientos mil")
            << 2300000.0 << "dos millones trescientos mil pesos";
        QTest::newRow("mil millones") << 1e9 << "mil millones de pesos";
        QTest::newRow("cero") << 0.0 << "cero pesos";
        QTest::newRow("un centavo") << 0.01 << "un centavo";
        QTest::newRow("centavos solos") << 0.9 << "noventa centavos";
        QTest::newRow("un peso con un centavo") << 1.01 << "un peso con un centavo";
        QTest::newRow("veintiuno y veintiuno") << 21.21 << "veintiún pesos con veintiún centavos";
        QTest::newRow("precio del demo")
            << 3372.55 << "tres mil trescientos setenta y dos pesos con cincuenta y cinco centavos";
        QTest::newRow("redondeo arriba") << 2.999 << "tres pesos";
        QTest::newRow("medio centavo") << 0.125 << "trece centavos";
        QTest::newRow("negativo") << -4509.9
                                  << "menos cuatro mil quinientos nueve pesos con noventa centavos";
        QTest::newRow("menos un peso") << -1.0 << "menos un peso";
        QTest::newRow("negativo solo centavos") << -0.5 << "menos cincuenta centavos";
        QTest::newRow("negativo que redondea a cero") << -0.004 << "cero pesos";
        QTest::newRow("máximo")
            << 999999999999.99
            << "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
               "noventa y nueve mil novecientos noventa y nueve pesos con noventa y nueve "
               "centavos";
        QTest::newRow("fuera de rango") << 1e300 << "";
        QTest::newRow("no es número") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void importe() {
        QFETCH(double, importe);
        QFETCH(QString, texto);
        QCOMPARE(NumeroEnPalabras::Importe(importe), texto);
    }
};

PRUEBA_SIN_VENTANAS(TstNumeroEnPalabras)
#include "tst_numero_en_palabras.moc"
