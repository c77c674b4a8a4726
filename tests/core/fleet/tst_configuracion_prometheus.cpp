// The chain's Prometheus configuration and alerting rules in docs/prometheus, checked by
// Prometheus's own tool: syntax, rules, and the rules' unit tests (each alert fires for the
// kiosk it should and not for the others).
#include "support/core/CorridaPrograma.h"
#include "support/core/Prueba.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kCarpeta = QStringLiteral(VERIFICADOR_FUENTES "/docs/prometheus/");

Corrida Promtool(const QStringList& argumentos, const QString& carpeta = kCarpeta) {
    OpcionesCorrida opciones;
    opciones.carpetaTrabajo = carpeta;
    opciones.mezclada = true;
    return CorrerPrograma(QStandardPaths::findExecutable("promtool"), argumentos, opciones);
}

} // namespace

class TstConfiguracionPrometheus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("promtool").isEmpty(), "no promtool");
    }

    void revisiones_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("configuracion")
            << QStringList{"check", "config", "prometheus.yml"} << "1 rule files found";
        QTest::newRow("reglas") << QStringList{"check", "rules", "alertas-verificador.yml"}
                                << "7 rules found";
        QTest::newRow("pruebas de reglas")
            << QStringList{"test", "rules", "pruebas-alertas.yml"} << "SUCCESS";
    }
    void revisiones() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, esperado);
        const Corrida corrida = Promtool(argumentos);
        QVERIFY2(corrida.estado == 0, qPrintable(corrida.salida));
        QVERIFY2(corrida.salida.contains(esperado), qPrintable(corrida.salida));
    }

    // The same tool refuses a rule file with a broken expression: the checks above can fail.
    void reglaRotaRechazada() {
        QTemporaryDir dir;
        QFile original(kCarpeta + "alertas-verificador.yml");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray texto = original.readAll();
        QVERIFY(texto.contains("expr: up{job=\"verificador\"} == 0"));
        texto.replace("expr: up{job=\"verificador\"} == 0", "expr: up{job=\"verificador\" == 0");
        QFile rota(dir.filePath("alertas-verificador.yml"));
        QVERIFY(rota.open(QIODevice::WriteOnly));
        rota.write(texto);
        rota.close();
        QVERIFY(Promtool({"check", "rules", "alertas-verificador.yml"}, dir.path()).estado != 0);
    }
};

PRUEBA_SIN_VENTANAS(TstConfiguracionPrometheus)
#include "tst_configuracion_prometheus.moc"
