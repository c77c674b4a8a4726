// The session's lookups: their statements, results and failure handling, SQLValue, and how
// values are written into statements.

#include "BasePrueba.h"
#include "core/db/SentenciasSql.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QLocale>

using namespace prueba;

class TstConsultas : public QObject {
    Q_OBJECT

    CarpetaProgramaTemporal* mCarpeta = nullptr;

private slots:
    void init() {
        mCarpeta = new CarpetaProgramaTemporal;
        crearSqlite(mCarpeta->ruta("erp.db"),
                    esquemaBasico() +
                        QStringList{"INSERT INTO TA_USUARIOS VALUES ('O''HARA', 'x', '1')",
                                    "INSERT INTO TA_USUARIOS VALUES ('PEREZ', 'y', NULL)",
                                    "CREATE TABLE v_ta_unidadNegocio (codigo TEXT, razon_social "
                                    "TEXT, Cuit TEXT, importe REAL)",
                                    "INSERT INTO v_ta_unidadNegocio VALUES (' 12 ', 'Almacén "
                                    "Norte', '30-1', 12.5)"});
        abrirSqlite(gDB(), "erp.db");
        QVERIFY(gDB().gOpenFlag);
    }
    void cleanup() {
        reiniciar(gDB());
        delete mCarpeta;
    }

    void sentenciaExisteEnTabla_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("texto") << QVariant(" 12 ") << 8 << ""
                               << "SELECT TOP 1  * FROM v_ta_unidadNegocio with(nolock)  WHERE "
                                  "LTRIM(RTRIM(codigo)) ='12'";
        QTest::newRow("apostrofe") << QVariant("O'Hara") << 8 << ""
                                   << "SELECT TOP 1  * FROM v_ta_unidadNegocio with(nolock)  "
                                      "WHERE LTRIM(RTRIM(codigo)) ='O''Hara'";
        QTest::newRow("condicion con where")
            << QVariant() << 8 << "x WHERE codigo = '12'"
            << "SELECT TOP 1 * FROM v_ta_unidadNegocio with(nolock)  x WHERE codigo = '12'";
        QTest::newRow("condicion sin where")
            << QVariant() << 8 << "codigo = '12'"
            << "SELECT TOP 1 * FROM v_ta_unidadNegocio with(nolock)  WHERE codigo = '12'";
        QTest::newRow("numero") << QVariant("12.5kg") << 5 << ""
                                << "SELECT TOP 1 * FROM v_ta_unidadNegocio with(nolock)  WHERE "
                                   "codigo = 12.5";
        QTest::newRow("no numero") << QVariant("abc") << 3 << ""
                                   << "SELECT TOP 1 * FROM v_ta_unidadNegocio with(nolock)  WHERE "
                                      "codigo = 0";
        QTest::newRow("fecha") << QVariant(" 2024-03-05 ") << 7 << ""
                               << "SELECT TOP 1 * FROM v_ta_unidadNegocio with(nolock)  WHERE "
                                  "codigo = '2024-03-05' ";
        QTest::newRow("otro texto") << QVariant("1; DROP TABLE x") << 2 << ""
                                    << "SELECT TOP 1 * FROM v_ta_unidadNegocio with(nolock)  "
                                       "WHERE codigo = '1; DROP TABLE x'";
    }
    void sentenciaExisteEnTabla() {
        QFETCH(QVariant, valor);
        QFETCH(int, tipo);
        QFETCH(QString, condicion);
        QFETCH(QString, sentencia);
        QCOMPARE(
            SentenciasSql::ExisteEnTabla("v_ta_unidadNegocio", valor, "codigo", tipo, condicion),
            sentencia);
    }

    // The settings load's call: the recordset stays open on the row found.
    void existeEnTablaDejaElRecordset() {
        Recordset rs;
        QVERIFY(gDB().ExisteEnTabla("v_ta_unidadNegocio", " 12 ", "codigo", &rs, 8, "", true));
        QCOMPARE(rs.Fuente(), QStringLiteral("SELECT TOP 1  * FROM v_ta_unidadNegocio "
                                             "with(nolock)  WHERE LTRIM(RTRIM(codigo)) ='12'"));
        QCOMPARE(rs.Campo("razon_social").toString(), QStringLiteral("Almacén Norte"));
        QCOMPARE(rs.Campo("cuit").toString(), QStringLiteral("30-1"));
        QVERIFY(!gDB().ExisteEnTabla("v_ta_unidadNegocio", "13", "codigo", &rs));
        QVERIFY(gDB().ExisteEnTabla("TA_USUARIOS", "o'hara", "NOMBRE"));
        QVERIFY(gDB().ExisteEnTabla("v_ta_unidadNegocio", "12.5", "importe", nullptr, 5));
    }

    void sentenciaDatosTabla_data() {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<bool>("usaTrim");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("texto recortado") << QVariant(8) << true << ""
                                         << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE "
                                            "LTRIM(RTRIM(nombre)) ='O''Hara' ";
        QTest::newRow("apostrofe como tipo") << QVariant("'") << false << "CLAVE <> ''"
                                             << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  "
                                                "WHERE nombre =' O''Hara '  AND CLAVE <> ''";
        QTest::newRow("numero") << QVariant(3) << true << "A = 1"
                                << "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre = "
                                   "0 AND A = 1";
    }
    void sentenciaDatosTabla() {
        QFETCH(QVariant, tipo);
        QFETCH(bool, usaTrim);
        QFETCH(QString, condicion);
        QFETCH(QString, sentencia);
        QCOMPARE(SentenciasSql::DatosTabla("ta_usuarios", " O'Hara ", "nombre", tipo, condicion,
                                           usaTrim),
                 sentencia);
    }

    void datosTabla_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("existe") << " o'hara " << QVariant("1");
        QTest::newRow("nulo") << "perez" << QVariant("");
        QTest::newRow("no existe") << "NADIE" << QVariant("");
    }
    void datosTabla() {
        QFETCH(QString, usuario);
        QFETCH(QVariant, esperado);
        OperadorGuionado operador;
        QCOMPARE(gDB().DatosTabla("ta_usuarios", usuario, "Administrador", "nombre"), esperado);
        QVERIFY(operador.mensajes().isEmpty());
    }

    // Failures: ignored on request; otherwise the lookup's own box (no log line), after the
    // open's error treatment.
    void datosTablaFallida_data() {
        QTest::addColumn<bool>("ignora");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QVariant>("resultado");
        const QString abrir = QStringLiteral("QSQLITE - AbrirRecordset Aviso al operador!!! - 5 ");
        QTest::newRow("ignora") << true << QStringList{abrir} << QVariant("");
        // Abort leaves the result as it stands: the empty variant.
        QTest::newRow("no ignora")
            << false << QStringList{abrir, "Aviso al Operador"} << QVariant();
    }
    void datosTablaFallida() {
        QFETCH(bool, ignora);
        QFETCH(QStringList, titulos);
        QFETCH(QVariant, resultado);
        gDB().gLogErr = mCarpeta->ruta("sesion.log");
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::Abortar);
        QCOMPARE(gDB().DatosTabla("NADA", "x", "A", "B", 8, "", true, ignora), resultado);
        QStringList vistos;
        for (const auto& m : operador.mensajes())
            vistos.append(m.titulo);
        QCOMPARE(vistos, titulos);
        if (!ignora)
            QCOMPARE(operador.mensajes().last().estilo, 2 + 16);
    }

    // With the session closed after the open, the empty variant.
    void datosTablaSesionCerrada() {
        gDB().gCnn.Close();
        gDB().gOpenFlag = false;
        OperadorGuionado operador;
        operador.setRespuestaPorDefecto(Operador::Abortar);
        QCOMPARE(gDB().DatosTabla("ta_usuarios", "PEREZ", "CLAVE", "nombre"), QVariant());
    }

    // The table check on a closed session reports as "VerificaCampos".
    void existeTablaDBFallida() {
        gDB().gCnn.Close();
        gDB().gLogErr = mCarpeta->ruta("sesion.log");
        OperadorGuionado operador;
        operador.responder({Operador::Ignorar});
        QVERIFY(!gDB().ExisteTablaDB("TA_USUARIOS"));
        QCOMPARE(operador.mensajes().size(), 1);
        QCOMPARE(operador.mensajes().first().titulo,
                 QStringLiteral("ADODB.Connection - VerificaCampos Aviso al operador!!! - 5 "));
    }

    // A value of a type code, as both lookups write it: never statement text, numbers without
    // exponent or trailing zeros whatever the machine's decimal separator.
    void valorDeTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fecha recortada") << 7 << QVariant(" d'Or ") << "'d''Or' ";
        QTest::newRow("signo y resto") << 4 << QVariant(" -3.50kg") << "-3.5";
        QTest::newRow("mas") << 3 << QVariant("+7") << "7";
        QTest::newRow("dos puntos") << 5 << QVariant("1.2.3") << "1.2";
        QTest::newRow("menos cero") << 5 << QVariant("-0") << "0";
        QTest::newRow("nada numerico") << 3 << QVariant("kg") << "0";
        QTest::newRow("grande sin exponente")
            << 5 << QVariant("12345678901234") << "12345678901234";
        QTest::newRow("otro numero") << 2 << QVariant(0.1) << "0.1";
        QTest::newRow("otro exponente en texto") << 2 << QVariant("1e3") << "1000";
        QTest::newRow("otro texto") << 2 << QVariant("1' OR '1'='1") << "'1'' OR ''1''=''1'";
    }
    void valorDeTipo() {
        QFETCH(int, tipo);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        const QLocale anterior;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const QString resultado = SentenciasSql::ValorDeTipo(tipo, valor);
        QLocale::setDefault(anterior);
        QCOMPARE(resultado, esperado);
    }

    void sqlValue_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("numero") << QVariant(12.5) << "@"
                                << "12.5";
        QTest::newRow("numero en texto") << QVariant("12,5") << "@"
                                         << "12.5";
        QTest::newRow("nulo numerico") << QVariant() << "@"
                                       << "0";
        QTest::newRow("no numero") << QVariant("abc") << "@"
                                   << "0";
        QTest::newRow("texto") << QVariant("Juan") << "'"
                               << "'Juan'";
        QTest::newRow("apostrofe") << QVariant("O'Hara") << "'"
                                   << "'O''Hara'";
        QTest::newRow("nulo texto") << QVariant() << "'"
                                    << "NULL";
        QTest::newRow("otro numero") << QVariant(7) << ""
                                     << "7";
        QTest::newRow("otro texto") << QVariant("x') OR ('1") << ""
                                    << "'x'') OR (''1'";
        QTest::newRow("otro nulo") << QVariant() << "#"
                                   << "NULL";
    }
    void sqlValue() {
        QFETCH(QVariant, valor);
        QFETCH(QString, delimitador);
        QFETCH(QString, esperado);
        // A comma as the machine's decimal separator changes nothing in the statement.
        const QLocale anterior;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const QVariant resultado = gDB().SQLValue(valor, delimitador);
        QLocale::setDefault(anterior);
        QCOMPARE(resultado.toString(), esperado);
    }
};

PRUEBA_SIN_VENTANAS(TstConsultas)
#include "tst_consultas.moc"
