#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/screen/RotacionOfertas.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PostgresDemo.h"
#include "support/core/Prueba.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

AjustesPrecio Ajustes(const QString& lista, const QString& clase, const QString& claseOferta) {
    AjustesPrecio ajustes;
    ajustes.mListaPrecios = lista;
    ajustes.mClasePrecio = clase;
    ajustes.mColumnaOferta = AjustesPrecio::ColumnaOferta(claseOferta);
    return ajustes;
}

} // namespace

class TstRotacionOfertas : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoTemporal> mSqlite;
    std::unique_ptr<PostgresDemo> mPostgres;
    QString mPlataforma;
    OperadorGuionado mOperador;
    QStringList mIds;

    // Three offers A < B < C (the 6th, 11th and 21st identifiers), in the articles and in
    // price list 1; nothing else on offer. C has no row in the list.
    void PrepararOfertas(QSqlDatabase base) {
        QSqlQuery sql(base);
        QVERIFY(sql.exec("SELECT IdArticulo FROM V_MA_ARTICULOS ORDER BY IdArticulo"));
        mIds.clear();
        while (sql.next())
            mIds.append(sql.value(0).toString());
        QCOMPARE(mIds.size(), 40);
        QVERIFY(sql.exec("UPDATE V_MA_ARTICULOS SET Precio4 = 0"));
        QVERIFY(sql.exec("UPDATE v_ma_precios SET Precio4 = NULL"));
        for (const int i : {5, 10, 20}) {
            QVERIFY(sql.exec("UPDATE V_MA_ARTICULOS SET Precio4 = 1.5 WHERE IdArticulo = " +
                             LiteralSql(mIds[i])));
            QVERIFY(sql.exec("UPDATE v_ma_precios SET Precio4 = 2.5 WHERE idlista = '1' AND "
                             "idarticulo = " +
                             LiteralSql(mIds[i])));
        }
        QVERIFY(sql.exec("DELETE FROM v_ma_precios WHERE idarticulo = " + LiteralSql(mIds[20])));
    }

    // Opens gDB on the demo of `plataforma`, made on first use; false when it is not here.
    bool Usar(const QString& plataforma) {
        if (plataforma == mPlataforma)
            return true;
        DB_Dll& sesion = gDB();
        if (sesion.gCnn.State() == Conexion::adStateOpen)
            sesion.gCnn.Close();
        if (plataforma == "SQLite") {
            if (!mSqlite) {
                mSqlite = std::make_unique<DemoTemporal>(40, false);
                mSqlite->usarComoCarpetaPrograma();
                PrepararOfertas(mSqlite->erp());
            }
            sesion.gServidor = QStringLiteral("sqlite");
            sesion.gDBName = mSqlite->rutaErp();
        } else {
            if (!PostgresDemo::disponible())
                return false;
            if (!mPostgres) {
                mPostgres = std::make_unique<PostgresDemo>(40);
                mPostgres->crearLoginDeLaBase();
                PrepararOfertas(mPostgres->erp());
            }
            sesion.gServidor = mPostgres->servidor();
            sesion.gDBName = mPostgres->nombreBase();
        }
        sesion.gUsuario = sesion.gUserPassWord = sesion.gDBName;
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        mPlataforma = plataforma;
        return sesion.gOpenFlag;
    }

    // The identifiers the statement of a pass returns, through the session.
    QStringList Pasada(const AjustesPrecio& ajustes, const QString& reanudarDesde) {
        QString sentencia =
            RotacionOfertas::Sentencia(ajustes, RotacionOfertas::Seleccion(ajustes, reanudarDesde));
        Recordset rs;
        gDB().AbrirRecordset(sentencia, rs, nullptr, Recordset::adOpenForwardOnly,
                             Recordset::adLockReadOnly, -1, true);
        QStringList ids;
        for (; !rs.Eof(); rs.MoveNext())
            ids.append(rs.Campo(QStringLiteral("IdArticulo")).toString());
        gDB().CierraRecordset(rs);
        return ids;
    }

private slots:
    void cleanupTestCase() {
        if (gDB().gCnn.State() == Conexion::adStateOpen)
            gDB().gCnn.Close();
        mSqlite.reset();
        mPostgres.reset();
    }

    void sentencias_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("claseOferta");
        QTest::addColumn<QString>("reanudar");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("ofertas")
            << ""
            << "4"
            << ""
            << "SELECT  Precio4 as PrecioOferta, Precio1 as PrecioVenta,RutaImagen ,descripcion,"
               "Presentacion, idarticulo, CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
               "CODIGOBARRA4 FROM V_MA_ARTICULOS  where Precio4  > 0  order by idarticulo";
        QTest::newRow("ofertas con lista")
            << " 7 "
            << "4"
            << ""
            << "SELECT  b.Precio4 as PrecioOferta, b.Precio1 as PrecioVenta, a.RutaImagen "
               ",a.descripcion,a.Presentacion, a.idarticulo, a.CODIGOBARRA, a.CODIGOBARRA1, "
               "a.CODIGOBARRA2, a.CODIGOBARRA3, a.CODIGOBARRA4 FROM V_MA_ARTICULOS a inner join "
               "v_ma_precios b on a.idarticulo = b.idarticulo and b.idlista = '7'  where "
               "b.Precio4  > 0  order by a.idarticulo ";
        QTest::newRow("sin clase de oferta")
            << ""
            << ""
            << ""
            << "SELECT  '0' as PrecioOferta, Precio1 as PrecioVenta,RutaImagen ,descripcion,"
               "Presentacion, idarticulo, CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
               "CODIGOBARRA4 FROM V_MA_ARTICULOS  where 0  > 0  order by idarticulo";
        QTest::newRow("sin clase de oferta con lista")
            << "7"
            << ""
            << ""
            << "SELECT  '0' as PrecioOferta, b.Precio1 as PrecioVenta, a.RutaImagen "
               ",a.descripcion,a.Presentacion, a.idarticulo, a.CODIGOBARRA, a.CODIGOBARRA1, "
               "a.CODIGOBARRA2, a.CODIGOBARRA3, a.CODIGOBARRA4 FROM V_MA_ARTICULOS a inner join "
               "v_ma_precios b on a.idarticulo = b.idarticulo and b.idlista = '7'  where 0  > 0 "
               " order by a.idarticulo ";
        QTest::newRow("reanudar")
            << ""
            << "4"
            << "C'3"
            << "SELECT  Precio4 as PrecioOferta, Precio1 as PrecioVenta,RutaImagen ,descripcion,"
               "Presentacion, idarticulo, CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
               "CODIGOBARRA4 FROM V_MA_ARTICULOS  where idarticulo > 'C''3' order by idarticulo";
        QTest::newRow("reanudar con lista")
            << "7"
            << "4"
            << " C3 "
            << "SELECT  b.Precio4 as PrecioOferta, b.Precio1 as PrecioVenta, a.RutaImagen "
               ",a.descripcion,a.Presentacion, a.idarticulo, a.CODIGOBARRA, a.CODIGOBARRA1, "
               "a.CODIGOBARRA2, a.CODIGOBARRA3, a.CODIGOBARRA4 FROM V_MA_ARTICULOS a inner join "
               "v_ma_precios b on a.idarticulo = b.idarticulo and b.idlista = '7'  where  "
               "a.idarticulo > 'C3' order by a.idarticulo ";
    }
    void sentencias() {
        QFETCH(QString, lista);
        QFETCH(QString, claseOferta);
        QFETCH(QString, reanudar);
        const AjustesPrecio ajustes = Ajustes(lista, "1", claseOferta);
        QTEST(RotacionOfertas::Sentencia(ajustes, RotacionOfertas::Seleccion(ajustes, reanudar)),
              "esperada");
    }

    // On the demo: the offers in identifier order; after a resume point every later article
    // whatever its offer; after the last one nothing.
    void pasadasSobreLaDemo_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("claseOferta");
        QTest::addColumn<int>("reanudar"); // index into the identifiers, -1 for none
        QTest::addColumn<QList<int>>("vistos");
        // The identifiers from index `primero` to the last.
        const auto desde = [](int primero) {
            QList<int> indices;
            for (int i = primero; i < 40; ++i)
                indices.append(i);
            return indices;
        };
        for (const QString plataforma : {"SQLite", "PostgreSQL"}) {
            const auto fila = [&](const char* nombre) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(plataforma), nombre) << plataforma;
            };
            fila("ofertas") << ""
                            << "4" << -1 << QList<int>({5, 10, 20});
            fila("ofertas de la lista") << "1"
                                        << "4" << -1 << QList<int>({5, 10});
            fila("despues de C") << ""
                                 << "4" << 20 << desde(21);
            fila("despues de C en la lista") << "1"
                                             << "4" << 20 << desde(21);
            fila("despues de A") << ""
                                 << "4" << 5 << desde(6);
            fila("despues del ultimo") << ""
                                       << "4" << 39 << QList<int>();
            fila("sin clase de oferta") << ""
                                        << "" << -1 << QList<int>();
            fila("sin clase de oferta, reanudando") << ""
                                                    << "" << 37 << desde(38);
        }
    }

    void pasadasSobreLaDemo() {
        QFETCH(QString, plataforma);
        QFETCH(QString, lista);
        QFETCH(QString, claseOferta);
        QFETCH(int, reanudar);
        QFETCH(QList<int>, vistos);
        if (!Usar(plataforma))
            QSKIP("no PostgreSQL server (run through make test)");
        QStringList esperados;
        for (const int i : vistos)
            esperados.append(mIds[i]);
        const AjustesPrecio ajustes = Ajustes(lista, "1", claseOferta);
        QCOMPARE(Pasada(ajustes, reanudar < 0 ? QString() : mIds[reanudar]), esperados);
        QVERIFY(mOperador.mensajes().isEmpty());
    }
};

PRUEBA_CON_PANTALLA(TstRotacionOfertas)
#include "tst_rotacionofertas.moc"
