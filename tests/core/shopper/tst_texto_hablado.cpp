// The sentence said for an article, and the settings of the spoken price.
#include "core/lookup/PresentacionArticulo.h"
#include "core/shopper/AjustesVoz.h"
#include "core/shopper/TextoHablado.h"
#include "support/core/Prueba.h"

#include <QHash>
#include <QtTest>

class TstTextoHablado : public QObject {
    Q_OBJECT

private slots:
    void articulo_data() {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("texto");
        QTest::newRow("salame")
            << "Salame tandilero" << 4509.90
            << "Salame tandilero, cuatro mil quinientos nueve pesos con noventa centavos";
        QTest::newRow("CR LF") << "Queso\r\nCremoso" << 1.0 << "Queso, Cremoso, un peso";
        QTest::newRow("LF y CR") << "Vino\nTinto\rMalbec" << 21.0
                                 << "Vino, Tinto, Malbec, veintiún pesos";
        QTest::newRow("blancos y tabuladores")
            << "  Yerba   mate\t1 kg  " << 3372.55
            << "Yerba mate 1 kg, tres mil trescientos setenta y dos pesos con cincuenta y cinco "
               "centavos";
        QTest::newRow("coma y salto al final") << "Fideos,\r\n"
                                               << 0.5 << "Fideos, cincuenta centavos";
        QTest::newRow("renglón vacío en medio")
            << "Pan\r\n\r\nlactal" << 100.0 << "Pan, lactal, cien pesos";
        QTest::newRow("sin descripción") << "" << 100.0 << "cien pesos";
        QTest::newRow("solo saltos") << "\r\n \n" << 1000000.0 << "un millón de pesos";
    }
    void articulo() {
        QFETCH(QString, descripcion);
        QFETCH(double, importe);
        QFETCH(QString, texto);
        QCOMPARE(TextoHablado::Articulo(descripcion, importe), texto);
    }

    void oferta_data() {
        QTest::addColumn<double>("oferta");
        QTest::addColumn<double>("anterior");
        QTest::addColumn<QString>("texto");
        QTest::newRow("con precio anterior")
            << 3000.0 << 4000.0
            << "Salame tandilero, en oferta, tres mil pesos, antes cuatro mil pesos";
        QTest::newRow("anterior igual") << 3000.0 << 3000.004 << "Salame tandilero, tres mil pesos";
        QTest::newRow("sin anterior") << 3000.0 << 0.0 << "Salame tandilero, tres mil pesos";
    }
    void oferta() {
        QFETCH(double, oferta);
        QFETCH(double, anterior);
        QFETCH(QString, texto);
        QCOMPARE(TextoHablado::Oferta(QStringLiteral("Salame tandilero"), oferta, anterior), texto);
    }

    // An article row: its description with its presentation, and the amount its price shows.
    void fila_data() {
        QTest::addColumn<bool>("oferta");
        QTest::addColumn<bool>("descripcionFallida");
        QTest::addColumn<QString>("texto");
        QTest::newRow("precio de venta")
            << false << false << "Salame tandilero, 500 g, tres mil trescientos pesos";
        QTest::newRow("oferta") << true << false
                                << "Salame tandilero, 500 g, en oferta, tres mil trescientos "
                                   "pesos, antes cuatro mil quinientos nueve pesos con noventa "
                                   "centavos";
        QTest::newRow("sin descripción") << false << true << "tres mil trescientos pesos";
    }
    void fila() {
        QFETCH(bool, oferta);
        QFETCH(bool, descripcionFallida);
        QFETCH(QString, texto);
        FilaPresentacion fila;
        fila.descripcion = QStringLiteral("Salame tandilero\r\n500 g");
        fila.precio = QStringLiteral("$ 3.300,00");
        fila.oferta = oferta;
        fila.importe = 3300.0;
        fila.importeVenta = oferta ? 4509.9 : 3300.0;
        fila.descripcionFallida = descripcionFallida;
        QCOMPARE(TextoHablado::Fila(fila), texto);
    }

    void ajustes_data() {
        QTest::addColumn<QString>("activa");
        QTest::addColumn<QString>("voz");
        QTest::addColumn<QString>("velocidad");
        QTest::addColumn<bool>("activaLeida");
        QTest::addColumn<QString>("vozLeida");
        QTest::addColumn<int>("velocidadLeida");
        // A missing key reads as one blank, as Cfg returns it.
        QTest::newRow("sin claves") << " "
                                    << " "
                                    << " " << false << "es-419" << 160;
        QTest::newRow("SI") << "SI"
                            << "es"
                            << "200" << true << "es" << 200;
        QTest::newRow("si con blancos") << " si "
                                        << " mb/mb-es1 "
                                        << " 175 " << true << "mb/mb-es1" << 175;
        QTest::newRow("NO") << "NO"
                            << "es-419+f3"
                            << "80" << false << "es-419+f3" << 80;
        QTest::newRow("otra cosa") << "S"
                                   << "es"
                                   << "300" << false << "es" << 300;
        QTest::newRow("lenta") << "SI"
                               << "es"
                               << "10" << true << "es" << 80;
        QTest::newRow("rápida") << "SI"
                                << "es"
                                << "5000" << true << "es" << 300;
        QTest::newRow("negativa") << "SI"
                                  << "es"
                                  << "-3" << true << "es" << 80;
        QTest::newRow("no es número") << "SI"
                                      << "es"
                                      << "rapido" << true << "es" << 160;
        QTest::newRow("desborde") << "SI"
                                  << "es"
                                  << "99999999999999999999" << true << "es" << 160;
        // A voice that would read as an option, or holds blanks, takes the default.
        QTest::newRow("voz como opción") << "SI"
                                         << "-w/tmp/x.wav"
                                         << "" << true << "es-419" << 160;
        QTest::newRow("voz con blancos") << "SI"
                                         << "es 419; rm"
                                         << "" << true << "es-419" << 160;
        QTest::newRow("voz que sube carpetas") << "SI"
                                               << "es/../../x"
                                               << "" << true << "es-419" << 160;
    }
    void ajustes() {
        QFETCH(QString, activa);
        QFETCH(QString, voz);
        QFETCH(QString, velocidad);
        QFETCH(bool, activaLeida);
        QFETCH(QString, vozLeida);
        QFETCH(int, velocidadLeida);
        const QHash<QString, QString> claves{{"Verificador_Voz", activa},
                                             {"Verificador_VozNombre", voz},
                                             {"Verificador_VozVelocidad", velocidad}};
        QStringList leidas;
        const AjustesVoz ajustes = AjustesVoz::Leer([&](const QString& clave) {
            leidas << clave;
            return claves.value(clave, QStringLiteral(" "));
        });
        QCOMPARE(ajustes.mActiva, activaLeida);
        QCOMPARE(ajustes.mVoz, vozLeida);
        QCOMPARE(ajustes.mVelocidad, velocidadLeida);
        // The three keys, each read once.
        QStringList esperadas = claves.keys();
        esperadas.sort();
        leidas.sort();
        QCOMPARE(leidas, esperadas);
    }
};

PRUEBA_SIN_VENTANAS(TstTextoHablado)
#include "tst_texto_hablado.moc"
