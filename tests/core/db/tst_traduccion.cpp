// Statement rewriting: synonym tables, the Oracle dictionary, the Oracle script runner, and
// our SQLite and PostgreSQL dialects, as tables of statement in, statement out.

#include "BasePrueba.h"
#include "core/db/TraduccionSql.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

using namespace prueba;
using namespace TraduccionSql;

namespace {
const QString kOracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ERP;");
}

class TstTraduccion : public QObject {
    Q_OBJECT

private slots:
    void sinonimos_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("esAdmin");
        QTest::addColumn<bool>("confidencialidad");
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("salida");
        QTest::newRow("admin marcado no se redirige")
            << "SELECT * FROM @Admin_MA_CUENTAS WHERE X=1" << false << true << "verificador"
            << "SELECT * FROM MA_CUENTAS WHERE X=1";
        QTest::newRow("redirige") << "SELECT * FROM MA_CUENTAS WHERE X=1" << false << true
                                  << "verificador"
                                  << "SELECT * FROM SS_MA_CUENTAS WHERE X=1";
        QTest::newRow("al final no") << "SELECT * FROM MA_CUENTAS" << false << true << "verificador"
                                     << "SELECT * FROM MA_CUENTAS";
        QTest::newRow("asientos sin confidencialidad")
            << "SELECT * FROM MV_ASIENTOS , MA_CUENTAS WHERE @Admin_X=1" << false << false
            << "verificador"
            << "SELECT * FROM MV_ASIENTOS , MA_CUENTAS WHERE X=1";
        QTest::newRow("asientos con confidencialidad")
            << "SELECT * FROM MV_ASIENTOS WHERE 1=1" << false << true << "verificador"
            << "SELECT * FROM SS_MV_ASIENTOS WHERE 1=1";
        QTest::newRow("administrador") << "SELECT * FROM @Admin_MA_CUENTAS , V_TA_CAJAS WHERE 1"
                                       << true << true << "verificador"
                                       << "SELECT * FROM MA_CUENTAS , V_TA_CAJAS WHERE 1";
        QTest::newRow("ccosto con guion")
            << "SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE 1=1 AND (AC_CUENTASDIARIO x)" << false
            << true << "verificador"
            << "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1 AND (SS_AC_CUENTASDIARIO x)";
        QTest::newRow("prefijos y puntos")
            << "SELECT V_TA_DEPOSITO.ID,V_TA_FAMILIAS.N, {MA_CUENTAS.C} FROM V_TA_DEPOSITO "
               "JOIN (V_TA_FAMILIAS ) ON (V_TA_CAJAS.A=1)"
            << false << true << "verificador"
            << "SELECT SS_V_TA_DEPOSITO.ID,SS_V_TA_FAMILIAS.N, {SS_MA_CUENTAS.C} FROM "
               "SS_V_TA_DEPOSITO JOIN (SS_V_TA_FAMILIAS ) ON (SS_V_TA_CAJAS.A=1)";
        QTest::newRow("programa de existencias")
            << "SELECT * FROM V_TA_DEPOSITO , V_TA_FAMILIAS WHERE 1" << false << true << "InfStock"
            << "SELECT * FROM V_TA_DEPOSITO , SS_V_TA_FAMILIAS WHERE 1";
        QTest::newRow("programa de familias")
            << "SELECT * FROM V_TA_DEPOSITO , V_TA_FAMILIAS WHERE 1" << false << true
            << "INFFAMILIAS"
            << "SELECT * FROM SS_V_TA_DEPOSITO , V_TA_FAMILIAS WHERE 1";
        QTest::newRow("minusculas")
            << "select * from ma_cuentas where 1" << false << true << "verificador"
            << "select * from SS_MA_CUENTAS where 1";
        // A literal is data: neither the marker nor a table name inside one is rewritten.
        QTest::newRow("marca dentro de un literal")
            << "SELECT * FROM V_MA_ARTICULOS WHERE idarticulo = '@Admin_10001'" << false << true
            << "verificador"
            << "SELECT * FROM V_MA_ARTICULOS WHERE idarticulo = '@Admin_10001'";
        QTest::newRow("marca dentro de un literal, administrador")
            << "SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRA = '@admin_7790001'" << true << true
            << "verificador"
            << "SELECT * FROM V_MA_ARTICULOS WHERE CODIGOBARRA = '@admin_7790001'";
        QTest::newRow("marca fuera y dentro")
            << "SELECT * FROM @Admin_MA_CUENTAS WHERE X = '@Admin_MA_CUENTAS '" << false << true
            << "verificador"
            << "SELECT * FROM MA_CUENTAS WHERE X = '@Admin_MA_CUENTAS '";
        QTest::newRow("tabla dentro de un literal")
            << "SELECT * FROM MA_CUENTAS WHERE NOMBRE = ' MA_CUENTAS ' AND (V_TA_CAJAS.A = 1)"
            << false << true << "verificador"
            << "SELECT * FROM SS_MA_CUENTAS WHERE NOMBRE = ' MA_CUENTAS ' AND (SS_V_TA_CAJAS.A = "
               "1)";
        QTest::newRow("apostrofe doblado")
            << "SELECT * FROM T WHERE A = 'O''@Admin_X' AND @Admin_B = 1" << false << true
            << "verificador"
            << "SELECT * FROM T WHERE A = 'O''@Admin_X' AND B = 1";
        QTest::newRow("literal sin cerrar")
            << "SELECT * FROM T WHERE @Admin_A = '@Admin_" << false << true << "verificador"
            << "SELECT * FROM T WHERE A = '@Admin_";
        QTest::newRow("asientos solo dentro de un literal")
            << "SELECT * FROM MA_CUENTAS WHERE X = 'MV_ASIENTOS' AND 1=1" << false << false
            << "verificador"
            << "SELECT * FROM SS_MA_CUENTAS WHERE X = 'MV_ASIENTOS' AND 1=1";
        QTest::newRow("marca de administrador solo en un literal")
            << "SELECT * FROM MA_CUENTAS WHERE X = '@admin_' AND 1=1" << false << true
            << "verificador"
            << "SELECT * FROM SS_MA_CUENTAS WHERE X = '@admin_' AND 1=1";
    }
    void sinonimos() {
        QFETCH(QString, entrada);
        QFETCH(bool, esAdmin);
        QFETCH(bool, confidencialidad);
        QFETCH(QString, programa);
        QFETCH(QString, salida);
        QCOMPARE(SS_TSinonimos(entrada, esAdmin, confidencialidad, programa), salida);
    }

    void oracle_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::newRow("top con order by")
            << "SELECT top 10 CODIGO FROM ARTICULOS WHERE A=1 ORDER BY CODIGO"
            << "SELECT  CODIGO FROM ARTICULOS WHERE A=1    AND ROWNUM <= 10  ORDER BY CODIGO";
        QTest::newRow("top sin where") << "SELECT TOP 1 * FROM T"
                                       << "SELECT  * FROM T  WHERE ROWNUM <= 1  ";
        QTest::newRow("top con group by")
            << "SELECT TOP 5 A, COUNT(*) FROM T WHERE B=2 GROUP BY A"
            << "SELECT  A, COUNT(*) FROM T WHERE B=2    AND ROWNUM <= 5  GROUP BY A ";
        QTest::newRow("texto vacio") << "SELECT A FROM T WHERE NOMBRE = ''"
                                     << "SELECT A FROM T WHERE NOMBRE  IS NULL ";
        QTest::newRow("texto vacio pegado") << "SELECT '' AS A FROM T WHERE N=''"
                                            << "SELECT '' AS A FROM T WHERE N IS NULL ";
        QTest::newRow("una palabra") << "len"
                                     << "LENGTH";
        QTest::newRow("una palabra otra") << "LENX"
                                          << "LENX";
        QTest::newRow("len con blancos") << "SELECT LEN  (A), LEN(B) FROM T"
                                         << "SELECT LENGTH(A), LENGTH(B) FROM T";
        QTest::newRow("corchetes") << "SELECT [A] FROM [T]"
                                   << "SELECT \"A\" FROM \"T\"";
        QTest::newRow("fecha iso") << "SELECT * FROM T WHERE F = '2024-03-05'"
                                   << "SELECT * FROM T WHERE F = TO_DATE('05/03/2024','DD/MM/"
                                      "YYYY')";
        QTest::newRow("fecha ya convertida")
            << "SELECT * FROM T WHERE F = TO_DATE('05/03/2024','DD/MM/YYYY')"
            << "SELECT * FROM T WHERE F = TO_DATE('05/03/2024','DD/MM/YYYY')";
        QTest::newRow("funciones")
            << "SELECT Charindex('a', B), SUBSTRING(C,1,2), ISNULL(D,0), CONVERT(INT, E) FROM T"
            << "SELECT InStr('a', B), SUBSTR(C,1,2), NVL(D,0), TO_NUMBER( E) FROM T";
        QTest::newRow("estilo 103") << "SELECT CONVERT(NVARCHAR, F, 103), ROUND(103) FROM T"
                                    << "SELECT TO_CHAR( F, 'DD/MM/YYYY'), ROUND(103) FROM T";
    }
    void oracle() {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(ORACLE_Dicc(entrada, kOracle), salida);
        // Elsewhere the statement is left alone.
        QCOMPARE(ORACLE_Dicc(entrada, "PROVIDER=SQLOLEDB;Server=S;"), entrada);
    }

    void oracleIrrecuperable_data() {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("apostrofe sin cerrar") << "SELECT * FROM T WHERE A = 'abc";
        QTest::newRow("top sin cuerpo") << "SELECT TOP 10";
    }
    void oracleIrrecuperable() {
        QFETCH(QString, entrada);
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, ORACLE_Dicc(entrada, kOracle));
    }

    void scriptOracle_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("sentencias");
        QTest::newRow("transaccion")
            << "BEGIN TRANSACTION\r\nINSERT INTO T VALUES (1)\r\nGO\r\nCOMMIT TRANSACTION"
            << QStringList{"SET TRANSACTION", "INSERT INTO T VALUES (1)", "COMMIT"};
        QTest::newRow("nocount y texto previo")
            << "SET NOCOUNT ON SELECT 1 IF NOT EXISTS (SELECT 1) UPDATE T SET A=1 IF EXISTS (X) "
               "DROP TABLE Y"
            << QStringList{"IF NOT EXISTS (SELECT 1)", "UPDATE T SET A=1", "IF EXISTS (X)",
                           "DROP TABLE Y"};
        QTest::newRow("rollback trans")
            << "BEGIN TRANS DELETE FROM T ROLLBACK TRANS"
            << QStringList{"SET TRANSACTION", "DELETE FROM T", "ROLLBACK"};
    }
    void scriptOracle() {
        QFETCH(QString, script);
        QFETCH(QStringList, sentencias);
        QCOMPARE(DividirScriptOracle(NormalizarScript(script)), sentencias);
        QCOMPARE(FiltrarSentenciaOracle("IF NOT EXISTS (SELECT 1)"), QString());
        QCOMPARE(FiltrarSentenciaOracle("set nocount on"), QString());
        QCOMPARE(FiltrarSentenciaOracle("IF EXISTS (X)"), QStringLiteral("IF EXISTS (X)"));
    }

    void dialectos_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::newRow("top y nolock")
            << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(c)) ='12'"
            << "SELECT * FROM T   WHERE LTRIM(RTRIM(c)) ='12' COLLATE NOCASE LIMIT 1"
            << "SELECT * FROM T   WHERE LTRIM(RTRIM(c)) ='12' LIMIT 1";
        QTest::newRow("blanco final del literal")
            << "SELECT * FROM TA_TAREAS  WITH (NOLOCK) WHERE (USUARIO = 'DEMO ')"
            << "SELECT * FROM TA_TAREAS  WHERE (USUARIO = 'DEMO' COLLATE NOCASE)"
            << "SELECT * FROM TA_TAREAS  WHERE (USUARIO = 'DEMO')";
        QTest::newRow("literal sin comparar") << "INSERT INTO T VALUES ('a ', 'b''c ')"
                                              << "INSERT INTO T VALUES ('a ', 'b''c ')"
                                              << "INSERT INTO T VALUES ('a ', 'b''c ')";
        QTest::newRow("funciones")
            << "select  getDate() as fecha, ISNULL(A,B), LEN(C), [Nombre] FROM T"
            << "select  datetime('now','localtime') as fecha, IFNULL(A,B), LENGTH(C), \"Nombre\" "
               "FROM T"
            << "select  LOCALTIMESTAMP as fecha, COALESCE(A,B), LENGTH(C), \"nombre\" FROM T";
        QTest::newRow("dentro de literales nada")
            << "SELECT 'with(nolock) [x] ISNULL(' AS A FROM T WHERE A <> 'x  '"
            << "SELECT 'with(nolock) [x] ISNULL(' AS A FROM T WHERE A <> 'x' COLLATE NOCASE"
            << "SELECT 'with(nolock) [x] ISNULL(' AS A FROM T WHERE A <> 'x'";
        QTest::newRow("top con orden") << "SELECT DISTINCT TOP 3 A FROM T ORDER BY A;"
                                       << "SELECT DISTINCT A FROM T ORDER BY A LIMIT 3"
                                       << "SELECT DISTINCT A FROM T ORDER BY A LIMIT 3";
        QTest::newRow("unicode") << "SELECT * FROM T WHERE A = N'x'"
                                 << "SELECT * FROM T WHERE A = 'x' COLLATE NOCASE"
                                 << "SELECT * FROM T WHERE A = 'x'";
    }
    void dialectos() {
        QFETCH(QString, entrada);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QCOMPARE(TraducirDialecto(entrada, Dialecto::SQLite), sqlite);
        QCOMPARE(TraducirDialecto(entrada, Dialecto::PostgreSQL), postgres);
        QCOMPARE(TraducirDialecto(entrada, Dialecto::SqlServer), entrada);
        QCOMPARE(TraducirDialecto(entrada, Dialecto::Oracle), entrada);
    }

    void lotes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("piezas");
        QTest::newRow("una sentencia") << "UPDATE T SET A = 'x\r\ny' WHERE B = 1"
                                       << QStringList{"UPDATE T SET A = 'x\r\ny' WHERE B = 1"};
        QTest::newRow("registro de acceso")
            << "BEGIN TRANSACTION \r\r\rINSERT INTO Control_Acceso (A) VALUES ('COMMIT ')\r"
            << QStringList{"SET TRANSACTION", "INSERT INTO Control_Acceso (A) VALUES ('COMMIT ')"};
        QTest::newRow("punto y coma") << "DELETE FROM T; INSERT INTO T VALUES (1);"
                                      << QStringList{"DELETE FROM T", "INSERT INTO T VALUES (1)"};
        QTest::newRow("nombre con palabra") << "SELECT FECHA_UPDATE, ROLLBACKS FROM T"
                                            << QStringList{"SELECT FECHA_UPDATE, ROLLBACKS FROM T"};
        QTest::newRow("aislamiento") << "SET TRANSACTION ISOLATION LEVEL READ COMMITTED"
                                     << QStringList{"SET TRANSACTION ISOLATION LEVEL READ "
                                                    "COMMITTED"};
        QTest::newRow("sin nocount")
            << "SET NOCOUNT ON\r\nUPDATE T SET A = 1" << QStringList{"UPDATE T SET A = 1"};
        QTest::newRow("solo commit") << "COMMIT TRANSACTION" << QStringList{"COMMIT"};
    }
    void lotes() {
        QFETCH(QString, texto);
        QFETCH(QStringList, piezas);
        QCOMPARE(DividirLote(texto, Dialecto::SQLite), piezas);
        QCOMPARE(DividirLote(texto, Dialecto::SqlServer), QStringList{texto});
    }

    // The script runner on a session whose connection text names ORACLE (a SQLite file of
    // that name): statements one by one, in one transaction, text before the first keyword
    // and IF NOT EXISTS never run.
    void ejecutaScriptOracle_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("afectadas");
        QTest::addColumn<int>("filas");
        QTest::newRow("cuatro lineas")
            << "BEGIN TRANSACTION\r\nINSERT INTO T VALUES (1)\r\nGO\r\nCOMMIT TRANSACTION"
            << qint64(1) << 1;
        QTest::newRow("rollback") << "BEGIN TRANSACTION\r\nINSERT INTO T VALUES (1)\r\n"
                                     "INSERT INTO T VALUES (2)\r\nROLLBACK TRANSACTION"
                                  << qint64(2) << 0;
        QTest::newRow("texto previo y if not exists")
            << "SELECT * FROM NADA IF NOT EXISTS (SELECT * FROM NADA) INSERT INTO T VALUES (3)"
            << qint64(1) << 1;
        QTest::newRow("falla a mitad") << "INSERT INTO T VALUES (4) INSERT INTO NADA VALUES (1) "
                                          "INSERT INTO T VALUES (5)"
                                       << qint64(1) << 1;
    }
    void ejecutaScriptOracle() {
        QFETCH(QString, script);
        QFETCH(qint64, afectadas);
        QFETCH(int, filas);
        CarpetaProgramaTemporal carpeta;
        crearSqlite(carpeta.ruta("ORACLE.db"), {"CREATE TABLE T (ID INTEGER)"});
        DB_Dll sesion;
        sesion.OpenServerADODB(false, 3, "PROVIDER=SQLOLEDB;Server=sqlite;Database =ORACLE.db;",
                               false, false);
        QVERIFY(sesion.gOpenFlag);
        OperadorGuionado operador;
        qint64 registros = 0;
        sesion.EjecutaConsultaSQL(script, registros);
        QCOMPARE(registros, afectadas);
        sesion.gCnn.Close();
        QCOMPARE(leerSqlite(carpeta.ruta("ORACLE.db"), "SELECT COUNT(*) FROM T").toInt(), filas);
        QVERIFY(operador.mensajes().isEmpty());
    }
};

PRUEBA_SIN_VENTANAS(TstTraduccion)
#include "tst_traduccion.moc"
