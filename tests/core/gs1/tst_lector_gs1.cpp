#include "core/gs1/DatosGs1.h"
#include "core/gs1/LectorGs1.h"
#include "support/core/Prueba.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

const QString GS(LectorGs1::kGS);
// The day the tests read codes on: two-digit years fall between 1977 and 2076.
const QDate kHoy(2026, 6, 15);
const QString kGtin = QStringLiteral("09506000134352");

// What a code read as, in one line: the class, then each field the code carried.
QString resumen(const LectorGs1::Lectura& lectura) {
    switch (lectura.clase) {
    case LectorGs1::Clase::Comun:
        return QStringLiteral("comun ") + lectura.codigo;
    case LectorGs1::Clase::Invalido:
        return QStringLiteral("invalido");
    case LectorGs1::Clase::Gs1:
        break;
    }
    const DatosGs1& d = *lectura.datos;
    QStringList partes{QStringLiteral("gtin=") + d.gtin};
    if (!d.simbologia.isEmpty())
        partes << QStringLiteral("aim=") + d.simbologia;
    if (!d.lote.isEmpty())
        partes << QStringLiteral("lote=") + d.lote;
    if (!d.serie.isEmpty())
        partes << QStringLiteral("serie=") + d.serie;
    if (d.vencimiento)
        partes << QStringLiteral("vence=") + d.vencimiento->toString(Qt::ISODate);
    if (d.consumoPreferente)
        partes << QStringLiteral("consumir=") + d.consumoPreferente->toString(Qt::ISODate);
    if (d.produccion)
        partes << QStringLiteral("elaborado=") + d.produccion->toString(Qt::ISODate);
    if (d.kilos())
        partes << QStringLiteral("kg=") + QString::number(*d.kilos(), 'f', 4);
    if (d.importe)
        partes << QStringLiteral("importe=") + QString::number(d.importe->valor(), 'f', 3);
    if (!d.moneda.isEmpty())
        partes << QStringLiteral("moneda=") + d.moneda;
    if (lectura.sinMarca)
        partes << QStringLiteral("sin marca");
    return QStringLiteral("gs1 ") + partes.join(QLatin1Char(' '));
}

} // namespace

class TstLectorGs1 : public QObject {
    Q_OBJECT

private slots:
    // The AIM identifier goes before anything is compared with the code (the exit code is
    // recognised whatever symbology printed it); what only looks like one stays.
    void sinSimbologia_data() {
        QTest::addColumn<QString>("leido");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("QR") << "]Q1KWZTB"
                            << "KWZTB";
        QTest::newRow("Code 39") << "]A0KWZTB"
                                 << "KWZTB";
        QTest::newRow("sin identificador") << "KWZTB"
                                           << "KWZTB";
        QTest::newRow("corchete sin letra") << "]12KWZTB"
                                            << "]12KWZTB";
        QTest::newRow("solo el identificador") << "]Q1"
                                               << "";
    }
    void sinSimbologia() {
        QFETCH(QString, leido);
        QTEST(LectorGs1::SinSimbologia(leido), "codigo");
    }

    // The reason a code is refused is one whole log line: a NUL (a Digital Link's %00) or any
    // other control character in the value is written out, never left to cut the line.
    void motivoVisible() {
        const LectorGs1::Lectura lectura =
            LectorGs1::Leer("https://id.gs1.org/01/07791111000012/10/AB%00C%0AD", LectorGs1::kGS,
                            QDate(2026, 1, 1));
        QCOMPARE(lectura.clase, LectorGs1::Clase::Invalido);
        QCOMPARE(lectura.motivo, "IA 10 con valor no valido: AB\\x00C\\nD");
        QCOMPARE(LectorGs1::Visible(QString("01") + LectorGs1::kGS + "10"), "01<GS>10");
    }

    void leer_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("esperado");

        const QString g = QStringLiteral("gs1 gtin=") + kGtin;
        // Element strings, with and without AIM identifier.
        QTest::newRow("datamatrix con lote al final")
            << "]d201" + kGtin + "17271231" + "10ABC123" << GS
            << g + " aim=]d2 lote=ABC123 vence=2027-12-31";
        QTest::newRow("lote y GS antes de la fecha")
            << "]d201" + kGtin + "10ABC123" + GS + "17271231" << GS
            << g + " aim=]d2 lote=ABC123 vence=2027-12-31";
        QTest::newRow("FNC1 inicial y GS tras un campo fijo")
            << GS + "01" + kGtin + GS + "21XYZ-7" << GS << g + " serie=XYZ-7";
        QTest::newRow("QR GS1 con lote y serie")
            << "]Q301" + kGtin + "10L1" + GS + "21S1" + GS << GS << g + " aim=]Q3 lote=L1 serie=S1";
        QTest::newRow("separador configurado")
            << "]d201" + kGtin + "10ABC123~17271231" << QStringLiteral("~")
            << g + " aim=]d2 lote=ABC123 vence=2027-12-31";
        QTest::newRow("GS con separador configurado")
            << "]d201" + kGtin + "10ABC123" + GS + "17271231" << QStringLiteral("~")
            << g + " aim=]d2 lote=ABC123 vence=2027-12-31";
        QTest::newRow("sin marca, solo campos fijos")
            << "01" + kGtin + "17271231" << GS << g + " vence=2027-12-31 sin marca";
        QTest::newRow("sin marca que no es GS1")
            << QStringLiteral("0109506000134353") << GS << QStringLiteral("comun 0109506000134353");
        QTest::newRow("EAN-13 con AIM")
            << QStringLiteral("]E07790001000019") << GS << QStringLiteral("comun 7790001000019");
        QTest::newRow("EAN-13") << QStringLiteral("7790001000019") << GS
                                << QStringLiteral("comun 7790001000019");
        QTest::newRow("texto con blancos")
            << QStringLiteral(" 123 ") << GS << QStringLiteral("comun  123 ");
        // Dates: day 00, 29 February, the century of two-digit years.
        QTest::newRow("dia 00 de febrero bisiesto")
            << "]d201" + kGtin + "17280200" << GS << g + " aim=]d2 vence=2028-02-29";
        QTest::newRow("dia 00 de diciembre")
            << "]d201" + kGtin + "17271200" << GS << g + " aim=]d2 vence=2027-12-31";
        QTest::newRow("29 de febrero bisiesto")
            << "]d201" + kGtin + "17280229" << GS << g + " aim=]d2 vence=2028-02-29";
        QTest::newRow("29 de febrero no bisiesto")
            << "]d201" + kGtin + "17270229" << GS << QStringLiteral("invalido");
        QTest::newRow("31 de abril")
            << "]d201" + kGtin + "17270431" << GS << QStringLiteral("invalido");
        QTest::newRow("mes 13") << "]d201" + kGtin + "17271301" << GS << QStringLiteral("invalido");
        QTest::newRow("50 anos adelante")
            << "]d201" + kGtin + "17760101" << GS << g + " aim=]d2 vence=2076-01-01";
        QTest::newRow("51 anos adelante es el siglo pasado")
            << "]d201" + kGtin + "11770101" << GS << g + " aim=]d2 elaborado=1977-01-01";
        QTest::newRow("consumir preferentemente")
            << "]d201" + kGtin + "15270100" << GS << g + " aim=]d2 consumir=2027-01-31";
        // Check digits.
        QTest::newRow("GTIN con digito erroneo")
            << QStringLiteral("]d20109506000134353") + "10ABC" << GS << QStringLiteral("invalido");
        QTest::newRow("SSCC con digito erroneo")
            << "]C100123456789012345671" + GS + "01" + kGtin << GS << QStringLiteral("invalido");
        QTest::newRow("SSCC valido se salta")
            << QStringLiteral("]C100106141411234567897") + "01" + kGtin << GS << g + " aim=]C1";
        // A separator lost by the scanner: refused wherever the code tells.
        QTest::newRow("lote sin GS absorbe de mas de 20")
            << "]d201" + kGtin + "10ABCDEFGHIJ1234" + "17271231" << GS
            << QStringLiteral("invalido");
        QTest::newRow("importe sin GS absorbe el lote")
            << "]d201" + kGtin + "39221250" + "10ABC" << GS << QStringLiteral("invalido");
        // Where the code cannot tell, the lot takes the rest, as any reader's would.
        QTest::newRow("lote sin GS antes de la fecha") << "]d201" + kGtin + "10ABC123" + "17271231"
                                                       << GS << g + " aim=]d2 lote=ABC12317271231";
        QTest::newRow("campo fijo cortado")
            << "]d201" + kGtin + "1727123" << GS << QStringLiteral("invalido");
        QTest::newRow("dos separadores seguidos")
            << "]d201" + kGtin + "10A" + GS + GS + "21B" << GS << QStringLiteral("invalido");
        QTest::newRow("caracter fuera del conjunto 82")
            << "]d201" + kGtin + "10AB#C" << GS << QStringLiteral("invalido");
        QTest::newRow("IA desconocido")
            << "]d201" + kGtin + "2391X" << GS << QStringLiteral("invalido");
        QTest::newRow("IA repetido con otro valor")
            << "]d201" + kGtin + "10A" + GS + "10B" << GS << QStringLiteral("invalido");
        QTest::newRow("sin GTIN") << "]d210ABC" + GS + "17271231" << GS
                                  << QStringLiteral("invalido");
        QTest::newRow("otros IA se saltan")
            << "]d201" + kGtin + "240REF-1" + GS + "7003" + "2712311200" + GS + "10L" << GS
            << g + " aim=]d2 lote=L";
        // Variable measure: net weight, price, price with currency.
        QTest::newRow("peso y precio")
            << "]d201" + QStringLiteral("97790001000104") + "3103001250" + "3922" + "12500" << GS
            << QStringLiteral("gs1 gtin=97790001000104 aim=]d2 kg=1.2500 importe=125.000");
        QTest::newRow("precio con moneda") << "]d201" + kGtin + "3932032" + "4599" << GS
                                           << g + " aim=]d2 importe=45.990 moneda=032";
        QTest::newRow("libras") << "]d201" + kGtin + "3202000200" << GS << g + " aim=]d2 kg=0.9072";
        QTest::newRow("peso con 6 decimales")
            << "]d201" + kGtin + "3106001250" << GS << QStringLiteral("invalido");
        // DataBar Expanded as a decoder writes it.
        QTest::newRow("entre parentesis")
            << "]e0(01)" + kGtin + "(3103)001250(17)271231(10)ABC" << GS
            << g + " aim=]e0 lote=ABC vence=2027-12-31 kg=1.2500";
        QTest::newRow("entre parentesis sin AIM")
            << "(01)" + kGtin + "(10)A1" << GS << g + " lote=A1";
        QTest::newRow("entre parentesis con lote largo")
            << "(01)" + kGtin + "(10)ABCDEFGHIJKLMNOPQRSTU" << GS << QStringLiteral("invalido");
        // Digital Link.
        QTest::newRow("enlace con lote y vencimiento")
            << "https://id.gs1.org/01/" + kGtin + "/10/ABC123?17=271231" << GS
            << g + " lote=ABC123 vence=2027-12-31";
        QTest::newRow("enlace con AIM de QR")
            << "]Q1https://id.gs1.org/01/" + kGtin + "/10/ABC123?17=271231" << GS
            << g + " aim=]Q1 lote=ABC123 vence=2027-12-31";
        QTest::newRow("enlace con ruta previa, otros parametros y fragmento")
            << "HTTP://Tienda.example.com:8080/a/b/01/" + kGtin +
                   "/22/V2/10/L%2F7?linkType=gs1:pip&3103=001250&17=271200#x"
            << GS << g + " lote=L/7 vence=2027-12-31 kg=1.2500";
        QTest::newRow("enlace con porcentaje fuera del conjunto 82")
            << "https://id.gs1.org/01/" + kGtin + "/21/S%20" << GS << QStringLiteral("invalido");
        QTest::newRow("enlace con calificadores fuera de orden")
            << "https://id.gs1.org/01/" + kGtin + "/21/S1/10/L1" << GS
            << QStringLiteral("invalido");
        QTest::newRow("enlace con calificador repetido")
            << "https://id.gs1.org/01/" + kGtin + "/10/L1/10/L2" << GS
            << QStringLiteral("invalido");
        QTest::newRow("enlace con GTIN de 13 digitos")
            << QStringLiteral("https://id.gs1.org/01/9506000134352") << GS
            << QStringLiteral("invalido");
        QTest::newRow("enlace con digito erroneo")
            << QStringLiteral("https://id.gs1.org/01/09506000134353") << GS
            << QStringLiteral("invalido");
        QTest::newRow("enlace con fecha inexistente")
            << "https://id.gs1.org/01/" + kGtin + "?17=270229" << GS << QStringLiteral("invalido");
        QTest::newRow("enlace con lote en la consulta")
            << "https://id.gs1.org/01/" + kGtin + "?10=ABC" << GS << QStringLiteral("invalido");
        QTest::newRow("nombres cortos obsoletos")
            << "https://id.gs1.org/gtin/" + kGtin + "/lot/ABC123" << GS
            << QStringLiteral("invalido");
        QTest::newRow("enlace comprimido")
            << QStringLiteral("https://id.gs1.org/ARHKVAdpQg") << GS << QStringLiteral("invalido");
        QTest::newRow("pagina cualquiera")
            << QStringLiteral("https://example.com/promo") << GS << QStringLiteral("invalido");
    }
    void leer() {
        QFETCH(QString, codigo);
        QFETCH(QString, separador);
        QFETCH(QString, esperado);
        const LectorGs1::Lectura lectura = LectorGs1::Leer(codigo, separador.front(), kHoy);
        QCOMPARE(resumen(lectura), esperado);
        QCOMPARE(lectura.motivo.isEmpty(), lectura.clase != LectorGs1::Clase::Invalido);
    }

    void separadorDeAjuste_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("en blanco") << QStringLiteral(" ") << GS;
        QTest::newRow("GS") << QStringLiteral("gs") << GS;
        QTest::newRow("un signo") << QStringLiteral(" ~ ") << QStringLiteral("~");
        QTest::newRow("una letra") << QStringLiteral("X") << QString();
        QTest::newRow("dos signos") << QStringLiteral("~|") << QString();
    }
    void separadorDeAjuste() {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        const std::optional<QChar> separador = LectorGs1::Separador(valor);
        QCOMPARE(separador ? QString(*separador) : QString(), esperado);
    }

    // The forms an ERP may store a GTIN in, and the JSON object of the check.
    void formasYJson_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("formas");
        QTest::addColumn<QString>("json");
        QTest::newRow("GTIN-13") << "]d201" + kGtin + "17250100" + "10L1"
                                 << QStringList{kGtin, kGtin.mid(1), kGtin, kGtin}
                                 << QStringLiteral(
                                        "{\"gtin\":\"09506000134352\",\"lote\":\"L1\","
                                        "\"vencido\":true,\"vencimiento\":\"2025-01-31\"}");
        QTest::newRow("GTIN-12") << QStringLiteral("]d20100012345678905") + "21S"
                                 << QStringList{QStringLiteral("00012345678905"),
                                                QStringLiteral("0012345678905"),
                                                QStringLiteral("012345678905"),
                                                QStringLiteral("00012345678905")}
                                 << QStringLiteral("{\"gtin\":\"00012345678905\",\"serie\":\"S\"}");
        QTest::newRow("GTIN-8") << QStringLiteral("]d20100000012345670") + "17260615"
                                << QStringList{QStringLiteral("00000012345670"),
                                               QStringLiteral("0000012345670"),
                                               QStringLiteral("000012345670"),
                                               QStringLiteral("12345670")}
                                << QStringLiteral("{\"gtin\":\"00000012345670\",\"vencido\":false,"
                                                  "\"vencimiento\":\"2026-06-15\"}");
        QTest::newRow("GTIN-14") << QStringLiteral("]d20197790001000104") + "31030012503921125"
                                 << QStringList{QStringLiteral("97790001000104"),
                                                QStringLiteral("97790001000104"),
                                                QStringLiteral("97790001000104"),
                                                QStringLiteral("97790001000104")}
                                 << QStringLiteral("{\"gtin\":\"97790001000104\",\"importe\":"
                                                   "12.5,\"peso_kg\":1.25}");
    }
    void formasYJson() {
        QFETCH(QString, codigo);
        QFETCH(QStringList, formas);
        QFETCH(QString, json);
        const LectorGs1::Lectura lectura = LectorGs1::Leer(codigo, LectorGs1::kGS, kHoy);
        QVERIFY2(lectura.datos, qPrintable(lectura.motivo));
        QCOMPARE(lectura.datos->Formas(), formas);
        QCOMPARE(QString::fromUtf8(
                     QJsonDocument(lectura.datos->json(kHoy)).toJson(QJsonDocument::Compact)),
                 json);
    }
};

PRUEBA_SIN_VENTANAS(TstLectorGs1)
#include "tst_lector_gs1.moc"
