// The statements the other parts write, run unchanged through the session on the demo ERP,
// on SQLite and on PostgreSQL: the same answers on both.

#include "BasePrueba.h"
#include "core/common/Comun.h"
#include "core/demo/CargaDemo.h"
#include "core/demo/DemoErp.h"
#include "core/settings/Configuracion.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PostgresDemo.h"
#include "support/core/Prueba.h"

#include <memory>

using namespace prueba;

class TstSesionDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mSqlite;
    std::unique_ptr<PostgresDemo> mPostgres;
    QSqlDatabase mDirecta;

    // Opens gDB on the demo of the row's platform; false when that platform is not here.
    bool abrir(const QString& plataforma) {
        reiniciar(gDB());
        gTablaConfiguracion.clear();
        if (plataforma == QLatin1String("SQLite")) {
            mSqlite = std::make_unique<DemoTemporal>(40, false);
            mSqlite->usarComoCarpetaPrograma();
            mDirecta = mSqlite->erp();
            gDB().gServidor = QStringLiteral("sqlite");
            gDB().gDBName = mSqlite->rutaErp();
        } else {
            if (!PostgresDemo::disponible())
                return false;
            mPostgres = std::make_unique<PostgresDemo>(40);
            mDirecta = mPostgres->erp();
            mPostgres->crearLoginDeLaBase();
            gDB().gServidor = mPostgres->servidor();
            gDB().gDBName = mPostgres->nombreBase();
        }
        gDB().gUsuario = gDB().gUserPassWord = gDB().gDBName;
        gDB().OpenServerADODB(false, 3, QString(), false, false);
        return true;
    }
    QVariant directo(const QString& sentencia) {
        QSqlQuery q(mDirecta);
        return q.exec(sentencia) && q.next() ? q.value(0) : QVariant();
    }

private slots:
    void cleanup() {
        reiniciar(gDB());
        mDirecta = QSqlDatabase();
        mSqlite.reset();
        mPostgres.reset();
    }

    void sentenciasDeLasPartes_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::newRow("SQLite") << "SQLite";
        QTest::newRow("PostgreSQL") << "PostgreSQL";
    }
    void sentenciasDeLasPartes() {
        QFETCH(QString, plataforma);
        if (!abrir(plataforma))
            QSKIP("no PostgreSQL server (run through make test)");
        QVERIFY(gDB().gOpenFlag);
        OperadorGuionado operador;

        // The configuration table, keys in any case.
        QCOMPARE(Cfg(" verificador_precio "), QStringLiteral("F Arial, T 110, L Bold"));
        QCOMPARE(Cfg("NO_EXISTE"), QStringLiteral(" "));

        // The administrator check's lookup, and the user's task with a blank after the name.
        QCOMPARE(gDB().DatosTabla("ta_usuarios", "supervisor", "Administrador", "nombre"),
                 QVariant("1"));
        QString tarea = "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , "
                        "TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON "
                        "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'demo ') AND "
                        "(TA_MENU.Proceso LIKE '%verificador%')";
        Recordset rs;
        gDB().AbrirRecordset(tarea, rs);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Campo("Nombre").toString(), QStringLiteral("Verificador de precios"));

        // A box-code lookup with ISNULL and a duplicate column name.
        const QString dun = directo("SELECT CodigoBarraDUN FROM V_MA_ARTICULOS WHERE "
                                    "CodigoBarraDUN IS NOT NULL ORDER BY IdArticulo")
                                .toString();
        QVERIFY(!dun.isEmpty());
        QString articulo = "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD "
                           "FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '" +
                           FormatoCodigo(dun) + "'";
        gDB().AbrirRecordset(articulo, rs);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Campo("CodigoBarraDUN").toString(), dun);
        QVERIFY(!rs.Campo("UDBASE").toString().isEmpty());

        // The offers pass over the price list.
        QString ofertas = "SELECT  b.Precio4 as PrecioOferta, b.Precio1 as PrecioVenta, "
                          "a.RutaImagen ,a.descripcion,a.Presentacion, a.idarticulo FROM "
                          "V_MA_ARTICULOS a inner join v_ma_precios b on a.idarticulo = "
                          "b.idarticulo and b.idlista = '" +
                          FormatoCodigo(CargaDemo::kListaPrecios) +
                          "'  where b.Precio4  > 0  order by a.idarticulo ";
        gDB().AbrirRecordset(ofertas, rs);
        int filas = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            QVERIFY(rs.Campo("PrecioOferta").toDouble() > 0);
            ++filas;
        }
        QCOMPARE(filas, directo("SELECT COUNT(*) FROM v_ma_precios WHERE Precio4 > 0").toInt());

        // The error record: an updatable recordset over "top 1".
        QString errores = "select  top 1 * from AUX_ERR  with(nolock) ";
        gDB().AbrirRecordset(errores, rs, nullptr, Recordset::adOpenDynamic,
                             Recordset::adLockOptimistic);
        rs.AddNew();
        rs.AsignarCampo("Proceso", "verificador");
        rs.AsignarCampo("error", 2627);
        rs.AsignarCampo("Sql", "INSERT INTO Control_Acceso VALUES ('O''Hara')");
        rs.Update();
        gDB().CierraRecordset(rs);
        QCOMPARE(directo("SELECT Sql FROM AUX_ERR").toString(),
                 QStringLiteral("INSERT INTO Control_Acceso VALUES ('O''Hara')"));
        QCOMPARE(directo("SELECT error FROM AUX_ERR").toInt(), 2627);

        // The server's date.
        QString fecha = "select  getDate() as fecha";
        gDB().AbrirRecordset(fecha, rs);
        QVERIFY(!rs.Campo("fecha").toString().isEmpty());
        QVERIFY(operador.mensajes().isEmpty());
    }
};

PRUEBA_SIN_VENTANAS(TstSesionDemo)
#include "tst_sesion_demo.moc"
