#pragma once

// A demo ERP with the articles the shopper's details are checked on: a packaged article whose
// presentation states its content, one on offer, a weighed cheese whose scale code is 4321, and
// a salami sold by the piece (4322), and articles of GS1 codes: their GTINs kept as GTIN-13 in
// the main barcode (G100), as GTIN-12 in the second alternative barcode (G200), as GTIN-8 in the
// box barcode (G400), and a variable-measure cheese's GTIN-14 (G300).
// Scale labels read here: prefixes 20 to 29, the PLU in digits 3 to 6 (the identifier), the
// value in digits 7 to 12.

#include "support/core/DemoTemporal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace comprador {

// A scale label: `doce` digits and their GS1 check digit.
inline QString Etiqueta(const QString& doce) {
    int suma = 0;
    for (int i = 0; i < doce.size(); ++i)
        suma += (doce.at(doce.size() - 1 - i).digitValue()) * (i % 2 == 0 ? 3 : 1);
    return doce + QString::number((10 - suma % 10) % 10);
}

class FichaComprador {
public:
    FichaComprador()
        : mDemo(40, false) {
        mBase = mDemo.erp();
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra, "
            "IdUnidad, Precio1, Precio4) VALUES ('K100', 'Yerba Mate Suave', '500 g', "
            "'7790000000017', 'UN', 1234.5, 0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra, "
            "IdUnidad, Precio1, Precio4) VALUES ('K200', 'Aceite de Girasol', 'Botella 1,5 L', "
            "'7790000000024', 'UN', 980, 890)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, IdUnidad, "
            "Precio1, Precio4) VALUES ('4321', 'Queso Tybo', 'Por kg', 'KG', 8990, 0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, IdUnidad, "
            "Precio1, Precio4) VALUES ('4322', 'Salame tandilero', 'Pieza 250 g', 'UN', 4509.9, "
            "0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra, "
            "IdUnidad, Precio1, Precio4) VALUES ('G100', 'Leche entera', '1 L', '7791111000012', "
            "'UN', 1500, 0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra2, "
            "IdUnidad, Precio1, Precio4) VALUES ('G200', 'Galletitas', '300 g', '012345678905', "
            "'UN', 800, 0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarra, "
            "IdUnidad, Precio1, Precio4) VALUES ('G300', 'Queso azul', 'Por kg', "
            "'97791111000008', 'KG', 12000, 0)");
        Sql("INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, Presentacion, CodigoBarraDUN, "
            "IdUnidad, Precio1, Precio4) VALUES ('G400', 'Chicles', 'Caja', '96385074', 'UN', "
            "300, 0)");
        for (const char* id : {"K100", "K200", "4321", "4322", "G100", "G200", "G300", "G400"})
            Sql(QStringLiteral("INSERT INTO v_ma_precios (idlista, idarticulo, Precio1, Precio4) "
                               "SELECT '1', IdArticulo, Precio1, Precio4 FROM V_MA_ARTICULOS "
                               "WHERE IdArticulo = '%1'")
                    .arg(QLatin1String(id)));
        Ajustar("Verificador_BalanzaPLU", "3,4");
        Ajustar("Verificador_BalanzaValorPos", "7,6,2");
    }

    DemoTemporal& demo() { return mDemo; }

    void Ajustar(const QString& clave, const QString& valor) {
        QSqlQuery borrar(mBase);
        borrar.prepare(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ?"));
        borrar.addBindValue(clave.toUpper());
        QVERIFY2(borrar.exec(), qPrintable(borrar.lastError().text()));
        QSqlQuery poner(mBase);
        poner.prepare(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) VALUES (?, 'DATOS', ?)"));
        poner.addBindValue(clave.toUpper());
        poner.addBindValue(valor);
        QVERIFY2(poner.exec(), qPrintable(poner.lastError().text()));
    }
    // Every detail on, or off.
    void Todos(bool activos) {
        for (const char* clave : {"Verificador_Balanza", "Verificador_PrecioUnidad",
                                  "Verificador_AhorroOferta", "Verificador_Voz"})
            Ajustar(QLatin1String(clave), activos ? QStringLiteral("SI") : QStringLiteral("NO"));
    }

    void Sql(const QString& sentencia) {
        QSqlQuery consulta(mBase);
        QVERIFY2(consulta.exec(sentencia), qPrintable(consulta.lastError().text()));
    }

private:
    DemoTemporal mDemo;
    QSqlDatabase mBase;
};

} // namespace comprador
