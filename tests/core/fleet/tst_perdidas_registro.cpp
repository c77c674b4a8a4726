// The lost-scan lines of the daily log: once per cause as it happens, the real totals at the end.
#include "core/fleet/PerdidasRegistro.h"
#include "support/core/Prueba.h"

#include <QtTest>

class TstPerdidasRegistro : public QObject {
    Q_OBJECT

private slots:
    void unaLineaPorCausaYElTotalAlFinal() {
        PerdidasRegistro perdidas;
        const QString disco = QStringLiteral("disk I/O error\nSQLITE_IOERR");
        QCOMPARE(perdidas.Perdidos(1, disco),
                 std::optional<QString>(
                     "Registro de escaneos: 1 escaneos sin guardar tras reintentar: disk I/O "
                     "error\\nSQLITE_IOERR"));
        // The same cause again is not said again, but counted.
        QCOMPARE(perdidas.Perdidos(1, disco), std::nullopt);
        QCOMPARE(perdidas.Perdidos(3, disco), std::nullopt);
        // Another cause is said at once; said whole, it needs no total.
        QVERIFY(perdidas.Perdidos(2, QStringLiteral("database is locked")));
        QCOMPARE(perdidas.Totales(),
                 QStringList{"Registro de escaneos: 5 escaneos sin guardar en total: disk I/O "
                             "error\\nSQLITE_IOERR"});
    }

    void sinPerdidasNadaQueDecir() { QVERIFY(PerdidasRegistro().Totales().isEmpty()); }
};

PRUEBA_SIN_VENTANAS(TstPerdidasRegistro)
#include "tst_perdidas_registro.moc"
