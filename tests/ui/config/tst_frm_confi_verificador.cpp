#include "BaseConfiguracion.h"
#include "DialogoComunGuionado.h"
#include "EscaneoEtiqueta.h"
#include "ManejoDialogo.h"
#include "core/db/TratamientoErrores.h"
#include "core/settings/Configuracion.h"
#include "support/core/FilasSql.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/PostgresDemo.h"
#include "support/ui/PruebaVentanas.h"
#include "ui/config/frmConfiVerificador.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Ajustes = QMap<QString, QString>;
using Fuente = DialogoComun::Fuente;

using namespace ManejoDialogo;

namespace {

// What a control shows, by name: a text box its text, an option or check box whether it is
// on, a label its caption. A suffix asks for something else: ".opaco" (paints its back
// colour), ".activo", ".negrita", ".cursiva", ".cara", ".tamano" (points), ".letra" and
// ".fondo" (text and back colour as #rrggbb).
QVariant estado(QWidget* dialogo, const QString& clave) {
    const QString nombre = clave.section(QLatin1Char('.'), 0, 0);
    const QString detalle = clave.section(QLatin1Char('.'), 1);
    QWidget* c = control(dialogo, nombre);
    if (detalle == QLatin1String("opaco"))
        return c->autoFillBackground();
    if (detalle == QLatin1String("activo"))
        return c->isEnabled();
    if (detalle == QLatin1String("negrita"))
        return c->font().bold();
    if (detalle == QLatin1String("cursiva"))
        return c->font().italic();
    if (detalle == QLatin1String("cara"))
        return c->font().family();
    if (detalle == QLatin1String("tamano"))
        return c->font().pointSizeF();
    if (detalle == QLatin1String("letra"))
        return c->palette().color(QPalette::WindowText).name();
    if (detalle == QLatin1String("fondo"))
        return c->palette().color(QPalette::Window).name();
    if (auto* texto = qobject_cast<QLineEdit*>(c))
        return texto->text();
    if (auto* boton = qobject_cast<QAbstractButton*>(c))
        return boton->isChecked();
    if (auto* etiqueta = qobject_cast<QLabel*>(c))
        return etiqueta->text();
    qFatal("no state for %s", qPrintable(clave));
}

// Every state of `esperado` (names as `estado` takes them) as the dialog shows it.
void comprobar(QWidget* dialogo, const QVariantMap& esperado) {
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        QVERIFY2(estado(dialogo, it.key()) == it.value(),
                 qPrintable(it.key() + ": " + estado(dialogo, it.key()).toString()));
}

// Every key of `grabado` reads its value back through `Cfg`.
void comprobarGrabado(const Ajustes& grabado) {
    for (auto it = grabado.begin(); it != grabado.end(); ++it)
        QVERIFY2(Cfg(it.key()) == it.value(), qPrintable(it.key() + ": \"" + Cfg(it.key()) + "\""));
}

Fuente fuente(const QString& cara, float tamano, bool negrita = false, bool cursiva = false) {
    return Fuente{cara, tamano, negrita, cursiva};
}

} // namespace

class TstFrmConfiVerificador : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<BaseConfiguracion> mBase;
    std::unique_ptr<frmConfiVerificador> mDialogo;
    int mInicializaciones = 0;
    bool mVisibleAlInicializar = false;

    // The dialog as the kiosk opens it, loaded from the rows given.
    frmConfiVerificador* abrir(const Ajustes& filas = {}) {
        for (auto fila = filas.begin(); fila != filas.end(); ++fila)
            mBase->poner(fila.key(), fila.value());
        mDialogo = std::make_unique<frmConfiVerificador>(nullptr, [this] {
            ++mInicializaciones;
            mVisibleAlInicializar = mDialogo->isVisible();
        });
        mDialogo->show();
        return mDialogo.get();
    }

private slots:
    void init() {
        mBase = std::make_unique<BaseConfiguracion>();
        QVERIFY(mBase->abierta());
        // The error treatment's log goes to the test's folder.
        qputenv("TEMP", mBase->carpeta().toUtf8());
        qputenv("TMP", mBase->carpeta().toUtf8());
        mInicializaciones = 0;
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() {
        mDialogo.reset();
        mBase.reset();
        QLocale::setDefault(QLocale::system());
    }

    void titulo() {
        QWidget* d = abrir();
        QCOMPARE(d->windowTitle(), QStringLiteral("Configuracion de verificador"));
        auto* pestanas = control<QTabWidget>(d, "SSTab1");
        QCOMPARE(pestanas->count(), 4);
        QCOMPARE(pestanas->tabText(0), QStringLiteral("Configuracion"));
        QCOMPARE(pestanas->tabText(1), QStringLiteral("Verificador"));
        QCOMPARE(pestanas->tabText(2), QStringLiteral("Solo Publicidad"));
        QCOMPARE(pestanas->tabText(3), QStringLiteral("Cliente"));
        QCOMPARE(control<QPushButton>(d, "CmdImprimirTjt")->text(),
                 QStringLiteral("&Imprimir clave para salir"));
    }

    void carga_data() {
        QTest::addColumn<Ajustes>("filas");
        QTest::addColumn<QVariantMap>("esperado");
        QTest::newRow("sin filas") << Ajustes{}
                                   << QVariantMap{{"txtEspera", "5"},
                                                  {"txtColorLetra", "0"},
                                                  {"txtColorFondo", "16777215"},
                                                  {"OptMedidas_0", true},
                                                  {"OptMedidas_1", false},
                                                  {"optVerificarOferta", false},
                                                  {"optPublicidad", false},
                                                  {"optSinFondo", false},
                                                  {"lblDescArticulo.opaco", false},
                                                  {"lblPrecioArticulo.opaco", false},
                                                  {"cmdColorPublicidad.activo", true},
                                                  {"txtSimbolo", ""},
                                                  {"txtTextoVerificador", ""},
                                                  {"txtRutaFondo", ""},
                                                  {"lblDes", "Descripcion: "},
                                                  {"lblPre", "Precio:"},
                                                  {"lblCodigo", "Codigo: "},
                                                  {"lblDescArticulo", "Descripcion"},
                                                  {"lblDescArticulo.letra", "#000000"},
                                                  {"frmVistaPrevia.fondo", "#ffffff"},
                                                  {"lblDescripcion.letra", "#000000"}};
        QTest::newRow("medidas con blanco")
            << Ajustes{{"Verificador_Medidas", " 1920x1080"}}
            << QVariantMap{{"OptMedidas_0", true}, {"OptMedidas_1", false}};
        QTest::newRow("medidas grandes")
            << Ajustes{{"Verificador_Medidas", "1920x1080"}}
            << QVariantMap{{"OptMedidas_0", false}, {"OptMedidas_1", true}};
        QTest::newRow("ambos modos SI")
            << Ajustes{{"VerificaOferta", "SI"}, {"Verificador_SoloPublicidad", "SI"}}
            << QVariantMap{{"optVerificarOferta", true}, {"optPublicidad", false}};
        QTest::newRow("solo publicidad")
            << Ajustes{{"VerificaOferta", "NO"}, {"Verificador_SoloPublicidad", " SI "}}
            << QVariantMap{{"optVerificarOferta", false}, {"optPublicidad", true}};
        QTest::newRow("si en minusculas")
            << Ajustes{{"Verificador_SoloPublicidad", "si"}, {"VerificaOferta", "si"}}
            << QVariantMap{{"optVerificarOferta", false}, {"optPublicidad", false}};
        QTest::newRow("textos recortados")
            << Ajustes{{"Verificador_Simbolo", " € "},
                       {"TextoVerificador", "  Bienvenidos  "},
                       {"Verificador_Espera", " 12 "},
                       {"Gour_ListaPR", " 3 "},
                       {"ClaseDePrecioDefault", " 2 "},
                       {"RutaImagenes", " Imagenes\\ImagenesWeb\\ "},
                       {"Verificador_RutaFondo", " /srv/fondo.png "}}
            << QVariantMap{{"txtSimbolo", "€"},
                           {"txtTextoVerificador", "Bienvenidos"},
                           {"txtEspera", "12"},
                           {"txtLista", "3"},
                           {"txtClasPrecio", "2"},
                           {"txtRutaImagenes", "Imagenes\\ImagenesWeb\\"},
                           {"txtRutaFondo", "/srv/fondo.png"}};
        QTest::newRow("colores") << Ajustes{{"Verificador_ColorLetra", "255"},
                                            {"Verificador_ColorFondo", "16711680"},
                                            {"Verificador_ColorLetraPublicidad", "65280"}}
                                 << QVariantMap{{"txtColorLetra", "255"},
                                                {"lblDescripcion.letra", "#ff0000"},
                                                {"lblPrecio.letra", "#ff0000"},
                                                {"lblcodigoBarra.letra", "#ff0000"},
                                                {"frmVistaPrevia.letra", "#ff0000"},
                                                {"frmVistaPrevia.fondo", "#0000ff"},
                                                {"lblDescArticulo.letra", "#00ff00"},
                                                {"lblPrecioArticulo.letra", "#00ff00"}};
        QTest::newRow("colores que no son numeros")
            << Ajustes{{"Verificador_ColorLetra", "rojo"},
                       {"Verificador_ColorFondo", "azul"},
                       {"Verificador_ColorLetraPublicidad", "verde"}}
            << QVariantMap{{"txtColorLetra", "rojo"},
                           {"txtColorFondo", "azul"},
                           {"lblDescripcion.letra", "#000000"},
                           {"lblDescArticulo.letra", "#000000"}};
        QTest::newRow("sin fondo SI") << Ajustes{{"Verificador_PublicidadSinFondo", " SI"},
                                                 {"Verificador_ColorFondoPublicidad", "255"}}
                                      << QVariantMap{{"optSinFondo", true},
                                                     {"lblDescArticulo.opaco", false},
                                                     {"lblPrecioArticulo.opaco", false},
                                                     {"cmdColorPublicidad.activo", false}};
        QTest::newRow("sin fondo NO") << Ajustes{{"Verificador_PublicidadSinFondo", "NO"},
                                                 {"Verificador_ColorFondoPublicidad", " 255 "}}
                                      << QVariantMap{{"optSinFondo", false},
                                                     {"lblDescArticulo.opaco", true},
                                                     {"lblPrecioArticulo.opaco", true},
                                                     {"lblDescArticulo.fondo", "#ff0000"},
                                                     {"lblPrecioArticulo.fondo", "#ff0000"},
                                                     {"cmdColorPublicidad.activo", true}};
        QTest::newRow("sin fondo NO con blanco")
            << Ajustes{{"Verificador_PublicidadSinFondo", "NO "}}
            << QVariantMap{{"optSinFondo", false}, {"lblDescArticulo.opaco", false}};
        QTest::newRow("fuentes")
            << Ajustes{{"Verificador_Descripcion", "F Arial, T 12, L Bold"},
                       {"Verificador_Precio", "F Times New Roman, T 20, L Italic"},
                       {"Verificador_Codigo", "F Arial, T 12, L"},
                       {"Verificador_Publicidad_Descripcion", "F Arial, T 28.5, L Bold"},
                       {"Verificador_Publicidad_Precio", "F Arial, T diez, L Bold"}}
            << QVariantMap{{"lblDes", "Descripcion Fuente: Arial Tamaño: 12"},
                           {"lblDes.negrita", true},
                           {"lblDes.cursiva", false},
                           {"lblPre", "Precio Fuente: Times New Roman Tamaño: 20"},
                           {"lblPre.negrita", false},
                           {"lblPre.cursiva", true},
                           {"lblCodigo", "Codigo Fuente: Arial Tamaño: 12"},
                           {"lblCodigo.negrita", false},
                           {"lblCodigo.cursiva", false},
                           {"lblDescArticulo", "Descripcion Fuente: Arial Tamaño: 28"},
                           {"lblDescArticulo.negrita", true},
                           // A size that is not a number leaves the field as designed.
                           {"lblPrecioArticulo", "Precio"},
                           {"lblPrecioArticulo.negrita", false}};
    }
    void carga() {
        QFETCH(Ajustes, filas);
        QFETCH(QVariantMap, esperado);
        QWidget* d = abrir(filas);
        comprobar(d, esperado);
    }

    // The fonts shown in the captions never change the preview's own fonts.
    void cargaNoTocaLaVistaPrevia() {
        QWidget* d = abrir({{"Verificador_Descripcion", "F Times New Roman, T 40, L Bold"}});
        QVERIFY(estado(d, "lblDescripcion.cara").toString() != "Times New Roman");
        QVERIFY(estado(d, "lblDescripcion.tamano").toDouble() < 40);
        QCOMPARE(estado(d, "lblDescripcion.negrita"), QVariant(false));
    }

    void grabar_data() {
        QTest::addColumn<Ajustes>("filas");
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<Ajustes>("grabado");
        QTest::newRow("sin filas ni cambios")
            << Ajustes{} << QVariantMap{}
            << Ajustes{{"Verificador_Simbolo", ""},
                       {"VerificaOferta", "NO"},
                       {"Verificador_SoloPublicidad", "NO"},
                       {"Verificador_Espera", "5"},
                       {"Verificador_Medidas", "1280x1024"},
                       {"TextoVerificador", ""},
                       {"Verificador_ColorLetra", "0"},
                       {"Verificador_ColorFondo", "16777215"},
                       {"Verificador_Descripcion", "F , T 0, L"},
                       {"Verificador_Precio", "F , T 0, L"},
                       {"Verificador_Codigo", "F , T 0, L"},
                       {"Verificador_PublicidadSinFondo", "NO"},
                       {"Verificador_ColorLetraPublicidad", "0"},
                       {"Verificador_RutaFondo", ""},
                       // Never written by "Grabar".
                       {"Verificador_Publicidad_Descripcion", " "},
                       {"Verificador_Publicidad_Precio", " "},
                       {"Verificador_ColorFondoPublicidad", " "},
                       {"Gour_ListaPR", " "},
                       {"ClaseDePrecioDefault", " "},
                       {"RutaImagenes", " "}};
        QTest::newRow("ambos modos SI")
            << Ajustes{{"VerificaOferta", "SI"}, {"Verificador_SoloPublicidad", "SI"}}
            << QVariantMap{}
            << Ajustes{{"VerificaOferta", "SI"}, {"Verificador_SoloPublicidad", "NO"}};
        QTest::newRow("si en minusculas")
            << Ajustes{{"Verificador_SoloPublicidad", "si"}} << QVariantMap{}
            << Ajustes{{"Verificador_SoloPublicidad", "NO"}, {"VerificaOferta", "NO"}};
        QTest::newRow("solo publicidad elegida")
            << Ajustes{{"VerificaOferta", "SI"}} << QVariantMap{{"optPublicidad", true}}
            << Ajustes{{"Verificador_SoloPublicidad", "SI"}, {"VerificaOferta", "NO"}};
        QTest::newRow("textos escritos") << Ajustes{{"Gour_ListaPR", "1"},
                                                    {"ClaseDePrecioDefault", "A"},
                                                    {"RutaImagenes", "img"}}
                                         << QVariantMap{{"txtSimbolo", "  €  "},
                                                        {"txtEspera", " 42 "},
                                                        {"txtTextoVerificador", "Pase su producto"},
                                                        {"txtRutaFondo", "/srv/fondo.jpg"},
                                                        {"txtLista", "99"},
                                                        {"txtClasPrecio", "Z"},
                                                        {"txtRutaImagenes", "otra"},
                                                        {"OptMedidas_1", true}}
                                         << Ajustes{{"Verificador_Simbolo", "€"},
                                                    {"Verificador_Espera", "42"},
                                                    {"TextoVerificador", "Pase su producto"},
                                                    {"Verificador_RutaFondo", "/srv/fondo.jpg"},
                                                    {"Verificador_Medidas", "1920x1080"},
                                                    {"Gour_ListaPR", "1"},
                                                    {"ClaseDePrecioDefault", "A"},
                                                    {"RutaImagenes", "img"}};
        QTest::newRow("colores vaciados")
            << Ajustes{{"Verificador_ColorLetra", "255"}, {"Verificador_ColorFondo", "0"}}
            << QVariantMap{{"txtColorLetra", ""}, {"txtColorFondo", ""}}
            << Ajustes{{"Verificador_ColorLetra", ""}, {"Verificador_ColorFondo", ""}};
        QTest::newRow("color de letra de publicidad")
            << Ajustes{{"Verificador_ColorLetraPublicidad", " 65280 "}} << QVariantMap{}
            << Ajustes{{"Verificador_ColorLetraPublicidad", "65280"}};
        QTest::newRow("sin fondo marcado") << Ajustes{} << QVariantMap{{"optSinFondo", true}}
                                           << Ajustes{{"Verificador_PublicidadSinFondo", "SI"}};
        QTest::newRow("fuentes guardadas")
            << Ajustes{{"Verificador_Precio", "F Times New Roman, T 20, L Italic"},
                       {"Verificador_Descripcion", "F Arial, T 12, L Bold"},
                       {"Verificador_Codigo", "F Arial, T 12, L"}}
            << QVariantMap{}
            << Ajustes{{"Verificador_Precio", "F Times New Roman, T 20, L Italic"},
                       {"Verificador_Descripcion", "F Arial, T 12, L Bold"},
                       {"Verificador_Codigo", "F Arial, T 12, L"}};
    }
    void grabar() {
        QFETCH(Ajustes, filas);
        QFETCH(QVariantMap, cambios);
        QFETCH(Ajustes, grabado);
        QWidget* d = abrir(filas);
        for (auto it = cambios.begin(); it != cambios.end(); ++it) {
            if (it.value().typeId() == QMetaType::Bool)
                pulsar(d, it.key());
            else
                escribir(d, it.key(), it.value().toString());
        }
        QCOMPARE(mInicializaciones, 0);
        pulsar(d, "CmdGrabar");

        comprobarGrabado(grabado);
        // Closed, then the kiosk re-reads its settings.
        QCOMPARE(mDialogo->result(), int(QDialog::Accepted));
        QVERIFY(!mDialogo->isVisible());
        QCOMPARE(mInicializaciones, 1);
        QVERIFY(!mVisibleAlInicializar);
    }

    // An ERP on PostgreSQL whose keys are varchar (they compare with the letters' case) and
    // were spelled by hand: the dialog shows them, "Grabar" updates those rows (keeping their
    // spelling) and adds no second row of any key, and the kiosk's reads, with its own
    // spelling, find what the operator chose.
    void grabarConClavesEnOtraLetra() {
        if (!PostgresDemo::disponible())
            QSKIP("no PostgreSQL server (run through make test)");
        PostgresDemo demo(5);
        demo.crearLoginDeLaBase();
        QSqlDatabase erp = demo.erp();
        QSqlQuery consulta(erp);
        for (const char* sentencia :
             {"ALTER TABLE TA_CONFIGURACION ALTER COLUMN CLAVE TYPE varchar(100), ALTER COLUMN "
              "Grupo TYPE varchar(100), ALTER COLUMN VALOR TYPE varchar(255), ALTER COLUMN "
              "valoraux TYPE varchar(255)",
              "DELETE FROM TA_CONFIGURACION",
              "INSERT INTO TA_CONFIGURACION (CLAVE, Grupo, VALOR) VALUES ('Verificaoferta', "
              "'DATOS', 'SI'), ('verificador_SoloPublicidad', 'DATOS', 'NO'), "
              "('Verificador_espera', 'DATOS', '5'), ('textoVerificador', 'DATOS', 'Hola')"})
            QVERIFY2(consulta.exec(QLatin1String(sentencia)),
                     qPrintable(consulta.lastError().text()));
        gDB().gCnn.Close();
        DB_Dll& sesion = gDB();
        sesion.gServidor = demo.servidor();
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = demo.nombreBase();
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(sesion.gOpenFlag);

        QWidget* d = abrir();
        comprobar(
            d, {{"optVerificarOferta", true}, {"txtEspera", "5"}, {"txtTextoVerificador", "Hola"}});
        pulsar(d, "optPublicidad");
        escribir(d, "txtEspera", "2");
        pulsar(d, "CmdGrabar");
        QCOMPARE(mInicializaciones, 1);

        comprobarGrabado({{"Verificaoferta", "NO"},
                          {"Verificador_SoloPublicidad", "SI"},
                          {"Verificador_Espera", "2"},
                          {"TextoVerificador", "Hola"}});
        QCOMPARE(FilasSql(erp, "SELECT UPPER(CLAVE) FROM TA_CONFIGURACION GROUP BY UPPER(CLAVE) "
                               "HAVING COUNT(*) > 1"),
                 QList<QStringList>{});
        QCOMPARE(FilasSql(erp, "SELECT CLAVE FROM TA_CONFIGURACION WHERE UPPER(CLAVE) IN "
                               "('VERIFICAOFERTA', 'VERIFICADOR_ESPERA') ORDER BY 1"),
                 (QList<QStringList>{{"Verificador_espera"}, {"Verificaoferta"}}));
        mDialogo.reset();
        sesion.gCnn.Close();
        sesion.gOpenFlag = false;
    }

    // Every numeric field keeps to a range the kiosk can live with: anything else is refused
    // with a message, the field selected, nothing written and the dialog left open.
    void fueraDeRango_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje"); // empty: accepted
        const QString espera =
            "El tiempo de espera debe ser un número entero de segundos, de 1 a 600.";
        const QString letra = "El color de letras debe ser un número entero de 0 a 16777215.";
        const QString fondo = "El color de fondo debe ser un número entero de 0 a 16777215.";
        QTest::newRow("espera de 1e9") << "txtEspera"
                                       << "1e9" << espera;
        QTest::newRow("espera de mil millones") << "txtEspera"
                                                << "1000000000" << espera;
        QTest::newRow("espera de 601") << "txtEspera"
                                       << "601" << espera;
        QTest::newRow("espera de 0") << "txtEspera"
                                     << "0" << espera;
        QTest::newRow("espera negativa") << "txtEspera"
                                         << "-5" << espera;
        QTest::newRow("espera con decimales") << "txtEspera"
                                              << "2.5" << espera;
        QTest::newRow("espera que no es numero") << "txtEspera"
                                                 << "abc" << espera;
        QTest::newRow("espera vacia") << "txtEspera"
                                      << "" << espera;
        QTest::newRow("espera de 1") << "txtEspera"
                                     << "1" << QString();
        QTest::newRow("espera de 600") << "txtEspera"
                                       << "600" << QString();
        QTest::newRow("color de letras negativo") << "txtColorLetra"
                                                  << "-1" << letra;
        QTest::newRow("color de letras enorme") << "txtColorLetra"
                                                << "16777216" << letra;
        QTest::newRow("color de letras en texto") << "txtColorLetra"
                                                  << "rojo" << letra;
        QTest::newRow("color de fondo enorme") << "txtColorFondo"
                                               << "99999999999" << fondo;
        QTest::newRow("color de fondo blanco") << "txtColorFondo"
                                               << "16777215" << QString();
    }
    void fueraDeRango() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        OperadorGuionado operador;
        QWidget* d = abrir({{"Verificador_Espera", "7"}});
        escribir(d, campo, valor);
        pulsar(d, "CmdGrabar");
        if (mensaje.isEmpty()) {
            QVERIFY(operador.mensajes().isEmpty());
            QCOMPARE(mDialogo->result(), int(QDialog::Accepted));
            QCOMPARE(mInicializaciones, 1);
            return;
        }
        QCOMPARE(operador.mensajes().size(), 1);
        QCOMPARE(operador.mensajes()[0].texto, mensaje);
        QCOMPARE(operador.mensajes()[0].titulo, "Configuracion de verificador");
        QVERIFY(mDialogo->isVisible());
        QCOMPARE(mInicializaciones, 0);
        QCOMPARE(Cfg("Verificador_Espera"), "7");
        QCOMPARE(Cfg("Verificador_Simbolo"), " ");
        QCOMPARE(qobject_cast<QLineEdit*>(control(d, campo))->selectedText(), valor);
    }

    // Emptied colour fields show their defaults again after "Grabar", which stored them empty.
    void coloresVaciadosMuestranElDefecto() {
        QWidget* d = abrir({{"Verificador_ColorLetra", "255"}});
        escribir(d, "txtColorLetra", "");
        escribir(d, "txtColorFondo", "");
        pulsar(d, "CmdGrabar");
        QCOMPARE(estado(d, "txtColorLetra"), QVariant("0"));
        QCOMPARE(estado(d, "txtColorFondo"), QVariant("16777215"));
        QCOMPARE(Cfg("Verificador_ColorLetra"), QString());
    }

    void salirNoGraba_data() {
        QTest::addColumn<QStringList>("botones");
        QTest::newRow("solo salir") << QStringList{"cmdsalir"};
        QTest::newRow("recomendada y salir") << QStringList{"CmdRecomendada", "cmdsalir"};
        QTest::newRow("opciones y salir")
            << QStringList{"optPublicidad", "OptMedidas_1", "optSinFondo", "cmdsalir"};
    }
    void salirNoGraba() {
        QFETCH(QStringList, botones);
        QWidget* d = abrir({{"Verificador_Espera", "9"},
                            {"VerificaOferta", "SI"},
                            {"Verificador_Descripcion", "F Arial, T 12, L"}});
        const auto antes = mBase->filas();
        escribir(d, "txtEspera", "30");
        escribir(d, "txtSimbolo", "US$");
        for (const QString& boton : botones)
            pulsar(d, boton);
        QCOMPARE(mBase->filas(), antes);
        QCOMPARE(mDialogo->result(), int(QDialog::Rejected));
        QVERIFY(!mDialogo->isVisible());
        QCOMPARE(mInicializaciones, 0);
    }

    // The configuration table locked by another session while the dialog loads: the keys it
    // could not read would show blank and, written back, replace fonts, texts and the idle
    // mode with nothing. "Grabar" is off, the dialog says why, and nothing is written.
    void configuracionBloqueadaNoSeGraba() {
        mBase->poner("Verificador_Descripcion", "F Arial, T 12, L");
        mBase->poner("VerificaOferta", "SI");
        mBase->poner("Verificador_TextoVerificador", "Bienvenidos");
        const auto antes = mBase->filas();
        const QString conexion = QStringLiteral("bloqueo_configuracion");
        {
            QSqlDatabase otra = QSqlDatabase::addDatabase("QSQLITE", conexion);
            otra.setDatabaseName(mBase->carpeta() + "erp.db");
            QVERIFY(otra.open());
            QVERIFY(QSqlQuery(otra).exec("BEGIN EXCLUSIVE"));
            // The first key's read waits the lock out and fails; its box is answered and the
            // lock let go, so that the other keys are read (a test need not wait for each).
            struct OperadorQueSuelta : OperadorGuionado {
                QSqlDatabase* bloqueo = nullptr;
                int mostrarMensaje(const QString& texto, int estilo,
                                   const QString& titulo) override {
                    if (bloqueo->isOpen()) {
                        QSqlQuery(*bloqueo).exec("ROLLBACK");
                        bloqueo->close();
                    }
                    return OperadorGuionado::mostrarMensaje(texto, estilo, titulo);
                }
            } operador;
            operador.bloqueo = &otra;
            operador.setRespuestaPorDefecto(Operador::Abortar);
            abrir();
            QCOMPARE(operador.mensajes().size(), 1);
            otra.close();
        }
        QSqlDatabase::removeDatabase(conexion);
        auto* grabar = mDialogo->findChild<QPushButton*>("CmdGrabar");
        auto* aviso = mDialogo->findChild<QLabel*>("lblNoLeida");
        QVERIFY(grabar && aviso);
        QVERIFY(!grabar->isEnabled());
        QVERIFY(aviso->isVisible());
        QVERIFY(aviso->text().startsWith("No se pudo leer toda la configuración."));
        QTest::mouseClick(grabar, Qt::LeftButton);
        QCOMPARE(mBase->filas(), antes);
        QCOMPARE(mInicializaciones, 0);
        // Read whole, the same dialog writes as always.
        abrir();
        QVERIFY(mDialogo->findChild<QPushButton*>("CmdGrabar")->isEnabled());
        QVERIFY(mDialogo->findChild<QLabel*>("lblNoLeida")->isHidden());
    }

    // A scan typed into a field ends with Enter, which presses no button.
    void enterNoPulsaBotones() {
        DialogoComunGuionado comun;
        OperadorGuionado operador;
        QWidget* d = abrir();
        const auto antes = mBase->filas();
        for (const char* caja : {"txtEspera", "txtRutaFondo", "txtColorLetra", "txtClasPrecio"}) {
            escribir(d, caja, "7791234567890");
            QTest::keyClick(control(d, caja), Qt::Key_Return);
        }
        QVERIFY(d->isVisible());
        QVERIFY(comun.pedidos.isEmpty());
        QVERIFY(operador.mensajes().isEmpty());
        QCOMPARE(mBase->filas(), antes);
        QCOMPARE(mInicializaciones, 0);
    }

    void recomendada_data() {
        QTest::addColumn<Ajustes>("filas");
        QTest::addColumn<QString>("estilo");
        QTest::newRow("sin estilo") << Ajustes{} << "";
        // The style comes from the labels' own bold, which the load switched on.
        QTest::newRow("etiquetas en negrita")
            << Ajustes{{"Verificador_Descripcion", "F Arial, T 12, L Bold"},
                       {"Verificador_Precio", "F Arial, T 12, L Bold"},
                       {"Verificador_Codigo", "F Arial, T 12, L Bold"}}
            << " Bold";
    }
    void recomendada() {
        QFETCH(Ajustes, filas);
        QFETCH(QString, estilo);
        filas.insert("Verificador_SoloPublicidad", "SI");
        filas.insert("Verificador_Espera", "20");
        QWidget* d = abrir(filas);
        pulsar(d, "CmdRecomendada");
        QCOMPARE(estado(d, "optVerificarOferta"), QVariant(true));
        QCOMPARE(estado(d, "optPublicidad"), QVariant(false));
        QCOMPARE(estado(d, "txtEspera"), QVariant("5"));
        QCOMPARE(estado(d, "lblDes"),
                 QVariant("Descripcion Fuente: Arial Rounded MT Bold Tamaño: 72"));
        pulsar(d, "CmdGrabar");
        QCOMPARE(Cfg("Verificador_Descripcion"), "F Arial Rounded MT Bold, T 72, L" + estilo);
        QCOMPARE(Cfg("Verificador_Precio"), "F Arial Rounded MT Bold, T 120, L" + estilo);
        QCOMPARE(Cfg("Verificador_Codigo"), "F Arial Rounded MT Bold, T 36, L" + estilo);
        QCOMPARE(Cfg("VerificaOferta"), QStringLiteral("SI"));
        QCOMPARE(Cfg("Verificador_SoloPublicidad"), QStringLiteral("NO"));
        QCOMPARE(Cfg("Verificador_Espera"), QStringLiteral("5"));
    }

    // The font buttons of the normal fields: what the preview, the caption label and the
    // stored specification show after a series of choices.
    void fuentesNormales_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<Ajustes>("filas");
        QTest::addColumn<QList<Fuente>>("elegidas");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariantMap>("esperado");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("grabado");
        QTest::newRow("arial 12 negrita")
            << "cmdDescripcion" << Ajustes{} << QList<Fuente>{fuente("Arial", 12, true)} << "C"
            << QVariantMap{{"lblDescripcion.cara", "Arial"},
                           {"lblDescripcion.tamano", 12.0},
                           {"lblDescripcion.negrita", true},
                           {"lblDes.negrita", true},
                           {"lblDes", "Descripcion Fuente: Arial Tamaño: 12"}}
            << "Verificador_Descripcion"
            << "F Arial, T 12, L Bold";
        QTest::newRow("la segunda reemplaza a la primera")
            << "cmdPrecio" << Ajustes{}
            << QList<Fuente>{fuente("Arial", 12), fuente("Times New Roman", 20)} << "C"
            << QVariantMap{{"lblPrecio.cara", "Times New Roman"},
                           {"lblPrecio.tamano", 20.0},
                           {"lblPre", "Precio Fuente: Times New Roman Tamaño: 20"}}
            << "Verificador_Precio"
            << "F Times New Roman, T 20, L";
        QTest::newRow("normal despues de negrita sigue en negrita")
            << "cmdCodigo" << Ajustes{}
            << QList<Fuente>{fuente("Arial", 12, true), fuente("Times New Roman", 14)} << "C"
            << QVariantMap{{"lblcodigoBarra.cara", "Times New Roman"},
                           {"lblcodigoBarra.negrita", true},
                           {"lblCodigo.negrita", true},
                           {"lblCodigo", "Codigo Fuente: Times New Roman Tamaño: 14"}}
            << "Verificador_Codigo"
            << "F Times New Roman, T 14, L Bold";
        QTest::newRow("cursiva") << "cmdCodigo" << Ajustes{}
                                 << QList<Fuente>{fuente("Arial", 16, false, true)} << "C"
                                 << QVariantMap{{"lblcodigoBarra.cursiva", true},
                                                {"lblCodigo.cursiva", true}}
                                 << "Verificador_Codigo"
                                 << "F Arial, T 16, L Italic";
        QTest::newRow("negrita y cursiva es negrita")
            << "cmdCodigo" << Ajustes{} << QList<Fuente>{fuente("Arial", 16, true, true)} << "C"
            << QVariantMap{{"lblCodigo.negrita", true}, {"lblCodigo.cursiva", false}}
            << "Verificador_Codigo"
            << "F Arial, T 16, L Bold";
        QTest::newRow("10.5 se graba 10")
            << "cmdDescripcion" << Ajustes{} << QList<Fuente>{fuente("Arial", 10.5f)} << "C"
            << QVariantMap{{"lblDes", "Descripcion Fuente: Arial Tamaño: 10.5"},
                           {"lblDescripcion.tamano", 10.5}}
            << "Verificador_Descripcion"
            << "F Arial, T 10, L";
        QTest::newRow("11.5 se graba 12")
            << "cmdDescripcion" << Ajustes{} << QList<Fuente>{fuente("Arial", 11.5f)} << "C"
            << QVariantMap{{"lblDes", "Descripcion Fuente: Arial Tamaño: 11.5"}}
            << "Verificador_Descripcion"
            << "F Arial, T 12, L";
        QTest::newRow("10,5 con coma decimal")
            << "cmdDescripcion" << Ajustes{} << QList<Fuente>{fuente("Arial", 10.5f)} << "de_DE"
            << QVariantMap{{"lblDes", "Descripcion Fuente: Arial Tamaño: 10,5"}}
            << "Verificador_Descripcion"
            << "F Arial, T 10, L";
        QTest::newRow("cancelar no cambia nada")
            << "cmdPrecio" << Ajustes{{"Verificador_Precio", "F Times New Roman, T 20, L Italic"}}
            << QList<Fuente>{} << "C"
            << QVariantMap{{"lblPre", "Precio Fuente: Times New Roman Tamaño: 20"},
                           {"lblPre.cursiva", true}}
            << "Verificador_Precio"
            << "F Times New Roman, T 20, L Italic";
        QTest::newRow("cara vacia no cambia nada")
            << "cmdDescripcion" << Ajustes{} << QList<Fuente>{fuente("  ", 30, true)} << "C"
            << QVariantMap{{"lblDes", "Descripcion: "}, {"lblDes.negrita", false}}
            << "Verificador_Descripcion"
            << "F , T 0, L";
    }
    void fuentesNormales() {
        QFETCH(QString, boton);
        QFETCH(Ajustes, filas);
        QFETCH(QList<Fuente>, elegidas);
        QFETCH(QString, locale);
        QFETCH(QVariantMap, esperado);
        QFETCH(QString, clave);
        QFETCH(QString, grabado);
        QLocale::setDefault(QLocale(locale));
        DialogoComunGuionado comun;
        QWidget* d = abrir(filas);
        for (const Fuente& elegida : elegidas) {
            comun.fuentes.enqueue(elegida);
            pulsar(d, boton);
        }
        if (elegidas.isEmpty())
            pulsar(d, boton);
        QCOMPARE(comun.pedidos.size(), qMax(1, int(elegidas.size())));
        comprobar(d, esperado);
        pulsar(d, "CmdGrabar");
        QCOMPARE(Cfg(clave), grabado);
    }

    // A font dialog that fails changes nothing, as a cancelled one.
    void fuenteQueFalla() {
        DialogoComunGuionado comun;
        QWidget* d = abrir({{"Verificador_Descripcion", "F Arial, T 12, L"}});
        comun.fuentes.enqueue(DialogoComunGuionado::Fallar{});
        comun.fuentes.enqueue(DialogoComunGuionado::Fallar{});
        pulsar(d, "cmdDescripcion");
        pulsar(d, "cmdDescPublicidad");
        QCOMPARE(comun.pedidos.size(), 2);
        QCOMPARE(estado(d, "lblDes"), QVariant("Descripcion Fuente: Arial Tamaño: 12"));
        QCOMPARE(Cfg("Verificador_Publicidad_Descripcion"), QStringLiteral(" "));
    }

    // The advertising font buttons store their choice at once; "Salir" does not undo it.
    void fuentesPublicidad_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<Fuente>("elegida");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("grabado");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("descripcion") << "cmdDescPublicidad" << fuente("Arial", 28, true) << "C"
                                     << "Verificador_Publicidad_Descripcion"
                                     << "F Arial, T 28, L Bold"
                                     << "lblDescArticulo";
        QTest::newRow("precio con decimales")
            << "cmdPrecioPublicidad" << fuente("Times New Roman", 10.5f) << "C"
            << "Verificador_Publicidad_Precio"
            << "F Times New Roman, T 10.5, L"
            << "lblPrecioArticulo";
        QTest::newRow("coma decimal")
            << "cmdPrecioPublicidad" << fuente("Times New Roman", 10.5f, false, true) << "de_DE"
            << "Verificador_Publicidad_Precio"
            << "F Times New Roman, T 10,5, L Italic"
            << "lblPrecioArticulo";
    }
    void fuentesPublicidad() {
        QFETCH(QString, boton);
        QFETCH(Fuente, elegida);
        QFETCH(QString, locale);
        QFETCH(QString, clave);
        QFETCH(QString, grabado);
        QFETCH(QString, etiqueta);
        QLocale::setDefault(QLocale(locale));
        DialogoComunGuionado comun;
        QWidget* d = abrir({{clave, "F Arial, T 40, L"}});
        comun.fuentes.enqueue(elegida);
        pulsar(d, boton);
        QCOMPARE(Cfg(clave), grabado);
        // The label shows the field's name in the chosen font.
        QCOMPARE(estado(d, etiqueta), QVariant(clave.section('_', 2)));
        QCOMPARE(estado(d, etiqueta + ".cara"), QVariant(elegida.cara));
        QCOMPARE(estado(d, etiqueta + ".tamano"), QVariant(double(elegida.tamano)));
        pulsar(d, "cmdsalir");
        QCOMPARE(Cfg(clave), grabado);
        QCOMPARE(mInicializaciones, 0);
    }

    void botonesDeColor_data() {
        QTest::addColumn<Ajustes>("filas");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QVariantMap>("esperado");
        QTest::addColumn<Ajustes>("grabadoYa");
        QTest::addColumn<Ajustes>("grabadoAlGrabar");
        const QColor naranja(255, 128, 0); // 33023 as the ERP numbers it
        QTest::newRow("color de letra") << Ajustes{} << "cmdColorLetra"
                                        << QVariantMap{{"txtColorLetra", "33023"},
                                                       {"lblDescripcion.letra", naranja.name()},
                                                       {"lblPrecio.letra", naranja.name()},
                                                       {"lblcodigoBarra.letra", naranja.name()},
                                                       {"frmVistaPrevia.letra", naranja.name()}}
                                        << Ajustes{{"Verificador_ColorLetra", " "}}
                                        << Ajustes{{"Verificador_ColorLetra", "33023"}};
        QTest::newRow("color de fondo")
            << Ajustes{} << "cmdColorFondo"
            << QVariantMap{{"txtColorFondo", "33023"}, {"frmVistaPrevia.fondo", naranja.name()}}
            << Ajustes{{"Verificador_ColorFondo", " "}}
            << Ajustes{{"Verificador_ColorFondo", "33023"}};
        QTest::newRow("letra de publicidad")
            << Ajustes{} << "Command1"
            << QVariantMap{{"lblDescArticulo.letra", naranja.name()},
                           {"lblPrecioArticulo.letra", naranja.name()}}
            << Ajustes{{"Verificador_ColorLetraPublicidad", " "}}
            << Ajustes{{"Verificador_ColorLetraPublicidad", "33023"}};
        QTest::newRow("fondo de publicidad")
            << Ajustes{{"Verificador_PublicidadSinFondo", "NO"}} << "cmdColorPublicidad"
            << QVariantMap{{"lblDescArticulo.fondo", naranja.name()},
                           {"lblPrecioArticulo.fondo", naranja.name()},
                           {"lblDescArticulo.opaco", true}}
            << Ajustes{{"Verificador_ColorFondoPublicidad", "33023"}}
            << Ajustes{{"Verificador_ColorFondoPublicidad", "33023"}};
    }
    void botonesDeColor() {
        QFETCH(Ajustes, filas);
        QFETCH(QString, boton);
        QFETCH(QVariantMap, esperado);
        QFETCH(Ajustes, grabadoYa);
        QFETCH(Ajustes, grabadoAlGrabar);
        DialogoComunGuionado comun;
        QWidget* d = abrir(filas);
        comun.colores.enqueue(QColor(255, 128, 0));
        pulsar(d, boton);
        QCOMPARE(comun.pedidos.size(), 1);
        comprobar(d, esperado);
        comprobarGrabado(grabadoYa);
        pulsar(d, "CmdGrabar");
        comprobarGrabado(grabadoAlGrabar);
    }

    // The background colour of the advertising texts is stored at once, also when the dialog
    // is then left with "Salir".
    void fondoDePublicidadSeGuardaAlSalir() {
        DialogoComunGuionado comun;
        QWidget* d = abrir();
        comun.colores.enqueue(QColor(0, 0, 255));
        pulsar(d, "cmdColorPublicidad");
        pulsar(d, "cmdsalir");
        QCOMPARE(Cfg("Verificador_ColorFondoPublicidad"), QStringLiteral("16711680"));
    }

    // Cancelled or failed colour dialogs leave fields, labels and stored values as they were.
    void colorCancelado_data() {
        QTest::addColumn<bool>("falla");
        QTest::newRow("cancelado") << false;
        QTest::newRow("falla") << true;
    }
    void colorCancelado() {
        QFETCH(bool, falla);
        DialogoComunGuionado comun;
        QWidget* d = abrir({{"Verificador_PublicidadSinFondo", "NO"},
                            {"Verificador_ColorLetra", "255"},
                            {"Verificador_ColorFondo", "65280"}});
        const QStringList controles = {"txtColorLetra",         "txtColorFondo",
                                       "lblDescripcion.letra",  "frmVistaPrevia.fondo",
                                       "lblDescArticulo.letra", "lblDescArticulo.fondo"};
        QVariantList antes;
        for (const QString& c : controles)
            antes << estado(d, c);
        const auto filasAntes = mBase->filas();
        for (const char* boton :
             {"cmdColorLetra", "cmdColorFondo", "Command1", "cmdColorPublicidad"}) {
            if (falla)
                comun.colores.enqueue(DialogoComunGuionado::Fallar{});
            else
                comun.colores.enqueue(DialogoComunGuionado::Cancelar{});
            pulsar(d, boton);
        }
        QCOMPARE(comun.pedidos.size(), 4);
        QVariantList despues;
        for (const QString& c : controles)
            despues << estado(d, c);
        QCOMPARE(despues, antes);
        QCOMPARE(mBase->filas(), filasAntes);
    }

    void sinFondoAlPulsar() {
        QWidget* d = abrir({{"Verificador_PublicidadSinFondo", "NO"}});
        QCOMPARE(estado(d, "lblDescArticulo.opaco"), QVariant(true));
        pulsar(d, "optSinFondo");
        QCOMPARE(estado(d, "lblDescArticulo.opaco"), QVariant(false));
        QCOMPARE(estado(d, "lblPrecioArticulo.opaco"), QVariant(false));
        QCOMPARE(estado(d, "cmdColorPublicidad.activo"), QVariant(false));
        pulsar(d, "optSinFondo");
        QCOMPARE(estado(d, "lblDescArticulo.opaco"), QVariant(true));
        QCOMPARE(estado(d, "cmdColorPublicidad.activo"), QVariant(true));
    }

    void imagenDeFondo_data() {
        QTest::addColumn<QVariant>("respuesta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("elegida") << QVariant("/srv/imagenes/fondo.Jpg")
                                 << "/srv/imagenes/fondo.Jpg";
        QTest::newRow("cancelada") << QVariant() << "/antes.png";
        QTest::newRow("falla") << QVariant(false) << "/antes.png";
    }
    void imagenDeFondo() {
        QFETCH(QVariant, respuesta);
        QFETCH(QString, esperado);
        DialogoComunGuionado comun;
        QWidget* d = abrir({{"Verificador_RutaFondo", "/antes.png"}});
        if (respuesta.typeId() == QMetaType::QString)
            comun.archivos.enqueue(respuesta.toString());
        else if (respuesta.typeId() == QMetaType::Bool)
            comun.archivos.enqueue(DialogoComunGuionado::Fallar{});
        pulsar(d, "cmdRutaFondo");
        QCOMPARE(comun.pedidos.size(), 1);
        QCOMPARE(comun.pedidos[0].titulo, QStringLiteral("Buscar Archivos"));
        QCOMPARE(comun.pedidos[0].filtro,
                 QStringLiteral("Archivos de Imagenes|*.Jpeg;*.Jpg;*.Gif;*.png"));
        QCOMPARE(estado(d, "txtRutaFondo"), QVariant(esperado));
        // The picture-folder button does nothing.
        pulsar(d, "cmdRutaImagenes");
        QCOMPARE(comun.pedidos.size(), 1);
    }

    // The exit-code label: printed twice, it scans as the code both times and changes no
    // setting; the operator is told where the file went.
    void imprimirClave() {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; the label would go there");
        OperadorGuionado operador;
        QWidget* d = abrir({{"Verificador_Espera", "7"}});
        const auto antes = mBase->filas();
        const QString pdf = mBase->carpeta() + QStringLiteral("ETIQUETAS_VERIFICADOR.pdf");
        for (int vez = 1; vez <= 2; ++vez) {
            QFile::remove(pdf);
            pulsar(d, "CmdImprimirTjt");
            QCOMPARE(operador.mensajes().size(), vez);
            QVERIFY(operador.mensajes().last().texto.contains(pdf));
            QTemporaryDir imagenes;
            const QStringList paginas = EscaneoEtiqueta::paginas(pdf, imagenes.path());
            QCOMPARE(paginas.size(), 1);
            QCOMPARE(EscaneoEtiqueta::leer(paginas.first()), QStringList{"KWZTB"});
        }
        QCOMPARE(mBase->filas(), antes);
        QVERIFY(d->isVisible());
    }

    // A label that cannot be printed is reported through the error treatment: Retry prints
    // again, Abort gives up. The dialog stays open and usable.
    void imprimirClaveFalla() {
        QFile ini(mBase->carpeta() + QStringLiteral("cn000pr.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Verificador]\r\nImpresora=NoExisteEnEsteEquipo\r\n");
        ini.close();
        OperadorGuionado operador;
        operador.responder({Operador::Reintentar, Operador::Abortar});
        QWidget* d = abrir();
        pulsar(d, "CmdImprimirTjt");
        QCOMPARE(operador.mensajes().size(), 2);
        for (const auto& mensaje : operador.mensajes()) {
            QCOMPARE(mensaje.texto, QStringLiteral("Ha ocurrido el Siguiente Error (482) No existe "
                                                   "la impresora \"NoExisteEnEsteEquipo\""));
            QCOMPARE(mensaje.titulo,
                     QStringLiteral("verificador - CmdImprimirTjt Aviso al operador!!! - 2 "));
            QCOMPARE(mensaje.estilo, 18);
        }
        QFile log(CarpetaLogGlobal() + QStringLiteral("TLERR.LOG"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lineas =
            QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 2);
        QVERIFY2(lineas[0].contains(" Rutina: - CmdImprimirTjt Mensaje ") &&
                     lineas[0].endsWith(" Respondió : Reintentar"),
                 qPrintable(lineas[0]));
        QVERIFY2(lineas[1].endsWith(" Respondió : Abortar"), qPrintable(lineas[1]));

        QVERIFY(d->isVisible());
        QVERIFY(!QFile::exists(mBase->carpeta() + QStringLiteral("ETIQUETAS_VERIFICADOR.pdf")));
        pulsar(d, "CmdGrabar");
        QCOMPARE(mInicializaciones, 1);
    }
};

PRUEBA_CON_VENTANAS(TstFrmConfiVerificador)
#include "tst_frm_confi_verificador.moc"
