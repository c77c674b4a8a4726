#pragma once

// Checks that hold for the demo ERP on every database (the SQLite files and PostgreSQL): its
// objects and columns, the article lookup's columns, text compared without regard to case, the
// DEMO user and the statistics keys. Each check reads its row of a `_data()` table; the test
// classes call them from their slots.

#include "core/common/Comun.h"
#include "core/demo/DemoErp.h"
#include "support/core/FilasSql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace ComprobacionesDemo {

inline QString valor(QSqlDatabase base, const QString& sentencia) {
    const auto resultado = FilasSql(base, sentencia);
    return resultado.isEmpty() ? QString() : resultado.first().value(0);
}

inline const QStringList kColumnasBuscadas{"IdArticulo",   "CodigoBarra",  "CodigoBarraDUN",
                                           "CodigoBarra1", "CodigoBarra2", "CodigoBarra3",
                                           "CodigoBarra4"};

inline void datosObjetos() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("objeto");
    QTest::addColumn<QStringList>("columnas");
    QTest::newRow("configuracion")
        << "erp"
        << "TA_CONFIGURACION"
        << QStringList{"CLAVE", "Grupo", "VALOR", "valoraux", "PoliticaNegocio"};
    QTest::newRow("articulos") << "erp"
                               << "V_MA_ARTICULOS"
                               << QStringList{"IdArticulo",   "Descripcion",    "Presentacion",
                                              "CodigoBarra",  "CodigoBarraDUN", "CodigoBarra1",
                                              "CodigoBarra2", "CodigoBarra3",   "CodigoBarra4",
                                              "IdUnidad",     "UD_TTE",         "UMCB1",
                                              "UMCB2",        "UMCB3",          "UMCB4",
                                              "RutaImagen",   "Precio",         "Precio1",
                                              "Precio4"};
    QTest::newRow("precios") << "erp"
                             << "v_ma_precios"
                             << QStringList{"idlista", "idarticulo", "Precio", "Precio1",
                                            "Precio4"};
    QTest::newRow("usuarios") << "erp"
                              << "TA_USUARIOS"
                              << QStringList{"NOMBRE", "SISTEMA", "Password", "Administrador"};
    QTest::newRow("acciones") << "erp"
                              << "V_MV_CPTEACCIONES"
                              << QStringList{"TC",          "IdComprobante", "IdComplemento",
                                             "Tipo_accion", "FECHAHORA",     "Usuario",
                                             "PC",          "SYSTEMUSER",    "Proceso",
                                             "ProcesoLote", "Cuenta"};
    QTest::newRow("tareas") << "erp"
                            << "TA_TAREAS" << QStringList{"USUARIO", "TAREA"};
    QTest::newRow("menu") << "erp"
                          << "TA_MENU" << QStringList{"Clave", "Proceso", "Nombre"};
    QTest::newRow("accesos") << "erp"
                             << "Control_Acceso"
                             << QStringList{"Maquina", "Usuario", "Formulario",
                                            "Tarea",   "Ingreso", "NombreUsuario"};
    QTest::newRow("errores") << "erp"
                             << "AUX_ERR"
                             << QStringList{"Proceso", "fecha", "error",  "Descripcion",
                                            "Sql",     "PC",    "Usuario"};
    QTest::newRow("estadisticas") << "estadisticas"
                                  << "TA_CONFIGURACION"
                                  << QStringList{"CLAVE", "Grupo", "VALOR", "valoraux",
                                                 "PoliticaNegocio"};
}
inline void objetoConSusColumnas(QSqlDatabase erp, QSqlDatabase estadisticas) {
    QFETCH(QString, base);
    QFETCH(QString, objeto);
    QFETCH(QStringList, columnas);
    QSqlDatabase db = base == QLatin1String("erp") ? erp : estadisticas;
    // PostgreSQL keeps unquoted names in lower case.
    const QSqlRecord registro =
        db.record(db.driverName() == QLatin1String("QPSQL") ? objeto.toLower() : objeto);
    QVERIFY2(!registro.isEmpty(), qPrintable(objeto));
    for (const QString& columna : columnas)
        QVERIFY2(registro.indexOf(columna) >= 0, qPrintable(objeto + "." + columna));
}

// The lookup's columns: one article for each, found by plain SQL and by nothing else.
inline void datosColumnasBuscadas() {
    QTest::addColumn<QString>("columna");
    for (const QString& columna : kColumnasBuscadas)
        QTest::newRow(qPrintable(columna)) << columna;
}
inline void articuloPorColumna(QSqlDatabase erp) {
    QFETCH(QString, columna);
    const auto conCodigo =
        FilasSql(erp, QStringLiteral("SELECT IdArticulo, %1 FROM V_MA_ARTICULOS WHERE %1 IS "
                                     "NOT NULL AND %1 <> '' ORDER BY IdArticulo DESC")
                          .arg(columna));
    QVERIFY2(!conCodigo.isEmpty(), "no article carries this code");
    for (const QStringList& articulo : conCodigo) {
        const auto encontrados =
            FilasSql(erp, QStringLiteral("SELECT IdArticulo FROM V_MA_ARTICULOS WHERE %1 = %2")
                              .arg(columna, LiteralSql(articulo.at(1))));
        QCOMPARE(encontrados, QList<QStringList>{{articulo.at(0)}});
    }
}

// Text compares as under SQL Server's default collation, also through the indexes.
inline void datosTexto() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("clave") << "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'verificaoferta'"
                           << "SI";
    QTest::newRow("usuario") << "SELECT SISTEMA FROM TA_USUARIOS WHERE NOMBRE = 'Demo'"
                             << "cn000pr";
    QTest::newRow("sistema") << "SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'demo' AND "
                                "SISTEMA IN ('CN000PR', 'brio')"
                             << "DEMO";
    QTest::newRow("menu") << "SELECT TA_MENU.Nombre FROM TA_TAREAS INNER JOIN TA_MENU ON "
                             "TA_TAREAS.TAREA = TA_MENU.Clave WHERE TA_TAREAS.USUARIO = "
                             "'demo' AND TA_MENU.Proceso LIKE '%verificador%'"
                          << "Verificador de precios";
    QTest::newRow("unidad") << "SELECT MIN(IdUnidad) FROM V_MA_ARTICULOS WHERE IdUnidad = 'uni'"
                            << "UNI";
}
inline void textoSinDistinguirMayusculas(QSqlDatabase erp) {
    QFETCH(QString, sentencia);
    QFETCH(QString, esperado);
    QCOMPARE(valor(erp, sentencia), esperado);
}

inline void usuarioDemoConClaveCodificada(QSqlDatabase erp) {
    const QString guardada =
        valor(erp, "SELECT Password FROM TA_USUARIOS WHERE NOMBRE = 'DEMO' AND SISTEMA = "
                   "'cn000pr'");
    QVERIFY(!guardada.isEmpty());
    QVERIFY(guardada != DemoErp::kClave);
    QCOMPARE(DecodificarTexto(guardada), DemoErp::kClave);
}

inline void datosEstadisticas() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("timeout") << "TimeOut"
                             << "30";
    QTest::newRow("cuenta") << "FTP_CODIGOCTA"
                            << "";
}
inline void estadisticasConSusClaves(QSqlDatabase estadisticas) {
    QFETCH(QString, clave);
    QFETCH(QString, esperado);
    const auto fila =
        FilasSql(estadisticas, QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = %1")
                                   .arg(LiteralSql(clave)));
    QCOMPARE(fila, QList<QStringList>{{esperado}});
}

} // namespace ComprobacionesDemo
