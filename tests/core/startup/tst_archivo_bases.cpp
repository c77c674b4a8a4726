#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/startup/ArchivoBases.h"
#include "support/core/Prueba.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<sin archivo>");
}

void escribir(const QString& ruta, const QByteArray& contenido) {
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

QList<RegistroBase> todos(ArchivoBases& archivo) {
    archivo.cargar();
    QList<RegistroBase> registros;
    for (qsizetype i = 0; i < archivo.cantidad(); ++i)
        registros << archivo.registro(i);
    return registros;
}

QStringList nombres(const QList<RegistroBase>& registros) {
    QStringList lista;
    for (const RegistroBase& registro : registros)
        lista << registro.nombre;
    return lista;
}

} // namespace

class TstArchivoBases : public QObject {
    Q_OBJECT

private slots:
    void campos_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("simple") << "A / B,a,u,c,srv" << QStringList{"A / B", "a", "u", "c", "srv"};
        QTest::newRow("blancos iniciales")
            << "  A / B,   a,u ,c,  srv  " << QStringList{"A / B", "a", "u", "c", "srv"};
        QTest::newRow("comillas con coma")
            << "\"X, Y / S\",\"x, y\",u,c,\"s\"" << QStringList{"X, Y / S", "x, y", "u", "c", "s"};
        QTest::newRow("comillas y basura antes de la coma")
            << "\"a\" z,b,c,d,e" << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("campo vacio") << "a,,c,d," << QStringList{"a", "", "c", "d", ""};
        QTest::newRow("comilla sin cerrar") << "\"a,b" << QStringList{"a,b"};
        QTest::newRow("comilla interior literal") << "a\"b,c" << QStringList{"a\"b", "c"};
    }
    void campos() {
        QFETCH(QString, linea);
        QFETCH(QStringList, campos);
        QCOMPARE(ArchivoBases::Campos(linea), campos);
    }

    void nombreYPuerto_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("puerto");
        QTest::newRow("con puerto") << "ventas"
                                    << "srv01:1433"
                                    << "VENTAS / SRV01"
                                    << "1433";
        QTest::newRow("blancos") << "  ventas "
                                 << " srv01 "
                                 << "VENTAS / SRV01"
                                 << "";
        QTest::newRow("instancia") << "Ventas"
                                   << "srv01\\SQLEXPRESS"
                                   << "VENTAS / SRV01\\SQLEXPRESS"
                                   << "";
        QTest::newRow("dos veces dos puntos") << "v"
                                              << "srv:1:2"
                                              << "V / SRV"
                                              << "1:2";
        QTest::newRow("postgresql conserva su puerto") << "demo"
                                                       << "pg:127.0.0.1:5433"
                                                       << "DEMO / PG:127.0.0.1:5433"
                                                       << "";
        QTest::newRow("ipv6") << "v"
                              << "[::1]:1433"
                              << "V / [::1]"
                              << "1433";
        QTest::newRow("ipv6 sin corchetes") << "v"
                                            << "::1,14339"
                                            << "V / ::1,14339"
                                            << "";
        QTest::newRow("sqlite") << "demo.db"
                                << "sqlite"
                                << "DEMO.DB / SQLITE"
                                << "";
    }
    void nombreYPuerto() {
        QFETCH(QString, base);
        QFETCH(QString, servidor);
        QFETCH(QString, nombre);
        QFETCH(QString, puerto);
        QCOMPARE(ArchivoBases::NombreConexion(base, servidor), nombre);
        QCOMPARE(ArchivoBases::PuertoDe(servidor.trimmed()), puerto);
    }

    // Appending: records end with CR LF; a last line without its line end gets a lone CR
    // first, and every record reads back on its own.
    void registrar_data() {
        QTest::addColumn<QByteArray>("previo");
        QTest::addColumn<QByteArray>("prefijo");
        QTest::addColumn<QStringList>("leidos");
        QTest::newRow("sin archivo") << QByteArray() << QByteArray() << QStringList{"NUEVA / S"};
        QTest::newRow("terminado")
            << QByteArray("A / S,a,a,x,s\r\n") << QByteArray() << QStringList{"A / S", "NUEVA / S"};
        QTest::newRow("sin fin de linea")
            << QByteArray("A / S,a,a,x,s") << QByteArray("\r") << QStringList{"A / S", "NUEVA / S"};
        QTest::newRow("ultima linea en blanco")
            << QByteArray("A / S,a,a,x,s\r\n   ") << QByteArray()
            << QStringList{"A / S", "NUEVA / S"};
        // Found by fuzzing: a blank the reader keeps must not join the new record's name.
        QTest::newRow("ultima linea con tabulador vertical")
            << QByteArray("A / S,a,a,x,s\r\n\v") << QByteArray("\r")
            << QStringList{"A / S", "NUEVA / S"};
        QTest::newRow("ultima linea con tabulador")
            << QByteArray("A / S,a,a,x,s\r\n\t ") << QByteArray()
            << QStringList{"A / S", "NUEVA / S"};
        QTest::newRow("solo CR entre registros")
            << QByteArray("A / S,a,a,x,s\rB / S,b,b,x,s") << QByteArray("\r")
            << QStringList{"A / S", "B / S", "NUEVA / S"};
    }
    void registrar() {
        QFETCH(QByteArray, previo);
        QFETCH(QByteArray, prefijo);
        QFETCH(QStringList, leidos);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("BASES.TXT"));
        if (!previo.isNull())
            escribir(ruta, previo);
        ArchivoBases archivo(ruta);
        archivo.RegistrarConexion(QStringLiteral(" NUEVA / S "), QStringLiteral(" nueva "),
                                  QStringLiteral("nueva"), QStringLiteral("nueva"),
                                  QStringLiteral("s "));
        const QByteArray contenido = leer(ruta);
        const QByteArray esperado = previo + prefijo + "NUEVA / S,nueva,nueva," +
                                    CodificarTexto(QStringLiteral("nueva")).toUtf8() + ",s\r\n";
        QCOMPARE(contenido, esperado);
        const QList<RegistroBase> registros = todos(archivo);
        QCOMPARE(nombres(registros), leidos);
        QCOMPARE(registros.last().baseDatos, QStringLiteral("nueva"));
        QCOMPARE(registros.last().usuario, QStringLiteral("nueva"));
        QCOMPARE(DecodificarTexto(registros.last().clave), QStringLiteral("nueva"));
        QCOMPARE(registros.last().servidor, QStringLiteral("s"));
    }

    // A database path with a comma still reads back as one field.
    void campoConComa() {
        QTemporaryDir carpeta;
        ArchivoBases archivo(carpeta.filePath(QStringLiteral("BASES.TXT")));
        archivo.RegistrarConexion(QStringLiteral("/TMP/A,B.DB / SQLITE"),
                                  QStringLiteral("/tmp/a,b.db"), QStringLiteral("/tmp/a,b.db"),
                                  QStringLiteral("x"), QStringLiteral("sqlite"));
        const QList<RegistroBase> registros = todos(archivo);
        QCOMPARE(registros.size(), 1);
        QCOMPARE(registros[0].nombre, QStringLiteral("/TMP/A,B.DB / SQLITE"));
        QCOMPARE(registros[0].baseDatos, QStringLiteral("/tmp/a,b.db"));
        QCOMPARE(registros[0].servidor, QStringLiteral("sqlite"));
    }

    void registroIncompleto() {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("BASES.TXT"));
        escribir(ruta, "A / S,a,a,x,s\r\nROTO,b\r\nC / S,c,c,x,s\r\n");
        ArchivoBases archivo(ruta);
        archivo.cargar();
        QCOMPARE(archivo.cantidad(), 3);
        QCOMPARE(archivo.registro(0).nombre, QStringLiteral("A / S"));
        try {
            archivo.registro(1);
            QFAIL("an incomplete record must raise");
        } catch (const ErrorVerificador& error) {
            QCOMPARE(error.numero(), 62L);
            QVERIFY(error.descripcion().contains(QStringLiteral("línea 2")));
        }
        QCOMPARE(archivo.registro(2).nombre, QStringLiteral("C / S"));
    }

    void archivoIlegible() {
        QTemporaryDir carpeta;
        // A folder where the file should be cannot be read as one.
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("BASES.TXT")));
        ArchivoBases archivo(carpeta.filePath(QStringLiteral("BASES.TXT")));
        QVERIFY(!archivo.existe());
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, archivo.cargar());
        QVERIFY_THROWS_EXCEPTION(
            ErrorVerificador,
            archivo.RegistrarConexion(QStringLiteral("A / S"), "a", "a", "a", "s"));
    }
};

PRUEBA_SIN_VENTANAS(TstArchivoBases)
#include "tst_archivo_bases.moc"
