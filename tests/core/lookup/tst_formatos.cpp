#include "core/lookup/Formatos.h"
#include "support/core/Prueba.h"

#include <QDateTime>
#include <QtTest>

class TstFormatos : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void fmtMoneda_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QVariant>("importe");
        QTest::addColumn<QString>("esperado");

        const QLocale es(QLocale::Spanish, QLocale::Spain);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Switzerland);
        const QVariant mil(QStringLiteral("1234.5"));
        QTest::newRow("es miles") << es << mil << "1.234,50";
        QTest::newRow("us miles") << us << mil << "1,234.50";
        QTest::newRow("ch miles") << de << mil << "1’234.50";
        QTest::newRow("es texto regional")
            << es << QVariant(QStringLiteral("1234,5")) << "1.234,50";
        QTest::newRow("es mil doscientos")
            << es << QVariant(QStringLiteral("1200.5")) << "1.200,50";
        QTest::newRow("es cero") << es << QVariant(QStringLiteral("0")) << "0,00";
        QTest::newRow("us cero") << us << QVariant(0) << "0.00";
        QTest::newRow("es menor que uno") << es << QVariant(QStringLiteral("0.5")) << "0,50";
        QTest::newRow("es millones")
            << es << QVariant(QStringLiteral("1234567.891")) << "1.234.567,89";
        QTest::newRow("us millones")
            << us << QVariant(QStringLiteral("1234567.895")) << "1,234,567.90";
        QTest::newRow("medio al par abajo") << us << QVariant(QStringLiteral("2.125")) << "2.12";
        QTest::newRow("medio al par arriba") << us << QVariant(QStringLiteral("2.375")) << "2.38";
        QTest::newRow("por encima del medio") << us << QVariant(QStringLiteral("2.1251")) << "2.13";
        QTest::newRow("acarreo") << us << QVariant(QStringLiteral("999.995")) << "1,000.00";
        QTest::newRow("cuatro decimales") << us << QVariant(QStringLiteral("1.00004999")) << "1.00";
        QTest::newRow("negativo") << es << QVariant(QStringLiteral("-1234.5")) << "-1.234,50";
        QTest::newRow("negativo pequeno") << us << QVariant(QStringLiteral("-0.5")) << "-0.50";
        QTest::newRow("negativo a cero") << us << QVariant(QStringLiteral("-0.001")) << "0.00";
        QTest::newRow("numero") << es << QVariant(99.9) << "99,90";
        QTest::newRow("blancos") << us << QVariant(QStringLiteral("  15 ")) << "15.00";
        QTest::newRow("texto") << es << QVariant(QStringLiteral("abc")) << "0,00";
        QTest::newRow("vacio") << us << QVariant(QString()) << "0.00";
        QTest::newRow("nulo") << us << QVariant() << "0.00";
        QTest::newRow("enorme") << us << QVariant(QStringLiteral("1e20"))
                                << "100,000,000,000,000,000,000.00";
    }
    void fmtMoneda() {
        QFETCH(QLocale, local);
        QFETCH(QVariant, importe);
        QFETCH(QString, esperado);
        QLocale::setDefault(local);
        QCOMPARE(FmtMoneda(importe, 2, true, 0), esperado);
    }

    void otrosArgumentos() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(FmtMoneda(QStringLiteral("1234.5"), 2, false, 0), QStringLiteral("1234.50"));
        QCOMPARE(FmtMoneda(QStringLiteral("1234.5"), 0, true, 0), QStringLiteral("1,234"));
        QCOMPARE(FmtMoneda(QStringLiteral("1235.5"), 0, true, 0), QStringLiteral("1,236"));
        QCOMPARE(FmtMoneda(QStringLiteral("1.5"), 2, true, 8), QStringLiteral("    1.50"));
    }

    void patronesDeFecha_data() {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("esperado");
        const QDateTime tarde(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QDateTime manana(QDate(2031, 12, 31), QTime(9, 5));
        QTest::newRow("fecha y hora") << FormatoFechaHora() << tarde << "05/03/24 14:07";
        QTest::newRow("fecha") << FormatoFecha() << tarde << "05/03/24";
        QTest::newRow("hora de la tarde") << FormatoHora() << tarde << "14:07";
        QTest::newRow("hora de la manana") << FormatoHora() << manana << "09:05";
        QTest::newRow("registro de acceso")
            << FormatoFecha() + " " + FormatoHora() << manana << "31/12/31 09:05";
    }
    void patronesDeFecha() {
        QFETCH(QString, patron);
        QFETCH(QDateTime, momento);
        QFETCH(QString, esperado);
        QCOMPARE(momento.toString(patron), esperado);
    }
};

PRUEBA_SIN_VENTANAS(TstFormatos)
#include "tst_formatos.moc"
