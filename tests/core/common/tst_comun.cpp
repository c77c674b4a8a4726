#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Rutas.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/time.h>

class TstComun : public QObject {
    Q_OBJECT

private slots:
    void normalizarRuta_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("vacia") << ""
                               << "";
        QTest::newRow("sin separador") << "/tmp/a"
                                       << "/tmp/a/";
        QTest::newRow("con separador") << "/tmp/a/"
                                       << "/tmp/a/";
        QTest::newRow("varios") << "/tmp/a///"
                                << "/tmp/a/";
        QTest::newRow("windows") << "Imagenes\\ImagenesWeb\\"
                                 << "Imagenes/ImagenesWeb/";
    }
    void normalizarRuta() {
        QFETCH(QString, entrada);
        QFETCH(QString, esperada);
        QCOMPARE(NormalizarRuta(entrada), esperada);
    }

    void valorNumerico_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("nulo") << QVariant() << 0.0;
        QTest::newRow("vacio") << QVariant(QString()) << 0.0;
        QTest::newRow("texto") << QVariant(QStringLiteral("abc")) << 0.0;
        QTest::newRow("punto") << QVariant(QStringLiteral("12.5")) << 12.5;
        QTest::newRow("blancos") << QVariant(QStringLiteral(" 7 ")) << 7.0;
        QTest::newRow("numero") << QVariant(1.23456) << 1.2346;
        QTest::newRow("negativo") << QVariant(QStringLiteral("-3.25")) << -3.25;
    }
    void valorNumerico() {
        QFETCH(QVariant, valor);
        QFETCH(double, esperado);
        QCOMPARE(ValorNumerico(valor), esperado);
    }

    void formatoCodigoDoblaApostrofes() {
        QCOMPARE(FormatoCodigo(QStringLiteral("  O'Hara  "), 25), QStringLiteral("O''Hara"));
        QCOMPARE(LiteralSql(QStringLiteral("a'b")), QStringLiteral("'a''b'"));
    }

    void codificacionReversible_data() {
        QTest::addColumn<QString>("clave");
        QTest::newRow("simple") << "demo";
        QTest::newRow("comas y comillas") << "a,b\"c\nd";
        QTest::newRow("acentos") << "contraseña€";
        QTest::newRow("vacia") << "";
    }
    void codificacionReversible() {
        QFETCH(QString, clave);
        const QString codificada = CodificarTexto(clave);
        QVERIFY(!codificada.contains(QLatin1Char(',')));
        QVERIFY(!codificada.contains(QLatin1Char('"')));
        QVERIFY(!codificada.contains(QLatin1Char('\n')));
        QVERIFY(!codificada.contains(QLatin1Char('\r')));
        QCOMPARE(DecodificarTexto(codificada), clave);
        // A password stored in plain text by another tool decodes to itself.
        QCOMPARE(DecodificarTexto(clave), clave);
    }

    void archivoSinDistinguirMayusculas() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Imagenes/Web")));
        QFile archivo(dir.filePath(QStringLiteral("Imagenes/Web/Foto.JPG")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();
        QCOMPARE(ResolverArchivo(dir.filePath(QStringLiteral("imagenes/web/foto.jpg"))),
                 archivo.fileName());
        const QString faltante = dir.filePath(QStringLiteral("imagenes/otra.jpg"));
        QCOMPARE(ResolverArchivo(faltante), faltante);
    }

    // An installed program never writes under /usr nor into a folder it cannot write.
    void carpetaProgramaInstalado() {
        QStandardPaths::setTestModeEnabled(true);
        const QString propia = NormalizarRuta(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/verificador");
        QCOMPARE(CarpetaProgramaDe(QStringLiteral("/usr/bin")), propia);
        QCOMPARE(CarpetaProgramaDe(QStringLiteral("/usr/local/bin")), propia);
        QVERIFY(QFileInfo(propia).isDir());
        QTemporaryDir escribible;
        QCOMPARE(CarpetaProgramaDe(escribible.path()), NormalizarRuta(escribible.path()));
        QTemporaryDir soloLectura;
        QVERIFY(QFile::setPermissions(soloLectura.path(), QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(soloLectura.path()).isWritable())
            QSKIP("running as root: no folder is read-only");
        QCOMPARE(CarpetaProgramaDe(soloLectura.path()), propia);
        QFile::setPermissions(soloLectura.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The folder's names are kept between look-ups; a file added later is still found.
    void archivoAgregadoDespues() {
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("Web"));
        QVERIFY(QDir().mkpath(carpeta));
        const auto crear = [&](const QString& nombre) {
            QFile archivo(carpeta + u'/' + nombre);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        };
        crear(QStringLiteral("A.JPG"));
        // A folder last changed long ago: its listing is kept.
        const timeval antes[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QCOMPARE(utimes(QFile::encodeName(carpeta).constData(), antes), 0);
        const QString buscada = dir.filePath(QStringLiteral("web/b.jpg"));
        QCOMPARE(ResolverArchivo(buscada), buscada);
        QCOMPARE(ResolverArchivo(dir.filePath(QStringLiteral("web/a.jpg"))), carpeta + "/A.JPG");
        crear(QStringLiteral("B.Jpg"));
        QCOMPARE(ResolverArchivo(buscada), carpeta + "/B.Jpg");
    }

    void ejecutorSegunRespuesta() {
        int intentos = 0;
        QStringList corridos;
        QList<int> respuestas{Operador::Reintentar, Operador::Ignorar};
        const bool completo =
            EjecutorPasos::ejecutar({[&] {
                                         if (++intentos < 2)
                                             throw ErrorVerificador(5, QStringLiteral("falla"));
                                         corridos << "uno";
                                     },
                                     [&] { throw ErrorVerificador(6, QStringLiteral("otra")); },
                                     [&] { corridos << "tres"; }},
                                    EjecutorPasos::segunRespuesta([&](const ErrorVerificador&) {
                                        return respuestas.takeFirst();
                                    }));
        QVERIFY(completo);
        QCOMPARE(corridos, QStringList({"uno", "tres"}));
        QCOMPARE(intentos, 2);

        corridos.clear();
        QVERIFY(!EjecutorPasos::ejecutar(
            {[&] { throw ErrorVerificador(1, QString()); }, [&] { corridos << "nunca"; }},
            EjecutorPasos::segunRespuesta([](const ErrorVerificador&) { return 3; })));
        QVERIFY(corridos.isEmpty());

        QVERIFY_THROWS_EXCEPTION(
            ErrorVerificador,
            EjecutorPasos::ejecutar({[] { throw ErrorVerificador(1, QString()); }},
                                    EjecutorPasos::propagar()));
    }
};

PRUEBA_SIN_VENTANAS(TstComun)
#include "tst_comun.moc"
