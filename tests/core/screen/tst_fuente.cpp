// The stored font of a kiosk field: reading, applying and writing.
#include "core/screen/EspecificacionFuente.h"
#include "support/core/Prueba.h"

#include <QFont>
#include <QGuiApplication>
#include <QtTest>

namespace {

// Records the failures a reading hands over, and goes on as the screen does.
struct Fallos {
    QList<long> numeros;
    EjecutorPasos::AlFallar manejador() {
        return [this](const ErrorVerificador& error) {
            numeros << error.numero();
            return EjecutorPasos::Accion::Seguir;
        };
    }
};

QFont Base() {
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSize(10);
    fuente.setBold(false);
    fuente.setItalic(false);
    return fuente;
}

} // namespace

class TstFuente : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The reading rules: face, size and style of a stored text, and whether the size failed.
    void leer_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("cara");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<QString>("estilo");
        QTest::addColumn<int>("fallos");
        QTest::newRow("negrita") << "F Arial, T 12, L Bold"
                                 << "Arial" << 12 << "Bold" << 0;
        QTest::newRow("cursiva") << "F Times New Roman, T 20, L Italic"
                                 << "Times New Roman" << 20 << "Italic" << 0;
        // An empty style was trimmed away by the write: ", L" alone.
        QTest::newRow("sin estilo") << "F Arial, T 12, L"
                                    << "Arial" << 12 << "rial, T 12, L" << 0;
        QTest::newRow("cara con blancos") << "F Arial Rounded MT Bold, T 72, L Bold"
                                          << "Arial Rounded MT Bold" << 72 << "Bold" << 0;
        QTest::newRow("blancos alrededor") << "   F Arial , T 30 , L Bold  "
                                           << "Arial" << 30 << "Bold" << 0;
        QTest::newRow("medio punto a par abajo") << "F Arial, T 10.5, L "
                                                 << "Arial" << 10 << "rial, T 10.5, L" << 0;
        QTest::newRow("medio punto a par arriba") << "F Arial, T 11.5, L "
                                                  << "Arial" << 12 << "rial, T 11.5, L" << 0;
        QTest::newRow("fraccion") << "F Arial, T 27.75, L Bold"
                                  << "Arial" << 28 << "Bold" << 0;
        QTest::newRow("tamano no numerico") << "F Arial, T doce, L Bold"
                                            << "Arial" << 0 << "Bold" << 1;
        QTest::newRow("tamano vacio") << "F Arial, T , L Bold"
                                      << "Arial" << 0 << "Bold" << 1;
        QTest::newRow("cara vacia del dialogo") << "F , T 0, L"
                                                << "" << 0 << "T 0, L" << 0;
        // Without "F " the face is the text before the first comma.
        QTest::newRow("sin F") << "Verdana, T 14, L Italic"
                               << "Verdana" << 14 << "Italic" << 0;
        // Without ", T" the size is read from the third character on.
        QTest::newRow("sin T") << "F Arial, L Bold"
                               << "Arial" << 0 << "Bold" << 1;
        QTest::newRow("minusculas no cuentan") << "F Arial, T 12, L bold"
                                               << "Arial" << 12 << "bold" << 0;
        QTest::newRow("desborda") << "F Arial, T 9999999999, L Bold"
                                  << "Arial" << 0 << "Bold" << 1;
    }
    void leer() {
        QFETCH(QString, valor);
        QFETCH(QString, cara);
        QFETCH(int, tamano);
        QFETCH(QString, estilo);
        QFETCH(int, fallos);
        Fallos registro;
        const EspecificacionFuente leida = EspecificacionFuente::Leer(valor, registro.manejador());
        QCOMPARE(leida.cara, cara);
        QCOMPARE(leida.tamano, tamano);
        QCOMPARE(leida.estilo, estilo);
        QCOMPARE(registro.numeros.size(), fallos);
    }

    // A label's font after the reading: starting from a plain 10-point font.
    void cargar_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("publicidad");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("familia");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<bool>("cursiva");
        QTest::newRow("negrita") << "Descripcion" << false << "F Arial, T 12, L Bold"
                                 << "Arial" << 12 << true << false;
        QTest::newRow("cursiva") << "Precio" << false << "F Times New Roman, T 20, L Italic"
                                 << "Times New Roman" << 20 << false << true;
        QTest::newRow("sin estilo") << "Codigo" << false << "F Arial, T 12, L"
                                    << "Arial" << 12 << false << false;
        QTest::newRow("publicidad descripcion vacia") << "Descripcion" << true << " "
                                                      << "DejaVu Sans" << 28 << false << false;
        QTest::newRow("publicidad precio vacia") << "Precio" << true << " "
                                                 << "DejaVu Sans" << 10 << false << false;
        QTest::newRow("normal descripcion vacia") << "Descripcion" << false << ""
                                                  << "DejaVu Sans" << 10 << false << false;
        QTest::newRow("cara y tamano vacios del dialogo") << "Descripcion" << false << "F , T 0, L"
                                                          << "DejaVu Sans" << 10 << false << false;
        QTest::newRow("tamano malo no se aplica") << "Precio" << false << "F Arial, T x, L Bold"
                                                  << "Arial" << 10 << true << false;
        QTest::newRow("tamano negativo") << "Precio" << false << "F Arial, T -4, L"
                                         << "Arial" << 10 << false << false;
    }
    void cargar() {
        QFETCH(QString, campo);
        QFETCH(bool, publicidad);
        QFETCH(QString, valor);
        QFETCH(QString, familia);
        QFETCH(int, puntos);
        QFETCH(bool, negrita);
        QFETCH(bool, cursiva);
        QFont fuente = Base();
        Fallos registro;
        EspecificacionFuente::Cargar(fuente, campo, publicidad, valor, registro.manejador());
        QCOMPARE(fuente.family(), familia);
        QCOMPARE(fuente.pointSize(), puntos);
        QCOMPARE(fuente.bold(), negrita);
        QCOMPARE(fuente.italic(), cursiva);
    }

    // Bold and italic are only ever switched on: a later specification without style, or
    // with the other style, leaves them.
    void estilosSoloSeEncienden() {
        QFont fuente = Base();
        Fallos registro;
        EspecificacionFuente::Cargar(fuente, "Descripcion", false, "F Arial, T 40, L Bold",
                                     registro.manejador());
        EspecificacionFuente::Cargar(fuente, "Descripcion", false, "F Verdana, T 20, L",
                                     registro.manejador());
        QVERIFY(fuente.bold());
        QCOMPARE(fuente.pointSize(), 20);
        EspecificacionFuente::Cargar(fuente, "Descripcion", false, "F Verdana, T 20, L Italic",
                                     registro.manejador());
        QVERIFY(fuente.bold());
        QVERIFY(fuente.italic());
        QVERIFY(registro.numeros.isEmpty());
    }

    // The reading is locale-aware: a size written with the machine's decimal comma.
    void tamanoConComaDecimal() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        Fallos registro;
        const EspecificacionFuente leida =
            EspecificacionFuente::Leer("F Arial, T 10,5, L Bold", registro.manejador());
        QLocale::setDefault(QLocale::c());
        QCOMPARE(leida.tamano, 10);
        QVERIFY(registro.numeros.isEmpty());
    }

    void clave_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("publicidad");
        QTest::addColumn<QString>("clave");
        QTest::newRow("descripcion") << "Descripcion" << false << "Verificador_Descripcion";
        QTest::newRow("precio publicidad") << "Precio" << true << "Verificador_Publicidad_Precio";
        QTest::newRow("codigo") << "Codigo" << false << "Verificador_Codigo";
    }
    void clave() {
        QFETCH(QString, campo);
        QFETCH(bool, publicidad);
        QFETCH(QString, clave);
        QCOMPARE(EspecificacionFuente::Clave(campo, publicidad), clave);
    }

    // What the dialog writes reads back to the same font.
    void escribirYLeer_data() {
        QTest::addColumn<QString>("cara");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<bool>("cursiva");
        QTest::addColumn<QString>("texto");
        QTest::newRow("negrita") << "Arial Rounded MT Bold"
                                 << "72" << true << false
                                 << "F Arial Rounded MT Bold, T 72, L Bold";
        QTest::newRow("negrita y cursiva") << "Arial"
                                           << "12" << true << true << "F Arial, T 12, L Bold";
        QTest::newRow("cursiva") << "Times New Roman"
                                 << "20" << false << true << "F Times New Roman, T 20, L Italic";
        QTest::newRow("normal") << "Arial"
                                << "36" << false << false << "F Arial, T 36, L ";
    }
    void escribirYLeer() {
        QFETCH(QString, cara);
        QFETCH(QString, tamano);
        QFETCH(bool, negrita);
        QFETCH(bool, cursiva);
        QFETCH(QString, texto);
        const QString escrito = EspecificacionFuente::Escribir(
            cara, tamano, EspecificacionFuente::EstiloDe(negrita, cursiva));
        QCOMPARE(escrito, texto);
        QFont fuente = Base();
        // The configuration table trims what it stores.
        EspecificacionFuente::Cargar(fuente, "Precio", false, escrito.trimmed(),
                                     EjecutorPasos::propagar());
        QCOMPARE(fuente.family(), cara);
        QCOMPARE(fuente.pointSize(), tamano.toInt());
        QCOMPARE(fuente.bold(), negrita);
        QCOMPARE(fuente.italic(), cursiva && !negrita);
    }
};

PRUEBA_CON_PANTALLA(TstFuente)
#include "tst_fuente.moc"
