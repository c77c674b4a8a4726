#include "db/DB_Dll.h"
#include "demo/DemoErp.h"
#include "presentation/RotacionOfertas.h"
#include "support/DemoTemporal.h"
#include "support/OperadorGuionado.h"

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

    std::unique_ptr<DemoTemporal> mDemo;
    OperadorGuionado mOperador;
    QStringList mIds;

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
    void initTestCase() {
        mDemo = std::make_unique<DemoTemporal>(40, false);
        mDemo->usarComoCarpetaPrograma();
        DB_Dll& sesion = gDB();
        sesion.gServidor = QStringLiteral("sqlite");
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = DemoErp::kArchivoErp;
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(sesion.gOpenFlag);

        // Three offers A < B < C, in the articles and in price list 1; nothing else on offer.
        QSqlQuery sql(mDemo->erp());
        QVERIFY(sql.exec("SELECT IdArticulo FROM V_MA_ARTICULOS ORDER BY IdArticulo"));
        while (sql.next())
            mIds.append(sql.value(0).toString());
        QCOMPARE(mIds.size(), 40);
        QVERIFY(sql.exec("UPDATE V_MA_ARTICULOS SET Precio4 = 0"));
        QVERIFY(sql.exec("UPDATE v_ma_precios SET Precio4 = NULL"));
        for (const int i : {5, 10, 20}) {
            QVERIFY(sql.exec(QStringLiteral("UPDATE V_MA_ARTICULOS SET Precio4 = 1.5 WHERE "
                                            "IdArticulo = '%1'")
                                 .arg(mIds[i])));
            QVERIFY(sql.exec(QStringLiteral("UPDATE v_ma_precios SET Precio4 = 2.5 WHERE "
                                            "idarticulo = '%1' AND idlista = '1'")
                                 .arg(mIds[i])));
        }
        // Article C has no row in the price list: with the list it is not shown.
        QVERIFY(sql.exec(
            QStringLiteral("DELETE FROM v_ma_precios WHERE idarticulo = '%1'").arg(mIds[20])));
    }
    void cleanupTestCase() {
        gDB().gCnn.Close();
        mDemo.reset();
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
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("claseOferta");
        QTest::addColumn<int>("reanudar"); // index into the identifiers, -1 for none
        QTest::addColumn<QList<int>>("vistos");
        QList<int> despuesDeC;
        for (int i = 21; i < 40; ++i)
            despuesDeC.append(i);
        QTest::newRow("ofertas") << ""
                                 << "4" << -1 << QList<int>({5, 10, 20});
        QTest::newRow("ofertas de la lista") << "1"
                                             << "4" << -1 << QList<int>({5, 10});
        QTest::newRow("despues de C") << ""
                                      << "4" << 20 << despuesDeC;
        QTest::newRow("despues de C en la lista") << "1"
                                                  << "4" << 20 << despuesDeC;
        QTest::newRow("despues de A")
            << ""
            << "4" << 5
            << QList<int>({6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                           23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
        QTest::newRow("despues del ultimo") << ""
                                            << "4" << 39 << QList<int>();
        QTest::newRow("sin clase de oferta") << ""
                                             << "" << -1 << QList<int>();
        QTest::newRow("sin clase de oferta, reanudando") << ""
                                                         << "" << 37 << QList<int>({38, 39});
    }
    void pasadasSobreLaDemo() {
        QFETCH(QString, lista);
        QFETCH(QString, claseOferta);
        QFETCH(int, reanudar);
        QFETCH(QList<int>, vistos);
        QStringList esperados;
        for (const int i : vistos)
            esperados.append(mIds[i]);
        const AjustesPrecio ajustes = Ajustes(lista, "1", claseOferta);
        QCOMPARE(Pasada(ajustes, reanudar < 0 ? QString() : mIds[reanudar]), esperados);
        QVERIFY(mOperador.mensajes().isEmpty());
    }
};

QTEST_MAIN(TstRotacionOfertas)
#include "tst_rotacionofertas.moc"
