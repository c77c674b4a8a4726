#include "core/lookup/PresentacionArticulo.h"
#include "core/shopper/AhorroOferta.h"
#include "support/core/Prueba.h"

#include <QLocale>
#include <QMap>
#include <QTest>

class TstAhorroOferta : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void ahorro_data() {
        QTest::addColumn<bool>("oferta");
        QTest::addColumn<double>("importe");
        QTest::addColumn<double>("venta");
        QTest::addColumn<QString>("regular");
        QTest::addColumn<QString>("ahorro");
        QTest::newRow("oferta") << true << 4509.90 << 5049.90 << "$ 5.049,90"
                                << "Ahorrás $ 540,00";
        QTest::newRow("centavos") << true << 999.99 << 1000.0 << "$ 1.000,00"
                                  << "Ahorrás $ 0,01";
        QTest::newRow("sin oferta") << false << 5049.90 << 5049.90 << ""
                                    << "";
        QTest::newRow("oferta igual al precio") << true << 5049.90 << 5049.90 << ""
                                                << "";
        QTest::newRow("oferta más cara") << true << 5100.0 << 5049.90 << ""
                                         << "";
        QTest::newRow("menos de medio centavo") << true << 10.0 << 10.004 << ""
                                                << "";
        QTest::newRow("sin precio de venta") << true << 120.0 << 0.0 << ""
                                             << "";
    }
    void ahorro() {
        QFETCH(bool, oferta);
        QFETCH(double, importe);
        QFETCH(double, venta);
        QFETCH(QString, regular);
        QFETCH(QString, ahorro);
        FilaPresentacion fila;
        fila.oferta = oferta;
        fila.importe = importe;
        fila.importeVenta = venta;
        const std::optional<AhorroOferta> calculado = AhorroOferta::De(fila, QStringLiteral("$ "));
        QCOMPARE(calculado.has_value(), !ahorro.isEmpty());
        if (calculado) {
            QCOMPARE(calculado->precioRegular, regular);
            QCOMPARE(calculado->ahorro, ahorro);
        }
    }

    void activo_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("activo");
        QTest::newRow("SI") << "SI" << true;
        QTest::newRow("si con blancos") << " si " << true;
        QTest::newRow("NO") << "NO" << false;
        QTest::newRow("sin fila") << " " << false;
    }
    void activo() {
        QFETCH(QString, valor);
        QFETCH(bool, activo);
        const QMap<QString, QString> claves{{QStringLiteral("Verificador_AhorroOferta"), valor}};
        QCOMPARE(AhorroOferta::Activo([&](const QString& c) { return claves.value(c, " "); }),
                 activo);
    }
};

PRUEBA_SIN_VENTANAS(TstAhorroOferta)
#include "tst_ahorro_oferta.moc"
