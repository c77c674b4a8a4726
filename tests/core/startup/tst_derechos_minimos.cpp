// The kiosk with a login that holds exactly the rights the README lists: start-up and a scan
// on PostgreSQL run to their end and show no box.

#include "EntornoInicio.h"

#include "core/lookup/AjustesPrecio.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/settings/Configuracion.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/SalidaObservada.h"

class TstDerechosMinimos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("verificador")); }
    void cleanup() { cerrarSesiones(); }

    void inicioYEscaneo() {
        if (!PostgresDemo::disponible())
            QSKIP("no PostgreSQL server (run through make test)");
        BasePostgres base;
        const QString rol = u'"' + base.baseDatos() + u'"';
        // The README's table, as grants.
        for (const QString& sentencia : QStringList{
                 "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM " + rol,
                 "GRANT SELECT ON V_MA_ARTICULOS, v_ma_precios, TA_CONFIGURACION, TA_USUARIOS, "
                 "TA_TAREAS, TA_MENU TO " +
                     rol,
                 "GRANT INSERT ON Control_Acceso, V_MV_CPTEACCIONES, AUX_ERR TO " + rol,
             })
            base.ejecutar(sentencia);
        const QList<QStringList> codigos =
            base.filas("SELECT CodigoBarra FROM V_MA_ARTICULOS WHERE CodigoBarra IS NOT NULL AND "
                       "CodigoBarra <> '' ORDER BY IdArticulo LIMIT 1");
        QVERIFY(!codigos.isEmpty());

        OperadorGuionado operador;
        DialogoGuionado dialogo;
        CartelObservado cartel;
        SalidaObservada salida;
        FijarLineaComando(base.lineaComandos(QStringLiteral("DEMO"), QStringLiteral("demo")));
        QString ConnString;
        try {
            IniciarSistema(ConnString, 3);
        } catch (const ProgramaTerminado& fin) {
            QFAIL(qPrintable(QStringLiteral("start-up ended with %1").arg(fin.codigo)));
        }
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
        QVERIFY(dialogo.mostrados().isEmpty());
        QVERIFY(gDB().gOpenFlag);
        QCOMPARE(base.filas("SELECT Usuario FROM Control_Acceso"), QList<QStringList>{{"DEMO"}});

        const ResultadoEscaneo consulta =
            AtencionEscaneo().Atender(gDB(), AjustesPrecio::Leer(Cfg), codigos.first().first(), 0);
        QVERIFY(consulta.encontrado());
        QVERIFY(!consulta.precio().isEmpty());
        QVERIFY2(operador.mensajes().isEmpty(), qPrintable(operador.mensajes().value(0).texto));
        QVERIFY(gDB().gCnn.Errors.isEmpty());
    }
};

PRUEBA_SIN_VENTANAS(TstDerechosMinimos)
#include "tst_derechos_minimos.moc"
