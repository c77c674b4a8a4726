// The shopper's details in the command-line check, run as the real program on a demo ERP in
// SQLite: with every detail on, each applies where it should; with every detail off, the line
// is the one the check always printed.
#include "FichaComprador.h"
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using comprador::Etiqueta;
using comprador::FichaComprador;

class TstConsultaComprador : public QObject {
    Q_OBJECT

    std::unique_ptr<FichaComprador> mFicha;

    Corrida correr(const QString& codigo, bool json) {
        OpcionesCorrida opciones;
        opciones.entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8"));
        opciones.entorno.insert(QStringLiteral("VERIFICADOR_CARPETA"), mFicha->demo().carpeta());
        opciones.entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QStringList argumentos{QStringLiteral("--consultar"), codigo, QStringLiteral("--demo"),
                               mFicha->demo().carpeta()};
        if (json)
            argumentos << QStringLiteral("--json");
        return CorrerPrograma(qEnvironmentVariable("VERIFICADOR_BINARIO"), argumentos, opciones);
    }

    // Labels that hold the total (IMPORTE) or the weight (PESO).
    void EtiquetasCon(const QString& valor) {
        mFicha->Ajustar("Verificador_BalanzaValor", valor);
        mFicha->Ajustar("Verificador_BalanzaValorPos", valor == "PESO" ? "7,6,3" : "7,6,2");
    }

    QJsonObject consultar(const QString& codigo) {
        return QJsonDocument::fromJson(correr(codigo, true).salida.toUtf8()).object();
    }

    // The fields the details add.
    static QJsonObject detalles(const QJsonObject& linea) {
        QJsonObject solo;
        for (const char* campo : {"peso", "importe_etiqueta", "precio_por_unidad", "precio_regular",
                                  "ahorro", "texto_hablado"})
            if (linea.contains(QLatin1String(campo)))
                solo.insert(QLatin1String(campo), linea.value(QLatin1String(campo)));
        return solo;
    }

private slots:
    void initTestCase() {
        QVERIFY(QFileInfo::exists(qEnvironmentVariable("VERIFICADOR_BINARIO")));
        mFicha = std::make_unique<FichaComprador>();
    }
    void cleanupTestCase() { mFicha.reset(); }

    void activos_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QJsonObject>("esperado");
        const QJsonValue nulo(QJsonValue::Null);
        QTest::newRow("contenido del envase")
            << "IMPORTE"
            << "7790000000017"
            << "$ 1.234,50"
            << QJsonObject{{"precio_por_unidad", "$ 2.469,00 el kg"},
                           {"texto_hablado", "Yerba Mate Suave, mil doscientos treinta y cuatro "
                                             "pesos con cincuenta centavos"}};
        QTest::newRow("oferta") << "IMPORTE"
                                << "7790000000024"
                                << "$ 890,00"
                                << QJsonObject{{"precio_por_unidad", "$ 593,33 el litro"},
                                               {"precio_regular", "$ 980,00"},
                                               {"ahorro", "Ahorrás $ 90,00"},
                                               {"texto_hablado",
                                                "Aceite de Girasol, en oferta, ochocientos noventa "
                                                "pesos, antes novecientos ochenta pesos"}};
        // The price shown is the label's total.
        QTest::newRow("etiqueta con importe")
            << "IMPORTE" << Etiqueta("204321033725") << "$ 337,25"
            << QJsonObject{{"peso", nulo},
                           {"importe_etiqueta", "$ 337,25"},
                           {"precio_por_unidad", "$ 8.990,00 el kg"},
                           {"texto_hablado",
                            "Queso Tybo, trescientos treinta y siete pesos con veinticinco "
                            "centavos"}};
        QTest::newRow("etiqueta con peso")
            << "PESO" << Etiqueta("214321000746") << "$ 6.706,54"
            << QJsonObject{{"peso", 0.746},
                           {"importe_etiqueta", "$ 6.706,54"},
                           {"precio_por_unidad", "$ 8.990,00 el kg"},
                           {"texto_hablado", "Queso Tybo, seis mil setecientos seis pesos con "
                                             "cincuenta y cuatro centavos"}};
        // Sold by the kilo: its price is the price of one kilo, said beside it.
        QTest::newRow("pesable por su identificador")
            << "IMPORTE"
            << "4321"
            << "$ 8.990,00 el kg"
            << QJsonObject{{"texto_hablado", "Queso Tybo, ocho mil novecientos noventa pesos"}};
        QTest::newRow("pieza por su identificador")
            << "IMPORTE"
            << "4322"
            << "$ 4.509,90"
            << QJsonObject{{"precio_por_unidad", "$ 18.039,60 el kg"},
                           {"texto_hablado", "Salame tandilero, cuatro mil quinientos nueve pesos "
                                             "con noventa centavos"}};
    }
    void activos() {
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        mFicha->Todos(true);
        EtiquetasCon(valor);
        const QJsonObject linea = consultar(codigo);
        QCOMPARE(linea.value("encontrado").toBool(), true);
        QTEST(linea.value("precio").toString(), "precio");
        QTEST(detalles(linea), "esperado");
    }

    // The plain output prints what the screen shows: the price in the price's place, then
    // after the picture the lines beside or under it.
    void texto_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("salida");
        QTest::newRow("etiqueta con importe")
            << "IMPORTE" << Etiqueta("204321033725")
            << "Queso Tybo / Por kg\nCod: 4321\n$ 337,25\n\n$ 8.990,00 el kg\n";
        QTest::newRow("etiqueta con peso")
            << "PESO" << Etiqueta("214321000746")
            << "Queso Tybo / Por kg\nCod: 4321\n$ 6.706,54\n\n0,746 kg\n$ 8.990,00 el kg\n";
        QTest::newRow("pesable") << "IMPORTE"
                                 << "4321"
                                 << "Queso Tybo / Por kg\nCod: 4321\n$ 8.990,00 el kg\n\n";
        QTest::newRow("oferta") << "IMPORTE"
                                << "7790000000024"
                                << "Aceite de Girasol / Botella 1,5 L\nCod: 7790000000024\n$ "
                                   "890,00\n\n$ 593,33 el litro\nOFERTA\n$ 980,00\nAhorrás $ "
                                   "90,00\n";
    }
    void texto() {
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        mFicha->Todos(true);
        EtiquetasCon(valor);
        const Corrida corrida = correr(codigo, false);
        QCOMPARE(corrida.estado, 0);
        QTEST(corrida.salida, "salida");
    }

    // A scale prints labels for goods sold by weight only, and never for nothing: such a label
    // shows the not-found display, and the check says why on standard error.
    void etiquetaDescartada_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("precio de una pieza") << "IMPORTE" << Etiqueta("204322100000")
                                             << "el articulo 4322 no se vende por peso (unidad UN)";
        QTest::newRow("peso de una pieza") << "PESO" << Etiqueta("234322000250")
                                           << "el articulo 4322 no se vende por peso (unidad UN)";
        QTest::newRow("importe cero") << "IMPORTE" << Etiqueta("204321000000") << "importe cero";
    }
    void etiquetaDescartada() {
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        QFETCH(QString, motivo);
        mFicha->Todos(true);
        EtiquetasCon(valor);
        const Corrida corrida = correr(codigo, true);
        EtiquetasCon("IMPORTE");
        QCOMPARE(corrida.estado, 1);
        const QJsonObject linea = QJsonDocument::fromJson(corrida.salida.toUtf8()).object();
        QCOMPARE(linea.value("descripcion").toString(), "** ARTICULO INEXISTENTE ** ");
        QCOMPARE(linea.value("precio").toString(), QString());
        QVERIFY(!linea.contains("importe_etiqueta"));
        QVERIFY2(
            corrida.errores.contains("Etiqueta de balanza descartada: " + codigo + ", " + motivo),
            qPrintable(corrida.errores));
    }

    // GS1 codes as a 2D scanner sends them: the GTIN found in the form the ERP keeps it, one
    // statement per column with every form at once, and the `gs1` object with what the code
    // carried; a code that cannot be read sends nothing and finds nothing.
    void gs1_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<int>("sentencias");
        QTest::addColumn<QJsonObject>("gs1");
        const QString gs(QChar(0x1d));
        QTest::newRow("datamatrix, GTIN-13 en la barra")
            << "]d20107791111000012" + QStringLiteral("17451231") + "10L2024A" + gs << 0
            << "$ 1.500,00" << 1
            << QJsonObject{{"gtin", "07791111000012"},
                           {"lote", "L2024A"},
                           {"vencimiento", "2045-12-31"},
                           {"vencido", false}};
        QTest::newRow("enlace vencido")
            << "https://id.gs1.org/01/07791111000012/10/L19?17=200100&linkType=all" << 0
            << "$ 1.500,00" << 1
            << QJsonObject{{"gtin", "07791111000012"},
                           {"lote", "L19"},
                           {"vencimiento", "2020-01-31"},
                           {"vencido", true}};
        QTest::newRow("QR GS1, GTIN-12 en la barra 2")
            << "]Q301000123456789052112" << 0 << "$ 800,00" << 4
            << QJsonObject{{"gtin", "00012345678905"}, {"serie", "12"}};
        QTest::newRow("GTIN-8 en la barra de la caja")
            << "]d20100000096385074" << 0 << "$ 300,00" << 2
            << QJsonObject{{"gtin", "00000096385074"}};
        // Scale labels are not read here: what the code says is reported, the ERP's price shown.
        QTest::newRow("DataBar con peso y precio")
            << "]e0(01)97791111000008(3103)001250(3922)4500" << 0 << "$ 12.000,00" << 1
            << QJsonObject{{"gtin", "97791111000008"}, {"peso_kg", 1.25}, {"importe", 45}};
        QTest::newRow("DataBar con peso solo")
            << "]e0(01)97791111000008(3103)000500" << 0 << "$ 12.000,00" << 1
            << QJsonObject{{"gtin", "97791111000008"}, {"peso_kg", 0.5}};
        QTest::newRow("GTIN que el ERP no tiene") << "]d20107791111000029" << 1 << QString() << 7
                                                  << QJsonObject{{"gtin", "07791111000029"}};
        QTest::newRow("digito verificador erroneo")
            << "]d20107791111000013" << 1 << QString() << 0 << QJsonObject{};
        QTest::newRow("lote que se come la fecha")
            << "]d20107791111000012" + QStringLiteral("10ABCDEFGHIJKLMNOP17451231") << 1
            << QString() << 0 << QJsonObject{};
        QTest::newRow("EAN-13 con AIM")
            << "]E07790000000017" << 0 << "$ 1.234,50" << 2 << QJsonObject{};
    }
    void gs1() {
        QFETCH(QString, codigo);
        mFicha->Todos(false);
        const Corrida corrida = correr(codigo, true);
        const QJsonObject linea = QJsonDocument::fromJson(corrida.salida.toUtf8()).object();
        QTEST(corrida.estado, "estado");
        QTEST(linea.value("precio").toString(), "precio");
        QTEST(linea.value("sentencias").toInt(), "sentencias");
        QTEST(linea.value("gs1").toObject(), "gs1");
        QFETCH(int, sentencias);
        QFETCH(QJsonObject, gs1);
        if (sentencias == 0)
            QVERIFY2(corrida.errores.contains("Codigo GS1 descartado"),
                     qPrintable(corrida.errores));
        else
            QCOMPARE(linea.contains("gs1"), !gs1.isEmpty());
    }

    // The price shown, spoken and recorded is the ERP's: a GS1 amount or weight sets it only
    // for an article sold by weight with scale labels read, as the till charges that label.
    // Every other amount a code carries is printed by whoever printed the code, and ignored.
    void importeDelCodigo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("balanza");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("hablado");
        QTest::addColumn<QString>("ignorado"); // the reason logged, empty when the code sets it
        const QString leche = "Leche entera, mil quinientos pesos";
        const QString queso = "Queso azul, doce mil pesos";
        QTest::newRow("importe en un articulo por unidad")
            << "0107791111000012" + QStringLiteral("3922100") << true << "$ 1.500,00" << leche
            << "importe 1.00 del articulo G100, no se vende por peso";
        QTest::newRow("importe con la balanza apagada")
            << "]d2" + QStringLiteral("01077911110000123922100") << false << "$ 1.500,00" << leche
            << "importe 1.00 del articulo G100, no se lee";
        QTest::newRow("enlace digital con importe")
            << "https://id.example.com/01/07791111000012?3922=1" << true << "$ 1.500,00" << leche
            << "no se vende por peso";
        QTest::newRow("peso entre parentesis en un articulo por unidad")
            << "(01)07791111000012(3103)000500" << true << "$ 1.500,00" << leche
            << "peso 0.500 kg del articulo G100, no se vende por peso";
        QTest::newRow("importe cero") << "]e0(01)97791111000008(3922)0" << true
                                      << "$ 12.000,00 el kg" << queso << "importe cero";
        QTest::newRow("otra moneda") << "]e0(01)97791111000008(3932)840450" << true
                                     << "$ 12.000,00 el kg" << queso << "moneda 840";
        QTest::newRow("peso imposible") << "]e0(01)97791111000008(3103)999999" << true
                                        << "$ 12.000,00 el kg" << queso << "fuera de rango";
        QTest::newRow("balanza apagada en un pesable")
            << "]e0(01)97791111000008(3103)000500" << false << "$ 12.000,00" << queso
            << "no se lee";
        QTest::newRow("etiqueta GS1 de la balanza: peso")
            << "]e0(01)97791111000008(3103)000500" << true << "$ 6.000,00"
            << "Queso azul, seis mil pesos" << QString();
        QTest::newRow("etiqueta GS1 de la balanza: peso e importe")
            << "]e0(01)97791111000008(3103)001250(3922)4500" << true << "$ 45,00"
            << "Queso azul, cuarenta y cinco pesos" << QString();
        QTest::newRow("etiqueta de la balanza de siempre")
            << Etiqueta("204321033725") << true << "$ 337,25"
            << "Queso Tybo, trescientos treinta y siete pesos con veinticinco centavos"
            << QString();
    }
    void importeDelCodigo() {
        QFETCH(QString, codigo);
        QFETCH(bool, balanza);
        QFETCH(QString, ignorado);
        mFicha->Todos(true);
        EtiquetasCon("IMPORTE");
        mFicha->Ajustar("Verificador_Balanza", balanza ? "SI" : "NO");
        const Corrida corrida = correr(codigo, true);
        const QJsonObject linea = QJsonDocument::fromJson(corrida.salida.toUtf8()).object();
        QCOMPARE(corrida.estado, 0);
        QTEST(linea.value("precio").toString(), "precio");
        QTEST(linea.value("texto_hablado").toString(), "hablado");
        QCOMPARE(linea.contains("importe_etiqueta"), ignorado.isEmpty());
        QCOMPARE(corrida.errores.count("Importe del codigo ignorado: "),
                 ignorado.isEmpty() ? 0 : 1);
        QVERIFY2(corrida.errores.contains(ignorado), qPrintable(corrida.errores));
    }

    // Unmarked digits are the store's codes first: an identifier of 16 digits starting with 01
    // finds its own article, not the one of the GTIN the digits would read as.
    void identificadorAntesQueGtin() {
        mFicha->Todos(false);
        mFicha->Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, IdUnidad, "
                    "Precio1, Precio4) VALUES ('0107791111000012', 'Pack de leches', '6 x 1 L', "
                    "'UN', 8700, 0)");
        mFicha->Sql("INSERT INTO v_ma_precios (idlista, idarticulo, Precio1, Precio4) VALUES "
                    "('1', '0107791111000012', 8700, 0)");
        const QJsonObject propio = consultar("0107791111000012");
        QCOMPARE(propio.value("idarticulo").toString(), "0107791111000012");
        QCOMPARE(propio.value("precio").toString(), "$ 8.700,00");
        QVERIFY(!propio.contains("gs1"));
        // The same GTIN marked as GS1 is read as one straight away.
        QCOMPARE(consultar("]d20107791111000012").value("idarticulo").toString(), "G100");
        mFicha->Sql("DELETE FROM v_ma_precios WHERE idarticulo = '0107791111000012'");
        mFicha->Sql("DELETE FROM V_MA_ARTICULOS WHERE IdArticulo = '0107791111000012'");
        // Unmarked digits that find nothing as the store's code are still read as GS1.
        QCOMPARE(consultar("0107791111000012").value("idarticulo").toString(), "G100");
    }

    // An expired lot: marked beside the price, which is still shown, and said after it.
    void gs1Vencido() {
        mFicha->Todos(true);
        const QString codigo =
            QStringLiteral("https://id.gs1.org/01/07791111000012/10/L19?17=200100");
        const QJsonObject linea = consultar(codigo);
        QCOMPARE(linea.value("texto_hablado").toString(),
                 "Leche entera, mil quinientos pesos, vencido el treinta y uno de enero de dos "
                 "mil veinte");
        const Corrida corrida = correr(codigo, false);
        QCOMPARE(corrida.estado, 0);
        QCOMPARE(corrida.salida, "Leche entera / 1 L\nCod: 7791111000012\n$ 1.500,00\n\nVENCIDO\n"
                                 "Vence 31/01/2020\nLote L19\n$ 1.500,00 el litro\n");
    }

    // Off, the same codes print what they always did: a scale label is not found.
    void inactivos() {
        mFicha->Todos(false);
        for (const QString& codigo :
             {QStringLiteral("7790000000017"), QStringLiteral("7790000000024")}) {
            const QJsonObject linea = consultar(codigo);
            QCOMPARE(linea.keys(),
                     QStringList({"codigo", "codigo_mostrado", "descripcion", "encontrado",
                                  "idarticulo", "imagen", "precio", "sentencias"}));
            QCOMPARE(linea.value("encontrado").toBool(), true);
        }
        QCOMPARE(consultar("4321").value("precio").toString(), "$ 8.990,00");
        const QJsonObject etiqueta = consultar(Etiqueta("204321033725"));
        QCOMPARE(etiqueta.value("encontrado").toBool(), false);
        QCOMPARE(etiqueta.value("descripcion").toString(), "** ARTICULO INEXISTENTE ** ");
        QVERIFY(!etiqueta.contains("importe_etiqueta"));
    }

    // A setting naming a column the ERP does not have: the article is found and printed, the
    // price per unit left out, and the setting named (standard error and "aviso"), status 0.
    // One column without the other: the contents come from the presentation, as without both,
    // and the setting is named too.
    void columnaQueNoExiste_data() {
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("nombrado");
        QTest::addColumn<QString>("porUnidad");
        QTest::newRow("inexistente") << "IdUnidad"
                                     << "ContenidoNeto" << QString();
        QTest::newRow("sin la de la unidad") << ""
                                             << "sin Verificador_ColumnaUnidad"
                                             << "$ 2.469,00 el kg";
    }
    void columnaQueNoExiste() {
        QFETCH(QString, unidad);
        QFETCH(QString, nombrado);
        mFicha->Todos(true);
        mFicha->Ajustar("Verificador_ColumnaContenido", "ContenidoNeto");
        mFicha->Ajustar("Verificador_ColumnaUnidad", unidad);
        const Corrida corrida = correr("7790000000017", true);
        const QJsonObject linea = QJsonDocument::fromJson(corrida.salida.toUtf8()).object();
        const int estado = corrida.estado;
        const QByteArray error = corrida.errores.toUtf8();
        mFicha->Ajustar("Verificador_ColumnaContenido", "");
        mFicha->Ajustar("Verificador_ColumnaUnidad", "");
        QCOMPARE(estado, 0);
        QCOMPARE(linea.value("encontrado").toBool(), true);
        QCOMPARE(linea.value("precio").toString(), "$ 1.234,50");
        QTEST(linea.value("precio_por_unidad").toString(), "porUnidad");
        QVERIFY2(linea.value("aviso").toString().contains("Verificador_ColumnaContenido"),
                 qPrintable(linea.value("aviso").toString()));
        QVERIFY2(error.contains("Verificador_ColumnaContenido") &&
                     error.contains(nombrado.toUtf8()),
                 error.constData());
    }
};

PRUEBA_SIN_VENTANAS(TstConsultaComprador)
#include "tst_consulta_comprador.moc"
