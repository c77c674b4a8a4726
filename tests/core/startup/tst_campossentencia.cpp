#include "core/startup/CamposSentencia.h"
#include "support/core/Prueba.h"

#include <QtTest>

class TstCamposSentencia : public QObject {
    Q_OBJECT

private slots:
    void init() { gCampos.clear(); }

    void agregarCampo_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("sql");
        QTest::newRow("texto") << "PC01"
                               << "'"
                               << "PC01"
                               << "'PC01'";
        QTest::newRow("apostrofe quitado") << "O'Hara"
                                           << "'"
                                           << "OHara"
                                           << "'OHara'";
        QTest::newRow("solo apostrofes") << "''"
                                         << "'"
                                         << ""
                                         << "''";
        QTest::newRow("null minusculas") << "null"
                                         << "'"
                                         << "null"
                                         << "Null";
        QTest::newRow("null mayusculas") << "NULL"
                                         << "'"
                                         << "NULL"
                                         << "Null";
        QTest::newRow("null con apostrofes") << "'NULL'"
                                             << "'"
                                             << "NULL"
                                             << "Null";
        QTest::newRow("blancos se conservan") << " a b "
                                              << "'"
                                              << " a b "
                                              << "' a b '";
        QTest::newRow("numero") << "12.5"
                                << "@"
                                << "12.5"
                                << "12.5";
        QTest::newRow("no numero") << "1; DROP TABLE x"
                                   << "@"
                                   << "1; DROP TABLE x"
                                   << "0";
    }
    void agregarCampo() {
        QFETCH(QString, valor);
        QFETCH(QString, delimitador);
        QFETCH(QString, queda);
        QFETCH(QString, sql);
        AgregarCampo(QStringLiteral("Col"), valor, delimitador, true);
        QCOMPARE(valor, queda);
        QCOMPARE(gCampos.size(), 1);
        QCOMPARE(gCampos.first().columna, QStringLiteral("Col"));
        QCOMPARE(gCampos.first().valor, sql);
    }

    void nuevaListaEmpiezaDeCero() {
        QString a = QStringLiteral("1"), b = QStringLiteral("2"), c = QStringLiteral("3");
        AgregarCampo(QStringLiteral("A"), a, QStringLiteral("'"), true);
        AgregarCampo(QStringLiteral("B"), b, QStringLiteral("'"), false);
        QCOMPARE(gCampos.size(), 2);
        AgregarCampo(QStringLiteral("C"), c, QStringLiteral("'"), true);
        QCOMPARE(gCampos.size(), 1);
        QCOMPARE(gCampos.first().columna, QStringLiteral("C"));
    }

    void armarSentencia() {
        QStringList script{QString()};
        QString maquina = QStringLiteral("PC01"), usuario = QStringLiteral("JUAN"),
                tarea = QStringLiteral("null");
        AgregarCampo(QStringLiteral("Maquina"), maquina, QStringLiteral("'"), true);
        AgregarCampo(QStringLiteral("Usuario"), usuario, QStringLiteral("'"), false);
        AgregarCampo(QStringLiteral("Tarea"), tarea, QStringLiteral("'"), false);
        ArmarSentencia(script, QStringLiteral("Control_Acceso"));
        QCOMPARE(script, (QStringList{QString(),
                                      "INSERT INTO Control_Acceso (Maquina,Usuario,Tarea) VALUES "
                                      "('PC01','JUAN',Null)",
                                      QString()}));
        QVERIFY(gCampos.isEmpty());
    }

    void armarInsert_data() {
        QTest::addColumn<bool>("limpiar");
        QTest::newRow("limpia") << true;
        QTest::newRow("conserva") << false;
    }
    void armarInsert() {
        QFETCH(bool, limpiar);
        QString uno = QStringLiteral("1"), dos = QStringLiteral("dos");
        AgregarCampo(QStringLiteral("Id"), uno, QStringLiteral("@"), true);
        AgregarCampo(QStringLiteral("Nombre"), dos, QStringLiteral("'"), false);
        QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
        ArmarInsert(sentencia, gCampos, limpiar);
        QCOMPARE(sentencia,
                 QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES (Id,Nombre) VALUES (1,'dos')"));
        QCOMPARE(gCampos.isEmpty(), limpiar);
    }
};

PRUEBA_SIN_VENTANAS(TstCamposSentencia)
#include "tst_campossentencia.moc"
