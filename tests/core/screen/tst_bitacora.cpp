// The kiosk's error dialog and daily log, and how its settings texts become values.
#include "core/common/Operador.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/screen/ValoresPantalla.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstBitacora : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mCarpeta;

    QStringList Lineas(const QString& archivo) {
        QFile f(mCarpeta.filePath(archivo));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString texto = QString::fromUtf8(f.readAll());
        // Every line ends with CR LF.
        if (!texto.isEmpty() && !texto.endsWith(QLatin1String("\r\n")))
            return {QStringLiteral("<sin CR LF al final>")};
        QStringList lineas = texto.split(QStringLiteral("\r\n"));
        lineas.removeLast();
        return lineas;
    }

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() {
        for (const QString& archivo : QDir(mCarpeta.path()).entryList(QDir::Files))
            QFile::remove(mCarpeta.filePath(archivo));
    }

    void nombreArchivo_data() {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("5 de marzo") << QDate(2024, 3, 5) << "VERIFICADOR_05-03-2024.LOG";
        QTest::newRow("fin de año") << QDate(2023, 12, 31) << "VERIFICADOR_31-12-2023.LOG";
        QTest::newRow("año de tres cifras") << QDate(999, 1, 2) << "VERIFICADOR_02-01-0999.LOG";
    }
    void nombreArchivo() {
        QFETCH(QDate, dia);
        QFETCH(QString, nombre);
        QCOMPARE(TratamientoVerificador::NombreArchivo(dia), nombre);
        QCOMPARE(TratamientoVerificador::RutaArchivo(dia), mCarpeta.path() + "/" + nombre);
    }

    // Trace lines (no error pending): the routine texts the screen passes, as the log shows
    // them; no dialog.
    void trazas_data() {
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("linea");
        QTest::newRow("codigo") << "4711 KEY PRESS CODIGO "
                                << "03-05-2024 14:07:09 Rutina: - 4711 KEY PRESS CODIGO";
        QTest::newRow("fuera") << " KEY PRESS CODIGO FUERA "
                               << "03-05-2024 14:07:09 Rutina: -  KEY PRESS CODIGO FUERA";
        QTest::newRow("cierre") << "Se cerro el verificador. "
                                << "03-05-2024 14:07:09 Rutina: - Se cerro el verificador.";
        // A scanned code with line breaks and other control characters stays on one line.
        QTest::newRow("saltos")
            << QString("12\r\n34\x1b"
                       "5\t KEY PRESS CODIGO ")
            << "03-05-2024 14:07:09 Rutina: - 12\\r\\n34\\x1b5\\t KEY PRESS CODIGO";
        QTest::newRow("acentos") << "Ñandú€ KEY PRESS CODIGO "
                                 << "03-05-2024 14:07:09 Rutina: - Ñandú€ KEY PRESS CODIGO";
    }
    void trazas() {
        QFETCH(QString, rutina);
        QFETCH(QString, linea);
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        OperadorGuionado operador;
        TratamientoVerificador::Traza(rutina);
        QCOMPARE(Lineas("VERIFICADOR_05-03-2024.LOG"), QStringList{linea});
        QVERIFY(operador.mensajes().isEmpty());
    }

    // The exit code never appears in the log: whoever reads the log must not learn it.
    void codigoDeSalidaOculto_data() {
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("linea");
        QTest::newRow("tecleado") << "KWZTB KEY PRESS CODIGO "
                                  << "03-05-2024 14:07:09 Rutina: - ***** KEY PRESS CODIGO";
        QTest::newRow("con identificador AIM")
            << "]Q1KWZTB KEY PRESS CODIGO "
            << "03-05-2024 14:07:09 Rutina: - ***** KEY PRESS CODIGO";
        QTest::newRow("parte de otro codigo")
            << "1KWZTB2 KEY PRESS CODIGO "
            << "03-05-2024 14:07:09 Rutina: - 1KWZTB2 KEY PRESS CODIGO";
        QTest::newRow("en un mensaje") << "Etiqueta KWZTB impresa. "
                                       << "03-05-2024 14:07:09 Rutina: - Etiqueta ***** impresa.";
    }
    void codigoDeSalidaOculto() {
        QFETCH(QString, rutina);
        QFETCH(QString, linea);
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        TratamientoVerificador::OcultarEnBitacora(QStringLiteral("KWZTB"));
        TratamientoVerificador::Traza(rutina);
        TratamientoVerificador::OcultarEnBitacora(QString());
        QCOMPARE(Lineas("VERIFICADOR_05-03-2024.LOG"), QStringList{linea});
    }

    // A long code is one line too.
    void codigoLargo() {
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
        const QString codigo(10000, QLatin1Char('7'));
        TratamientoVerificador::Traza(codigo + " KEY PRESS CODIGO ");
        TratamientoVerificador::Traza(" KEY PRESS CODIGO FUERA ");
        const QStringList lineas = Lineas("VERIFICADOR_05-03-2024.LOG");
        QCOMPARE(lineas.size(), 2);
        QCOMPARE(lineas[0], "03-05-2024 09:00:00 Rutina: - " + codigo + " KEY PRESS CODIGO");
    }

    // An error pending: the dialog's message and title, the scripted answer, and the line.
    void errores_data() {
        QTest::addColumn<long>("numero");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("linea");
        QTest::newRow("ignorar")
            << 5L << "D"
            << "Inicializa. " << int(Operador::Ignorar) << "Ha ocurrido el Siguiente Error (5) D"
            << "verificador - Inicializa.  Aviso al operador!!! - 2 "
            << "03-05-2024 14:07:09 Rutina: - Inicializa. Mensaje Ha ocurrido el Siguiente Error "
               "(5) D Respondió : Ignorar";
        QTest::newRow("abortar")
            << 5L << "D"
            << "Inicializa. " << int(Operador::Abortar) << "Ha ocurrido el Siguiente Error (5) D"
            << "verificador - Inicializa.  Aviso al operador!!! - 2 "
            << "03-05-2024 14:07:09 Rutina: - Inicializa. Mensaje Ha ocurrido el Siguiente Error "
               "(5) D Respondió : Abortar";
        QTest::newRow("reintentar, negativo, descripcion con blancos")
            << -2147467259L << "  Error no especificado  "
            << "OptenerPrecio. " << int(Operador::Reintentar)
            << "Ha ocurrido el Siguiente Error (-2147467259) Error no especificado"
            << "verificador - OptenerPrecio.  Aviso al operador!!! - 2 "
            << "03-05-2024 14:07:09 Rutina: - OptenerPrecio. Mensaje Ha ocurrido el Siguiente "
               "Error (-2147467259) Error no especificado Respondió : Reintentar";
        QTest::newRow("si") << 13L << "No coinciden los tipos"
                            << "CargarInfoFuente. " << int(Operador::Si)
                            << "Ha ocurrido el Siguiente Error (13) No coinciden los tipos"
                            << "verificador - CargarInfoFuente.  Aviso al operador!!! - 2 "
                            << "03-05-2024 14:07:09 Rutina: - CargarInfoFuente. Mensaje Ha "
                               "ocurrido el Siguiente Error (13) No coinciden los tipos "
                               "Respondió : Sí";
        QTest::newRow("aceptar queda vacio")
            << 53L << "No se encontró el archivo"
            << "Mostrar_Fondos. " << int(Operador::Aceptar)
            << "Ha ocurrido el Siguiente Error (53) No se encontró el archivo"
            << "verificador - Mostrar_Fondos.  Aviso al operador!!! - 2 "
            << "03-05-2024 14:07:09 Rutina: - Mostrar_Fondos. Mensaje Ha ocurrido el Siguiente "
               "Error (53) No se encontró el archivo Respondió : ";
        QTest::newRow("descripcion de varias lineas")
            << 7L << "uno\ndos"
            << "PublicidadArticulo. " << int(Operador::No)
            << "Ha ocurrido el Siguiente Error (7) uno\ndos"
            << "verificador - PublicidadArticulo.  Aviso al operador!!! - 2 "
            << "03-05-2024 14:07:09 Rutina: - PublicidadArticulo. Mensaje Ha ocurrido el Siguiente "
               "Error (7) uno\\ndos Respondió : No";
    }
    void errores() {
        QFETCH(long, numero);
        QFETCH(QString, descripcion);
        QFETCH(QString, rutina);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(QString, linea);
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        OperadorGuionado operador;
        operador.responder({respuesta});
        const int dada = TratamientoVerificador::TratamientoErroresVerificador(
            ErrorVerificador(numero, descripcion), std::nullopt, rutina);
        QCOMPARE(dada, respuesta);
        QCOMPARE(operador.mensajes().size(), 1);
        QCOMPARE(operador.mensajes()[0].texto, mensaje);
        QCOMPARE(operador.mensajes()[0].titulo, titulo);
        QCOMPARE(operador.mensajes()[0].estilo, 18);
        QCOMPARE(Lineas("VERIFICADOR_05-03-2024.LOG"), QStringList{linea});
    }

    // Without a routine text: no " - " in the title and an empty routine in the line; a
    // given button style is passed on.
    void sinRutina() {
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(8, 1, 2)));
        OperadorGuionado operador;
        operador.responder({Operador::Cancelar});
        TratamientoVerificador::TratamientoErroresVerificador(
            ErrorVerificador(9, "Subíndice fuera del intervalo", "VBRUN"), 1 + 48);
        QCOMPARE(operador.mensajes()[0].titulo, "VBRUN Aviso al operador!!! - 2 ");
        QCOMPARE(operador.mensajes()[0].estilo, 49);
        QCOMPARE(Lineas("VERIFICADOR_05-03-2024.LOG"),
                 QStringList{"03-05-2024 08:01:02 Rutina:  Mensaje Ha ocurrido el Siguiente Error "
                             "(9) Subíndice fuera del intervalo Respondió : Cancelar"});
    }

    // Lines append to the day's file; just after midnight they go to the new day's file.
    void pasaLaMedianoche() {
        RelojFijo reloj(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        TratamientoVerificador::Traza("1 KEY PRESS CODIGO ");
        TratamientoVerificador::Traza(" KEY PRESS CODIGO FUERA ");
        reloj.avanzar(1500);
        TratamientoVerificador::Traza("2 KEY PRESS CODIGO ");
        QCOMPARE(Lineas("VERIFICADOR_29-02-2024.LOG"),
                 (QStringList{"02-29-2024 23:59:59 Rutina: - 1 KEY PRESS CODIGO",
                              "02-29-2024 23:59:59 Rutina: -  KEY PRESS CODIGO FUERA"}));
        QCOMPARE(Lineas("VERIFICADOR_01-03-2024.LOG"),
                 QStringList{"03-01-2024 00:00:00 Rutina: - 2 KEY PRESS CODIGO"});
    }

    // A log that cannot be written loses its line; the dialog is still shown.
    void carpetaSinPermiso() {
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        OperadorGuionado operador;
        // A folder where the log file should be makes the file impossible to open.
        QVERIFY(QDir(mCarpeta.path()).mkdir("VERIFICADOR_05-03-2024.LOG"));
        TratamientoVerificador::TratamientoErroresVerificador(
            ErrorVerificador(5, "D"), std::nullopt, QString("Inicializa. "));
        QCOMPARE(operador.mensajes().size(), 1);
        QVERIFY(QDir(mCarpeta.path()).rmdir("VERIFICADOR_05-03-2024.LOG"));
    }

    // The screen's routines go on with their next step whatever the answer.
    void siempreSigue_data() {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("abortar") << int(Operador::Abortar);
        QTest::newRow("reintentar") << int(Operador::Reintentar);
        QTest::newRow("ignorar") << int(Operador::Ignorar);
    }
    void siempreSigue() {
        QFETCH(int, respuesta);
        RelojFijo reloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        OperadorGuionado operador;
        operador.responder({respuesta});
        QStringList hechos;
        QVERIFY(EjecutorPasos::ejecutar({[&] { hechos << "1"; },
                                         [&] { throw ErrorVerificador(5, "D"); },
                                         [&] { hechos << "3"; }},
                                        TratamientoVerificador::SiempreSeguir("Inicializa. ")));
        QCOMPARE(hechos, (QStringList{"1", "3"}));
        QCOMPARE(operador.mensajes().size(), 1);
        QVERIFY(Lineas("VERIFICADOR_05-03-2024.LOG")[0].endsWith(
            "Respondió : " + TratamientoVerificador::TextoRespuesta(respuesta)));
    }

    void espera_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("segundos");
        QTest::newRow("vacia") << " " << 5;
        QTest::newRow("cero") << "0" << 5;
        QTest::newRow("texto") << "diez" << 5;
        QTest::newRow("2.5 a par") << "2.5" << 2;
        QTest::newRow("3.5 a par") << "3.5" << 4;
        QTest::newRow("2.6") << "2.6" << 3;
        QTest::newRow("blancos") << " 8 " << 8;
        QTest::newRow("negativa") << "-3" << 5;
        QTest::newRow("0.4") << "0.4" << 5;
        // A wait stored by hand beyond the range is the longest sane one.
        QTest::newRow("600") << "600" << 600;
        QTest::newRow("601") << "601" << 600;
        QTest::newRow("1e9") << "1e9" << 600;
        QTest::newRow("1000000000") << "1000000000" << 600;
    }
    void espera() {
        QFETCH(QString, texto);
        QFETCH(int, segundos);
        QCOMPARE(ValoresPantalla::Espera(texto), segundos);
    }

    void colores_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("color");
        QTest::newRow("vacio toma el defecto") << "  " << QColor(255, 255, 255);
        QTest::newRow("negro") << "0" << QColor(0, 0, 0);
        QTest::newRow("rojo en el byte bajo") << "255" << QColor(255, 0, 0);
        QTest::newRow("azul en el alto") << "16711680" << QColor(0, 0, 255);
        QTest::newRow("mezcla") << " 32896 " << QColor(128, 128, 0);
    }
    void colores() {
        QFETCH(QString, texto);
        QFETCH(QColor, color);
        QCOMPARE(ValoresPantalla::Color(texto, 16777215), color);
    }

    void coloresNoNumericos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<long>("numero");
        QTest::newRow("texto") << "rojo" << 13L;
        QTest::newRow("desborda") << "99999999999" << 6L;
    }
    void coloresNoNumericos() {
        QFETCH(QString, texto);
        QFETCH(long, numero);
        try {
            ValoresPantalla::Color(texto, 0);
            QFAIL("a colour that is not a number must fail");
        } catch (const ErrorVerificador& error) {
            QCOMPARE(error.numero(), numero);
        }
    }
};

PRUEBA_SIN_VENTANAS(TstBitacora)
#include "tst_bitacora.moc"
