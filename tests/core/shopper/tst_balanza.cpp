#include "core/common/Comun.h"
#include "core/db/Recordset.h"
#include "core/lookup/AjustesPrecio.h"
#include "core/lookup/ErpArticulos.h"
#include "core/lookup/PresentacionArticulo.h"
#include "core/shopper/AjustesBalanza.h"
#include "core/shopper/Complementos.h"
#include "core/shopper/EtiquetaBalanza.h"
#include "core/shopper/ImportesBalanza.h"
#include "core/shopper/ResolucionBalanza.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QDir>
#include <QHash>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using Claves = QHash<QString, QString>;
using Valor = AjustesBalanza::Valor;

namespace {

// Scale labels of the tables: prefix, PLU (positions 3 to 6), value (7 to 12), check digit.
const QString kPrecio = QStringLiteral("2045213372559");         // PLU 4521, $ 3.372,55
const QString kCerosBarra = QStringLiteral("2100770123454");     // PLU 0077, $ 123,45
const QString kAlternativa = QStringLiteral("2200880009904");    // PLU 0088, $ 9,90
const QString kPluInexistente = QStringLiteral("2099990010005"); // PLU 9999
const QString kPrefijo25 = QStringLiteral("2545213372554");      // prefix 25, PLU 4521
const QString kGuardada = QStringLiteral("2045210001001");       // PLU 4521, stored as a barcode
const QString kPeso = QStringLiteral("2345210007462");           // PLU 4521, 0,746 kg
const QString kCero = QStringLiteral("2045210000004");           // PLU 4521, $ 0,00
const QString kPesoCero = QStringLiteral("2345210000005");       // PLU 4521, 0,000 kg
const QString kPieza = QStringLiteral("2000660100001");          // PLU 0066 (a piece), $ 100,00
const QString kPiezaPeso = QStringLiteral("2300660002504");      // PLU 0066, 0,250 kg
const QString kMinusculas = QStringLiteral("2000680123455");     // PLU 0068 (unit "Kg "), $ 123,45

// The settings the resolution rows start from: labels on, PLU at 3-6, value at 7-12.
Claves base(const Claves& cambios) {
    Claves claves{{AjustesBalanza::kClaveActiva, "SI"},
                  {AjustesBalanza::kClavePlu, "3,4"},
                  {AjustesBalanza::kClaveValorPos, "7,6,2"}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        claves.insert(it.key(), it.value());
    return claves;
}

AjustesBalanza leer(const Claves& claves) {
    // A key without a row reads as one blank, as Cfg returns it.
    return AjustesBalanza::Leer(
        [&](const QString& clave) { return claves.value(clave, QStringLiteral(" ")); });
}

// A row of a table run on every platform.
template <typename... Valores> void filaDatos(const char* nombre, const Valores&... valores) {
    ErpsDePrueba::fila(QString::fromUtf8(nombre), valores...);
}

QString otroDigito(const QString& codigo) {
    const int digito = codigo.back().unicode() - '0';
    return codigo.chopped(1) + QString::number((digito + 1) % 10);
}

} // namespace

class TstBalanza : public QObject {
    Q_OBJECT

    ErpsDePrueba mErps;

    // Weighed articles of the tests, added to the lookup's ERP: by identifier ("4521", "77"),
    // by main and alternative barcode, and one whose barcode is itself a label number.
    static void agregarPesables(ErpArticulos& erp) {
        struct Pesable {
            const char* id;
            const char* descripcion;
            QVariant barra, alternativa2;
            double venta;
            double oferta;
            const char* unidad;
        };
        const QVariant nulo;
        const QList<Pesable> pesables{
            {"4521", "Queso cremoso", nulo, nulo, 4520.99, 0, "KG"},
            {"77", "Salame tandilero", nulo, nulo, 15990, 0, "KG"},
            {"990201", "Jamón crudo", "00077", nulo, 8990, 7990, "KG"},
            {"990202", "Asado de tira", nulo, "00088", 9990, 0, "KG"},
            {"990203", "Pan francés", kGuardada, nulo, 2490, 0, "KG"},
            // Sold by the piece: a label never stands for it.
            {"66", "Salame en pieza 250 g", nulo, nulo, 4509.90, 0, "UNI"},
            {"68", "Queso de campo", nulo, nulo, 7990, 0, "Kg "},
        };
        QSqlDatabase base = erp.erp();
        for (const Pesable& p : pesables) {
            QSqlQuery articulo(base);
            QVERIFY(articulo.prepare(QStringLiteral(
                "INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra, "
                "CodigoBarra2, IdUnidad, Precio1, Precio4) VALUES (?, ?, 'x kg', ?, ?, ?, ?, ?)")));
            for (const QVariant& valor :
                 {QVariant(p.id), QVariant(p.descripcion), p.barra, p.alternativa2,
                  QVariant(p.unidad), QVariant(p.venta), QVariant(p.oferta)})
                articulo.addBindValue(valor);
            QVERIFY2(articulo.exec(), qPrintable(articulo.lastError().text()));
            QSqlQuery precio(base);
            QVERIFY(precio.prepare(QStringLiteral("INSERT INTO v_ma_precios (idlista, "
                                                  "idarticulo, Precio1, Precio4) VALUES (?, ?, "
                                                  "?, ?)")));
            for (const QVariant& valor : {QVariant(CargaDemo::kListaPrecios), QVariant(p.id),
                                          QVariant(p.venta), QVariant(p.oferta)})
                precio.addBindValue(valor);
            QVERIFY2(precio.exec(), qPrintable(precio.lastError().text()));
        }
    }

    static AjustesPrecio ajustesPrecio() {
        AjustesPrecio ajustes;
        ajustes.mListaPrecios = CargaDemo::kListaPrecios;
        ajustes.mClasePrecio = CargaDemo::kClasePrecio;
        ajustes.mColumnaOferta = QStringLiteral("Precio4");
        return ajustes;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The demo's own settings: its scales' labels are read.
        mErps.crear(true);
        for (ErpArticulos* erp : mErps.disponibles())
            agregarPesables(*erp);
    }
    void cleanupTestCase() { mErps.borrar(); }

    void ajustes_data() {
        QTest::addColumn<Claves>("claves");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<QList<int>>("prefijos");
        // PLU start, length; value start, length, decimals.
        QTest::addColumn<QList<int>>("campos");
        QTest::addColumn<bool>("porBarra");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("peso");
        QTest::addColumn<QStringList>("unidades");

        const QList<int> todos{20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
        const QList<int> omision{3, 5, 8, 5, 2};
        const QStringList kg{"KG"};
        QTest::newRow("sin filas")
            << Claves{} << false << todos << omision << false << "{PLU}" << false << kg;
        QTest::newRow("completo") << Claves{{"Verificador_Balanza", " si "},
                                            {"Verificador_BalanzaPrefijos", " 20, 21 ,25-27 "},
                                            {"Verificador_BalanzaPLU", " 3 , 4 "},
                                            {"Verificador_BalanzaBusqueda", "barra"},
                                            {"Verificador_BalanzaPatron", " P-{plu:5} "},
                                            {"Verificador_BalanzaValor", "peso"},
                                            {"Verificador_BalanzaValorPos", "7,6,3"},
                                            {"Verificador_BalanzaUnidades", " kg, Kgs ,,KG "}}
                                  << true << QList<int>{20, 21, 25, 26, 27}
                                  << QList<int>{3, 4, 7, 6, 3} << true << "P-{plu:5}" << true
                                  << QStringList{"KG", "KGS"};
        QTest::newRow("fuera de 20 a 29")
            << Claves{{"Verificador_BalanzaPrefijos", "18-22,29,30,2"}} << false
            << QList<int>{20, 21, 22, 29} << omision << false << "{PLU}" << false << kg;
        QTest::newRow("ninguno dentro")
            << Claves{{"Verificador_BalanzaPrefijos", "30-39"}} << false << QList<int>{} << omision
            << false << "{PLU}" << false << kg;
        QTest::newRow("mal escritos")
            << Claves{{"Verificador_Balanza", "S"},
                      {"Verificador_BalanzaPrefijos", "20,veinte"},
                      {"Verificador_BalanzaPLU", "3"},
                      {"Verificador_BalanzaBusqueda", "EAN"},
                      {"Verificador_BalanzaPatron", "{PLU:5"},
                      {"Verificador_BalanzaValor", "KILOS"},
                      {"Verificador_BalanzaValorPos", "8,6,2"},
                      {"Verificador_BalanzaUnidades", " , ,"}}
            << false << todos << omision << false << "{PLU}" << false << kg;
        QTest::newRow("rango al reves") << Claves{{"Verificador_BalanzaPrefijos", "29-20"}} << false
                                        << todos << omision << false << "{PLU}" << false << kg;
        QTest::newRow("campos fuera")
            << Claves{{"Verificador_BalanzaPLU", "0,5"}, {"Verificador_BalanzaValorPos", "8,5,5"}}
            << false << todos << omision << false << "{PLU}" << false << kg;
        QTest::newRow("patron sin PLU") << Claves{{"Verificador_BalanzaPatron", "ABC"}} << false
                                        << todos << omision << false << "{PLU}" << false << kg;
        QTest::newRow("patron ancho cero")
            << Claves{{"Verificador_BalanzaPatron", "{PLU:0}"}} << false << todos << omision
            << false << "{PLU}" << false << kg;
    }
    void ajustes() {
        QFETCH(Claves, claves);
        const AjustesBalanza ajustes = leer(claves);
        QTEST(ajustes.mActiva, "activa");
        QTEST(ajustes.mPrefijos, "prefijos");
        const QList<int> campos{ajustes.mPlu.inicio, ajustes.mPlu.largo, ajustes.mCampoValor.inicio,
                                ajustes.mCampoValor.largo, ajustes.mDecimalesValor};
        QTEST(campos, "campos");
        QTEST(ajustes.mBusqueda == AjustesBalanza::Busqueda::Barra, "porBarra");
        QTEST(ajustes.mPatron, "patron");
        QTEST(ajustes.mValor == Valor::Peso, "peso");
        QTEST(ajustes.mUnidadesPeso, "unidades");
    }

    // A unit is compared trimmed and in any letter case, whole.
    void porPeso_data() {
        QTest::addColumn<QString>("unidades");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("porPeso");
        QTest::newRow("kg") << ""
                            << "KG" << true;
        QTest::newRow("minusculas y blancos") << ""
                                              << " kg " << true;
        QTest::newRow("pieza") << ""
                               << "UNI" << false;
        QTest::newRow("vacia") << ""
                               << "" << false;
        QTest::newRow("parte del nombre") << ""
                                          << "K" << false;
        QTest::newRow("lista") << "KG,KGS"
                               << "kgs" << true;
        QTest::newRow("fuera de la lista") << "KGS"
                                           << "KG" << false;
    }
    void porPeso() {
        QFETCH(QString, unidades);
        QFETCH(QString, unidad);
        const AjustesBalanza ajustes = leer({{AjustesBalanza::kClaveUnidades, unidades}});
        QTEST(ajustes.PorPeso(unidad), "porPeso");
    }

    void digitoControl_data() {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<int>("digito");
        QTest::newRow("EAN-13") << "400638133393" << 1;
        QTest::newRow("etiqueta") << "204521337255" << 9;
        QTest::newRow("suma multiplo de diez") << "779000100001" << 9;
        QTest::newRow("UPC-A") << "03600029145" << 2;
        QTest::newRow("letra") << "20452133725A" << -1;
        QTest::newRow("vacio") << "" << -1;
    }
    void digitoControl() {
        QFETCH(QString, digitos);
        QTEST(EtiquetaBalanza::DigitoControl(digitos), "digito");
    }

    void patron_data() {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("plu");
        QTest::addColumn<QString>("buscado");
        QTest::newRow("sin ceros") << "{PLU}"
                                   << "00452"
                                   << "452";
        QTest::newRow("todo ceros") << "{PLU}"
                                    << "0000"
                                    << "0";
        QTest::newRow("a cinco") << "{PLU:5}"
                                 << "0077"
                                 << "00077";
        QTest::newRow("nunca corta") << "{PLU:3}"
                                     << "04521"
                                     << "4521";
        QTest::newRow("literales") << "B-{plu:6}/{PLU}"
                                   << "0077"
                                   << "B-000077/77";
    }
    void patron() {
        QFETCH(QString, patron);
        QFETCH(QString, plu);
        QTEST(EtiquetaBalanza::AplicarPatron(patron, plu), "buscado");
    }

    void decodificar_data() {
        QTest::addColumn<Claves>("claves");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("etiqueta");
        QTest::addColumn<QString>("plu");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<int>("decimales");

        const Claves ajustes = base({});
        QTest::newRow("precio") << ajustes << kPrecio << true << "4521"
                                << "4521" << qint64(337255) << 2;
        QTest::newRow("con blancos") << ajustes << "  " + kPrecio + " " << true << "4521"
                                     << "4521" << qint64(337255) << 2;
        QTest::newRow("ceros a la izquierda") << ajustes << kCerosBarra << true << "0077"
                                              << "77" << qint64(12345) << 2;
        QTest::newRow("peso") << base({{"Verificador_BalanzaValor", "PESO"},
                                       {"Verificador_BalanzaValorPos", "7,6,3"}})
                              << kPeso << true << "4521"
                              << "4521" << qint64(746) << 3;
        QTest::newRow("posiciones por omision") << Claves{} << kPrecio << true << "45213"
                                                << "45213" << qint64(37255) << 2;
        QTest::newRow("digito de control errado") << ajustes << otroDigito(kPrecio) << false << ""
                                                  << "" << qint64(0) << 0;
        QTest::newRow("prefijo fuera de la lista")
            << base({{"Verificador_BalanzaPrefijos", "20-24"}}) << kPrefijo25 << false << ""
            << "" << qint64(0) << 0;
        QTest::newRow("EAN de articulo") << ajustes << "4006381333931" << false << ""
                                         << "" << qint64(0) << 0;
        QTest::newRow("doce digitos") << ajustes << kPrecio.chopped(1) << false << ""
                                      << "" << qint64(0) << 0;
        QTest::newRow("catorce digitos") << ajustes << kPrecio + "0" << false << ""
                                         << "" << qint64(0) << 0;
        QTest::newRow("con signo") << ajustes << "-" + kPrecio << false << ""
                                   << "" << qint64(0) << 0;
        QTest::newRow("digitos arabigos")
            << ajustes << QString::fromUtf8("٢٠٤٥٢١٣٣٧٢٥٥٩") << false << ""
            << "" << qint64(0) << 0;
    }
    void decodificar() {
        QFETCH(Claves, claves);
        QFETCH(QString, codigo);
        QFETCH(bool, etiqueta);
        const std::optional<EtiquetaBalanza> leida =
            EtiquetaBalanza::Decodificar(leer(claves), codigo);
        QCOMPARE(leida.has_value(), etiqueta);
        if (!leida)
            return;
        QCOMPARE(leida->codigo, codigo.trimmed());
        QCOMPARE(leida->prefijo, codigo.trimmed().left(2).toInt());
        QTEST(leida->plu, "plu");
        QTEST(leida->buscado, "buscado");
        QTEST(leida->unidades, "unidades");
        QTEST(leida->decimales, "decimales");
    }

    void importes_data() {
        QTest::addColumn<bool>("peso");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("porKilo");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("textoPeso");
        QTest::addColumn<QString>("precioPorKilo");
        QTest::addColumn<QString>("json");

        QTest::newRow("precio") << false << qint64(337255) << 2 << 4520.99 << "$ 3.372,55"
                                << ""
                                << "$ 4.520,99 el kg"
                                << R"({"importe_etiqueta":"$ 3.372,55","peso":null,)"
                                   R"("precio_por_unidad":"$ 4.520,99 el kg"})";
        QTest::newRow("precio sin decimales")
            << false << qint64(3372) << 0 << 4520.99 << "$ 3.372,00"
            << ""
            << "$ 4.520,99 el kg"
            << "";
        QTest::newRow("peso") << true << qint64(746) << 3 << 4520.99 << "$ 3.372,66"
                              << "0,746 kg"
                              << "$ 4.520,99 el kg"
                              << R"({"importe_etiqueta":"$ 3.372,66","peso":0.746,)"
                                 R"("precio_por_unidad":"$ 4.520,99 el kg"})";
        QTest::newRow("mitad a par abajo") << true << qint64(500) << 3 << 10.25 << "$ 5,12"
                                           << "0,500 kg"
                                           << "$ 10,25 el kg"
                                           << "";
        QTest::newRow("mitad a par arriba") << true << qint64(500) << 3 << 10.35 << "$ 5,18"
                                            << "0,500 kg"
                                            << "$ 10,35 el kg"
                                            << "";
        // 1,01495 is below the half cent: the exact product rounds down.
        QTest::newRow("producto exacto") << true << qint64(500) << 3 << 2.0299 << "$ 1,01"
                                         << "0,500 kg"
                                         << "$ 2,03 el kg"
                                         << "";
        QTest::newRow("miles de kilos")
            << true << qint64(1234567) << 3 << 1000.0 << "$ 1.234.567,00"
            << "1.234,567 kg"
            << "$ 1.000,00 el kg"
            << "";
        QTest::newRow("dos decimales de peso")
            << true << qint64(75) << 2 << 15990.0 << "$ 11.992,50"
            << "0,75 kg"
            << "$ 15.990,00 el kg"
            << "";
        QTest::newRow("sin precio") << true << qint64(746) << 3 << 0.0 << "$ 0,00"
                                    << "0,746 kg"
                                    << "$ 0,00 el kg"
                                    << "";
    }
    void importes() {
        QFETCH(bool, peso);
        QFETCH(double, porKilo);
        QFETCH(QString, textoPeso);
        QFETCH(QString, json);
        EtiquetaBalanza etiqueta;
        etiqueta.tipo = peso ? Valor::Peso : Valor::Importe;
        QFETCH(qint64, unidades);
        QFETCH(int, decimales);
        etiqueta.unidades = unidades;
        etiqueta.decimales = decimales;
        const ImportesBalanza importes =
            ImportesBalanza::Calcular(etiqueta, porKilo, QStringLiteral("$ "));
        QTEST(importes.total, "total");
        QCOMPARE(importes.peso, textoPeso);
        QCOMPARE(importes.pesoKg.has_value(), peso);
        if (peso)
            QCOMPARE(*importes.pesoKg, double(unidades) / std::pow(10.0, decimales));
        QTEST(importes.precioPorKilo, "precioPorKilo");
        if (!json.isEmpty())
            QCOMPARE(QJsonDocument(importes.json()).toJson(QJsonDocument::Compact), json.toUtf8());
    }

    void resolver_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<Claves>("claves");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("encontrado");
        // The identifier when found, the normalised code otherwise.
        QTest::addColumn<QString>("salida");
        QTest::addColumn<bool>("porEtiqueta");
        QTest::addColumn<int>("sentencias");
        // The found article's unit; the start of the refusal's trace.
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("rechazo");

        // An unknown code of 13 characters costs the ordinary lookup 10 statements.
        const Claves porId = base({});
        const Claves porBarra = base(
            {{"Verificador_BalanzaBusqueda", "BARRA"}, {"Verificador_BalanzaPatron", "{PLU:5}"}});
        const Claves peso =
            base({{"Verificador_BalanzaValor", "PESO"}, {"Verificador_BalanzaValorPos", "7,6,3"}});
        const QString kg = QStringLiteral("KG");
        const QString ninguno;
        filaDatos("precio por identificador", porId, kPrecio, true, QStringLiteral("4521"), true,
                  11, kg, ninguno);
        filaDatos("peso por identificador", peso, kPeso, true, QStringLiteral("4521"), true, 11, kg,
                  ninguno);
        filaDatos("ceros a la izquierda por identificador", porId, kCerosBarra, true,
                  QStringLiteral("77"), true, 11, kg, ninguno);
        filaDatos("ceros a la izquierda por barra", porBarra, kCerosBarra, true,
                  QStringLiteral("990201"), true, 11, kg, ninguno);
        filaDatos("barra alternativa", porBarra, kAlternativa, true, QStringLiteral("990202"), true,
                  13, kg, ninguno);
        filaDatos("unidad en minusculas", porId, kMinusculas, true, QStringLiteral("68"), true, 11,
                  QStringLiteral("Kg"), ninguno);
        filaDatos("PLU inexistente por identificador", porId, kPluInexistente, false,
                  kPluInexistente, false, 11, ninguno, ninguno);
        filaDatos("PLU inexistente por barra", porBarra, kPluInexistente, false, kPluInexistente,
                  false, 15, ninguno, ninguno);
        // A scale prints labels for goods sold by weight only, and never for nothing.
        filaDatos(
            "etiqueta de precio de una pieza", porId, kPieza, false, kPieza, false, 11, ninguno,
            QStringLiteral("Etiqueta de balanza descartada: 2000660100001, el articulo 66 no se "
                           "vende por peso (unidad UNI)"));
        filaDatos(
            "etiqueta de peso de una pieza", peso, kPiezaPeso, false, kPiezaPeso, false, 11,
            ninguno,
            QStringLiteral("Etiqueta de balanza descartada: 2300660002504, el articulo 66 no se "
                           "vende por peso (unidad UNI)"));
        filaDatos("pieza entre las unidades de peso",
                  base({{AjustesBalanza::kClaveUnidades, "KG,UNI"}}), kPieza, true,
                  QStringLiteral("66"), true, 11, QStringLiteral("UNI"), ninguno);
        filaDatos(
            "kilo fuera de las unidades de peso", base({{AjustesBalanza::kClaveUnidades, "KGS"}}),
            kPrecio, false, kPrecio, false, 11, ninguno,
            QStringLiteral("Etiqueta de balanza descartada: 2045213372559, el articulo 4521 no se "
                           "vende por peso (unidad KG)"));
        filaDatos("importe cero", porId, kCero, false, kCero, false, 10, ninguno,
                  QStringLiteral("Etiqueta de balanza descartada: 2045210000004, importe cero"));
        filaDatos("peso cero", peso, kPesoCero, false, kPesoCero, false, 10, ninguno,
                  QStringLiteral("Etiqueta de balanza descartada: 2345210000005, peso cero"));
        filaDatos("digito de control errado", porId, otroDigito(kPrecio), false,
                  otroDigito(kPrecio), false, 10, ninguno, ninguno);
        filaDatos("prefijo fuera de la lista", base({{"Verificador_BalanzaPrefijos", "20-24"}}),
                  kPrefijo25, false, kPrefijo25, false, 10, ninguno, ninguno);
        filaDatos("prefijo en la lista", base({{"Verificador_BalanzaPrefijos", "20,25"}}),
                  kPrefijo25, true, QStringLiteral("4521"), true, 11, kg, ninguno);
        filaDatos("apagada", base({{"Verificador_Balanza", "NO"}}), kPrecio, false, kPrecio, false,
                  10, ninguno, ninguno);
        filaDatos("apagada no lee la unidad", base({{"Verificador_Balanza", "NO"}}),
                  ErpArticulos::kEan, true, QStringLiteral("990001"), false, 2, ninguno, ninguno);
        filaDatos("la busqueda comun primero", porId, kGuardada, true, QStringLiteral("990203"),
                  false, 2, kg, ninguno);
        filaDatos("articulo comun", porId, ErpArticulos::kEan, true, QStringLiteral("990001"),
                  false, 2, QStringLiteral("UN"), ninguno);
        filaDatos("cantidad delante", porId, "2*" + kPrecio, true, QStringLiteral("4521"), true, 11,
                  kg, ninguno);
        filaDatos("vacio", porId, QString(), false, QString(), false, 0, ninguno, ninguno);
    }
    void resolver() {
        QFETCH(Claves, claves);
        QFETCH(QString, codigo);
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        DB_Dll& sesion = erp->sesion();
        Recordset recordset;
        const qint64 antes = sesion.SentenciasEnviadas();
        const ResolucionBalanza resolucion =
            ResolucionBalanza::Resolver(sesion, leer(claves), codigo, recordset);
        QTEST(int(sesion.SentenciasEnviadas() - antes), "sentencias");
        QTEST(int(resolucion.sentencias), "sentencias");
        QTEST(resolucion.encontrado, "encontrado");
        QTEST(resolucion.codigo, "salida");
        QTEST(resolucion.porEtiqueta(), "porEtiqueta");
        QTEST(resolucion.unidad, "unidad");
        QTEST(resolucion.rechazo, "rechazo");
        if (recordset.State() == Recordset::adStateOpen)
            QCOMPARE(recordset.Eof(), !resolucion.encontrado);
        if (resolucion.encontrado)
            QCOMPARE(ValorTexto(recordset.Campo(QStringLiteral("IdArticulo"))), resolucion.codigo);
        if (resolucion.porEtiqueta())
            QCOMPARE(resolucion.etiqueta->codigo, codigo.mid(codigo.indexOf('*') + 1));
        QVERIFY2(operador.mensajes().isEmpty(), "no dialog");
        sesion.CierraRecordset(recordset);
    }

    // A row shown without a scan reads its article's unit by one statement.
    void unidad_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("idArticulo");
        QTest::addColumn<QString>("unidad");
        ErpsDePrueba::fila(QStringLiteral("por kilo"), QStringLiteral("4521"),
                           QStringLiteral("KG"));
        ErpsDePrueba::fila(QStringLiteral("pieza con blancos"), QStringLiteral(" 66 "),
                           QStringLiteral("UNI"));
        ErpsDePrueba::fila(QStringLiteral("inexistente"), QStringLiteral("4522"), QString());
    }
    void unidad() {
        QFETCH(QString, idArticulo);
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        const qint64 antes = erp->sesion().SentenciasEnviadas();
        QTEST(ResolucionBalanza::Unidad(erp->sesion(), idArticulo), "unidad");
        QCOMPARE(erp->sesion().SentenciasEnviadas() - antes, qint64(1));
    }

    // The whole reading on the ERP: the article found by its label, its display's amount as
    // the price per kilo (the offer's when it is shown), the total of a weight label.
    void importesDelArticulo_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<Claves>("claves");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("textoPeso");
        QTest::addColumn<QString>("precioPorKilo");

        ErpsDePrueba::fila(QStringLiteral("etiqueta de precio"), base({}), kPrecio,
                           QStringLiteral("$ 4.520,99"), QStringLiteral("$ 3.372,55"), QString(),
                           QStringLiteral("$ 4.520,99 el kg"));
        ErpsDePrueba::fila(
            QStringLiteral("etiqueta de peso"),
            base({{"Verificador_BalanzaValor", "PESO"}, {"Verificador_BalanzaValorPos", "7,6,3"}}),
            kPeso, QStringLiteral("$ 4.520,99"), QStringLiteral("$ 3.372,66"),
            QStringLiteral("0,746 kg"), QStringLiteral("$ 4.520,99 el kg"));
        // PLU 0077 by barcode: 12,345 kg at the offer's 7.990,00 the kilo.
        ErpsDePrueba::fila(QStringLiteral("peso con oferta"),
                           base({{"Verificador_BalanzaBusqueda", "BARRA"},
                                 {"Verificador_BalanzaPatron", "{PLU:5}"},
                                 {"Verificador_BalanzaValor", "PESO"},
                                 {"Verificador_BalanzaValorPos", "7,6,3"}}),
                           kCerosBarra, QStringLiteral("$ 7.990,00"), QStringLiteral("$ 98.636,55"),
                           QStringLiteral("12,345 kg"), QStringLiteral("$ 7.990,00 el kg"));
    }
    void importesDelArticulo() {
        QFETCH(Claves, claves);
        QFETCH(QString, codigo);
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        Recordset recordset;
        const ResolucionBalanza resolucion =
            ResolucionBalanza::Resolver(erp->sesion(), leer(claves), codigo, recordset);
        erp->sesion().CierraRecordset(recordset);
        QVERIFY(resolucion.porEtiqueta());
        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(erp->sesion(), ajustesPrecio(), resolucion.codigo);
        QVERIFY(presentacion.encontrado());
        const FilaPresentacion& fila = presentacion.filas.first();
        QTEST(fila.precio, "precio");
        const ImportesBalanza importes =
            ImportesBalanza::Calcular(*resolucion.etiqueta, fila.importe, ajustesPrecio().mSimbolo);
        QTEST(importes.total, "total");
        QTEST(importes.peso, "textoPeso");
        QTEST(importes.precioPorKilo, "precioPorKilo");
    }

    // The demo's own settings read from its ERP, with `cambios` over them.
    static AjustesBalanza ajustesDemo(const ErpArticulos& erp, const Claves& cambios = {}) {
        return AjustesBalanza::Leer([&](const QString& clave) {
            if (cambios.contains(clave))
                return cambios.value(clave);
            const QStringList valor =
                erp.columna(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'")
                                .arg(clave.toUpper()));
            return valor.isEmpty() ? QStringLiteral(" ") : valor.first();
        });
    }

    // Every article of the demo sold by the kilo is reached by a price label with its number
    // as the scale code.
    void pesablesDeLaDemo_data() {
        ErpsDePrueba::columnaPlataforma();
        ErpsDePrueba::fila(QStringLiteral("demo"));
    }
    void pesablesDeLaDemo() {
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        const AjustesBalanza ajustes = ajustesDemo(*erp);
        QVERIFY(ajustes.mActiva);
        const QStringList pesables = erp->columna(QStringLiteral(
            "SELECT IdArticulo FROM V_MA_ARTICULOS WHERE IdUnidad = 'KG' AND IdArticulo LIKE "
            "'1%' ORDER BY IdArticulo"));
        // The demo of the lookup's ERP has 60 articles: 13, 25, 38 and 50 are weighed.
        QCOMPARE(pesables, (QStringList{"10013", "10025", "10038", "10050"}));
        for (const QString& id : pesables) {
            const QString datos = QStringLiteral("20") + id.right(4) + QStringLiteral("123456");
            const QString codigo = datos + QString::number(EtiquetaBalanza::DigitoControl(datos));
            Recordset recordset;
            const ResolucionBalanza resolucion =
                ResolucionBalanza::Resolver(erp->sesion(), ajustes, codigo, recordset);
            erp->sesion().CierraRecordset(recordset);
            QVERIFY2(resolucion.porEtiqueta(), qPrintable(codigo));
            QCOMPARE(resolucion.codigo, id);
            QCOMPARE(resolucion.etiqueta->valor(), 1234.56);
        }
    }

    // The labels docs/balanza.md gives to try on the demo, and what they show.
    void etiquetasDocumentadas_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<Claves>("cambios");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("idArticulo");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("textoPeso");
        QTest::addColumn<QString>("precioPorKilo");
        const Claves peso{{AjustesBalanza::kClaveValor, "PESO"},
                          {AjustesBalanza::kClaveValorPos, "7,6,3"}};
        filaDatos("precio de jamon", Claves{}, QStringLiteral("2000383368672"),
                  QStringLiteral("10038"), QStringLiteral("$ 3.368,67"), QString(),
                  QStringLiteral("$ 11.819,90 el kg"));
        filaDatos("precio de manzana", Claves{}, QStringLiteral("2200251971489"),
                  QStringLiteral("10025"), QStringLiteral("$ 1.971,48"), QString(),
                  QStringLiteral("$ 1.589,90 el kg"));
        filaDatos("digito errado", Claves{}, QStringLiteral("2000383368673"), QString(), QString(),
                  QString(), QString());
        filaDatos("PLU sin articulo", Claves{}, QStringLiteral("2009991000004"), QString(),
                  QString(), QString(), QString());
        // PLU 0001 is article 10001, a salami sold by the piece; PLU 0038 a ham at $ 0,00.
        filaDatos("precio de una pieza", Claves{}, QStringLiteral("2000011000004"), QString(),
                  QString(), QString(), QString());
        filaDatos("peso de una pieza", peso, QStringLiteral("2300010002505"), QString(), QString(),
                  QString(), QString());
        filaDatos("importe cero", Claves{}, QStringLiteral("2000380000001"), QString(), QString(),
                  QString(), QString());
        filaDatos("peso de jamon", peso, QStringLiteral("2300380002853"), QStringLiteral("10038"),
                  QStringLiteral("$ 3.368,67"), QStringLiteral("0,285 kg"),
                  QStringLiteral("$ 11.819,90 el kg"));
        filaDatos("peso de manzana", peso, QStringLiteral("2300250012401"), QStringLiteral("10025"),
                  QStringLiteral("$ 1.971,48"), QStringLiteral("1,240 kg"),
                  QStringLiteral("$ 1.589,90 el kg"));
    }
    void etiquetasDocumentadas() {
        QFETCH(Claves, cambios);
        QFETCH(QString, codigo);
        QFETCH(QString, idArticulo);
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        Recordset recordset;
        const ResolucionBalanza resolucion = ResolucionBalanza::Resolver(
            erp->sesion(), ajustesDemo(*erp, cambios), codigo, recordset);
        erp->sesion().CierraRecordset(recordset);
        QCOMPARE(resolucion.encontrado, !idArticulo.isEmpty());
        QCOMPARE(resolucion.porEtiqueta(), !idArticulo.isEmpty());
        if (!resolucion.porEtiqueta())
            return;
        QCOMPARE(resolucion.codigo, idArticulo);
        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(erp->sesion(), ajustesPrecio(), resolucion.codigo);
        QVERIFY(presentacion.encontrado());
        const ImportesBalanza importes = ImportesBalanza::Calcular(
            *resolucion.etiqueta, presentacion.filas.first().importe, QStringLiteral("$ "));
        QTEST(importes.total, "total");
        QTEST(importes.peso, "textoPeso");
        QTEST(importes.precioPorKilo, "precioPorKilo");
    }

    // The shopper's details of a scanned code with labels on: a label shows its total in the
    // price's place; an article sold by weight its price per kilo, with no content to divide it
    // by; a piece keeps its own price and its price per unit.
    void detalleDelEscaneo_data() {
        ErpsDePrueba::columnaPlataforma();
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("precioPorUnidad");
        QTest::addColumn<QStringList>("lineas");
        filaDatos("etiqueta", kPrecio, QStringLiteral("$ 3.372,55"),
                  QStringLiteral("$ 4.520,99 el kg"), QStringList{"$ 4.520,99 el kg"});
        filaDatos("por kilo", QStringLiteral("4521"), QStringLiteral("$ 4.520,99 el kg"), QString(),
                  QStringList{});
        filaDatos("por kilo en minusculas", QStringLiteral("68"),
                  QStringLiteral("$ 7.990,00 el kg"), QString(), QStringList{});
        filaDatos("pieza", ErpArticulos::kEan, QString(), QStringLiteral("$ 1.234,50 el kg"),
                  QStringList{"$ 1.234,50 el kg"});
    }
    void detalleDelEscaneo() {
        QFETCH(QString, codigo);
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        DB_Dll& sesion = erp->sesion();
        Complementos complementos =
            Complementos::Leer(lectorDe(base({{"Verificador_PrecioUnidad", "SI"}})));
        const FilaPresentacion fila = escanear(complementos, sesion, codigo);
        QVERIFY2(!fila.idArticulo.isEmpty(), qPrintable(codigo));
        const qint64 antes = sesion.SentenciasEnviadas();
        const DetalleComprador detalle = complementos.Detalle(sesion, fila, "$ ", true);
        QTEST(detalle.precio, "precio");
        QTEST(detalle.precioPorUnidad, "precioPorUnidad");
        QTEST(detalle.Lineas(), "lineas");
        // The scan's unit came with its resolution.
        if (!detalle.precio.isEmpty())
            QCOMPARE(sesion.SentenciasEnviadas() - antes, qint64(0));
    }

    // A row the scan did not resolve (the offer rotation's) reads its article's unit once;
    // with labels off nothing is read and the row's price stands.
    void detalleSinEscaneo_data() {
        ErpsDePrueba::columnaPlataforma();
        ErpsDePrueba::fila(QStringLiteral("rotacion"));
    }
    void detalleSinEscaneo() {
        ERP_DE_LA_FILA(erp, mErps);
        OperadorGuionado operador;
        DB_Dll& sesion = erp->sesion();
        const PresentacionArticulo kilo =
            PresentacionArticulo::Consultar(sesion, ajustesPrecio(), QStringLiteral("4521"));
        const PresentacionArticulo pieza =
            PresentacionArticulo::Consultar(sesion, ajustesPrecio(), QStringLiteral("66"));
        QVERIFY(kilo.encontrado() && pieza.encontrado());
        Complementos complementos = Complementos::Leer(lectorDe(base({})));
        QList<qint64> sentencias;
        QStringList precios;
        for (const FilaPresentacion* fila : {&kilo.filas.first(), &pieza.filas.first(),
                                             &kilo.filas.first(), &pieza.filas.first()}) {
            const qint64 antes = sesion.SentenciasEnviadas();
            precios << complementos.Detalle(sesion, *fila, "$ ", false).precio;
            sentencias << sesion.SentenciasEnviadas() - antes;
        }
        QCOMPARE(precios, QStringList({"$ 4.520,99 el kg", "", "$ 4.520,99 el kg", ""}));
        QCOMPARE(sentencias, QList<qint64>({1, 1, 0, 0}));

        Complementos apagados = Complementos::Leer(lectorDe(base({{"Verificador_Balanza", "NO"}})));
        const qint64 antes = sesion.SentenciasEnviadas();
        QCOMPARE(apagados.Detalle(sesion, kilo.filas.first(), "$ ", false).precio, QString());
        QCOMPARE(sesion.SentenciasEnviadas() - antes, qint64(0));
    }

    // A label refused is not found and goes to the kiosk's daily log, once per scan.
    void etiquetaDescartadaEnBitacora_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("linea");
        QTest::newRow("pieza") << kPieza
                               << "Etiqueta de balanza descartada: 2000660100001, el articulo 66 "
                                  "no se vende por peso (unidad UNI)";
        QTest::newRow("importe cero")
            << kCero << "Etiqueta de balanza descartada: 2045210000004, importe cero";
    }
    void etiquetaDescartadaEnBitacora() {
        QFETCH(QString, codigo);
        QFETCH(QString, linea);
        ErpArticulos* erp = mErps.disponibles().first();
        OperadorGuionado operador;
        QTemporaryDir carpeta;
        const QByteArray antes = qgetenv("VERIFICADOR_CARPETA");
        qputenv("VERIFICADOR_CARPETA", carpeta.path().toUtf8());
        Complementos complementos = Complementos::Leer(lectorDe(base({})));
        Recordset recordset;
        QString resuelto = codigo;
        const bool encontrado = complementos.Resolver(erp->sesion(), resuelto, recordset);
        erp->sesion().CierraRecordset(recordset);
        qputenv("VERIFICADOR_CARPETA", antes);
        QVERIFY(!encontrado);
        QCOMPARE(resuelto, codigo);
        const QStringList logs = QDir(carpeta.path()).entryList({"VERIFICADOR_*.LOG"});
        QCOMPARE(logs.size(), 1);
        QFile log(QDir(carpeta.path()).filePath(logs.first()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        QCOMPARE(texto.count(QStringLiteral("Etiqueta de balanza")), 1);
        QVERIFY2(texto.contains(linea), qPrintable(texto));
    }

private:
    static std::function<QString(const QString&)> lectorDe(const Claves& claves) {
        return [claves](const QString& clave) { return claves.value(clave, QStringLiteral(" ")); };
    }

    // `codigo` scanned through the details' resolution: its first row on display.
    static FilaPresentacion escanear(Complementos& complementos, DB_Dll& sesion,
                                     const QString& codigo) {
        Recordset recordset;
        QString resuelto = codigo;
        const bool encontrado = complementos.Resolver(sesion, resuelto, recordset);
        sesion.CierraRecordset(recordset);
        if (!encontrado)
            return {};
        const PresentacionArticulo presentacion =
            PresentacionArticulo::Consultar(sesion, ajustesPrecio(), resuelto);
        return presentacion.encontrado() ? presentacion.filas.first() : FilaPresentacion{};
    }
};

PRUEBA_SIN_VENTANAS(TstBalanza)
#include "tst_balanza.moc"
