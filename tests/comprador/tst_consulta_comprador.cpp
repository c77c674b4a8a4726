// The shopper's details in the command-line check, run as the real program on a demo ERP in
// SQLite: with every detail on, each applies where it should; with every detail off, the line
// is the one the check always printed.
#include "FichaComprador.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using comprador::Etiqueta;
using comprador::FichaComprador;

class TstConsultaComprador : public QObject {
    Q_OBJECT

    std::unique_ptr<FichaComprador> mFicha;

    // The line printed; with `estado` and `error`, the exit status and standard error too.
    QJsonObject consultar(const QString& codigo, int* estado = nullptr,
                          QByteArray* error = nullptr) {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8"));
        entorno.insert(QStringLiteral("VERIFICADOR_CARPETA"), mFicha->demo().carpeta());
        entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(qEnvironmentVariable("VERIFICADOR_BINARIO"),
                      {QStringLiteral("--consultar"), codigo, QStringLiteral("--json"),
                       QStringLiteral("--demo"), mFicha->demo().carpeta()});
        if (!proceso.waitForFinished(120000))
            return {};
        if (estado)
            *estado = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
        if (error)
            *error = proceso.readAllStandardError();
        return QJsonDocument::fromJson(proceso.readAllStandardOutput()).object();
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
        QTest::newRow("etiqueta con importe")
            << "IMPORTE" << Etiqueta("204321033725") << "$ 8.990,00"
            << QJsonObject{{"peso", nulo},
                           {"importe_etiqueta", "$ 337,25"},
                           {"precio_por_unidad", "$ 8.990,00 el kg"},
                           {"texto_hablado",
                            "Queso Tybo, trescientos treinta y siete pesos con veinticinco "
                            "centavos"}};
        QTest::newRow("etiqueta con peso")
            << "PESO" << Etiqueta("214321000746") << "$ 8.990,00"
            << QJsonObject{{"peso", 0.746},
                           {"importe_etiqueta", "$ 6.706,54"},
                           {"precio_por_unidad", "$ 8.990,00 el kg"},
                           {"texto_hablado", "Queso Tybo, seis mil setecientos seis pesos con "
                                             "cincuenta y cuatro centavos"}};
    }
    void activos() {
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        mFicha->Todos(true);
        mFicha->Ajustar("Verificador_BalanzaValor", valor);
        mFicha->Ajustar("Verificador_BalanzaValorPos", valor == "PESO" ? "7,6,3" : "7,6,2");
        const QJsonObject linea = consultar(codigo);
        QCOMPARE(linea.value("encontrado").toBool(), true);
        QTEST(linea.value("precio").toString(), "precio");
        QTEST(detalles(linea), "esperado");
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
        const QJsonObject etiqueta = consultar(Etiqueta("204321033725"));
        QCOMPARE(etiqueta.value("encontrado").toBool(), false);
        QCOMPARE(etiqueta.value("descripcion").toString(), "** ARTICULO INEXISTENTE ** ");
        QVERIFY(!etiqueta.contains("importe_etiqueta"));
    }

    // A setting naming a column the ERP does not have: the article is found and printed, the
    // price per unit left out, and the setting named (standard error and "aviso"), status 0.
    void columnaQueNoExiste() {
        mFicha->Todos(true);
        mFicha->Ajustar("Verificador_ColumnaContenido", "ContenidoNeto");
        mFicha->Ajustar("Verificador_ColumnaUnidad", "IdUnidad");
        int estado = -1;
        QByteArray error;
        const QJsonObject linea = consultar("7790000000017", &estado, &error);
        mFicha->Ajustar("Verificador_ColumnaContenido", "");
        mFicha->Ajustar("Verificador_ColumnaUnidad", "");
        QCOMPARE(estado, 0);
        QCOMPARE(linea.value("encontrado").toBool(), true);
        QCOMPARE(linea.value("precio").toString(), "$ 1.234,50");
        QVERIFY(!linea.contains("precio_por_unidad"));
        QVERIFY2(linea.value("aviso").toString().contains("Verificador_ColumnaContenido"),
                 qPrintable(linea.value("aviso").toString()));
        QVERIFY2(error.contains("Verificador_ColumnaContenido") && error.contains("ContenidoNeto"),
                 error.constData());
    }
};

QTEST_GUILESS_MAIN(TstConsultaComprador)
#include "tst_consulta_comprador.moc"
