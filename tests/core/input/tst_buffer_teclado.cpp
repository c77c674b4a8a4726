#include "core/input/BufferTeclado.h"
#include "core/input/EscanerSerie.h"
#include "support/core/Prueba.h"
#include "support/core/TerminalPrueba.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Keys are written as text: "\r" is Enter, "\b" Backspace, "\x1b" Esc, "\t" Tab, "\x1d" the GS a
// scanner sends as Ctrl+] (with the text X11 gives it), "\x01" Ctrl+A; any other character is a
// key that types itself.
namespace {

void Teclear(BufferTeclado& buffer, const QString& teclas) {
    for (const QChar c : teclas) {
        switch (c.unicode()) {
        case '\r':
            buffer.Tecla(Qt::Key_Return, QStringLiteral("\r"));
            break;
        case '\b':
            buffer.Tecla(Qt::Key_Backspace, QStringLiteral("\b"));
            break;
        case 0x1b:
            buffer.Tecla(Qt::Key_Escape, QString(c));
            break;
        case '\t':
            buffer.Tecla(Qt::Key_Tab, QString(c));
            break;
        case 0x1d:
            buffer.Tecla(Qt::Key_BracketRight, QString(c), Qt::ControlModifier);
            break;
        case 0x01:
            buffer.Tecla(Qt::Key_A, QString(c), Qt::ControlModifier);
            break;
        default:
            buffer.Tecla(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
        }
    }
}

QStringList Codigos(BufferTeclado& buffer) {
    QStringList codigos;
    while (buffer.HayCodigo())
        codigos << buffer.TomarCodigo();
    return codigos;
}

} // namespace

class TstBufferTeclado : public QObject {
    Q_OBJECT

private slots:
    void codigos_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("pendiente");
        QTest::newRow("uno") << "7799584910432\r" << QStringList{"7799584910432"} << "";
        QTest::newRow("varios seguidos")
            << "7799584910432\rK100\r12\r" << QStringList{"7799584910432", "K100", "12"} << "";
        QTest::newRow("uno a medias detras") << "K100\r77995" << QStringList{"K100"} << "77995";
        QTest::newRow("enter sin texto") << "\r\r\rA\r\r" << QStringList{"A"} << "";
        QTest::newRow("borrar") << "K1\b2\b\b\bX00\r" << QStringList{"X00"} << "";
        QTest::newRow("teclas sin texto") << "K\x1b\t1\r" << QStringList{"K1"} << "";
        QTest::newRow("blancos y apostrofes")
            << " KWZTB\rx' OR '1'='1\r" << QStringList{" KWZTB", "x' OR '1'='1"} << "";
        QTest::newRow("minusculas y letras") << "kwztb\rN\r" << QStringList{"kwztb", "N"} << "";
        QTest::newRow("GS de un codigo GS1") << "]d20109506000134352"
                                                "10AB\x1d"
                                                "17271231\r\x1d"
                                                "21X"
                                             << QStringList{"]d20109506000134352"
                                                            "10AB\x1d"
                                                            "17271231"}
                                             << "\x1d"
                                                "21X";
        QTest::newRow("otras teclas con Ctrl") << "A\x01"
                                                  "B\r"
                                               << QStringList{"AB"} << "";
    }
    void codigos() {
        QFETCH(QString, teclas);
        QFETCH(QStringList, codigos);
        QFETCH(QString, pendiente);
        BufferTeclado buffer;
        Teclear(buffer, teclas);
        QCOMPARE(buffer.CodigosEnEspera(), codigos.size());
        QCOMPARE(buffer.Pendiente(), pendiente);
        QCOMPARE(Codigos(buffer), codigos);
        QCOMPARE(buffer.TomarCodigo(), QString());
    }

    // What each key gives back.
    void resultados() {
        BufferTeclado buffer;
        using R = BufferTeclado::Resultado;
        QCOMPARE(buffer.Tecla(Qt::Key_Return, "\r"), R::Nada);
        QCOMPARE(buffer.Tecla(Qt::Key_Backspace, "\b"), R::Nada);
        QCOMPARE(buffer.Tecla(Qt::Key_7, "7"), R::Texto);
        QCOMPARE(buffer.Tecla(Qt::Key_Shift, ""), R::Nada);
        QCOMPARE(buffer.Tecla(Qt::Key_Backspace, "\b"), R::Texto);
        QCOMPARE(buffer.Pendiente(), "");
        QCOMPARE(buffer.Tecla(Qt::Key_8, "8"), R::Texto);
        QCOMPARE(buffer.Tecla(Qt::Key_Enter, "\r"), R::CodigoCompleto);
        QCOMPARE(buffer.TomarCodigo(), "8");
    }

    // A key's text is taken whole when it starts with a printable character, as a line edit
    // takes a paste or an input method's text: control characters inside it stay.
    void textoDeVariosCaracteres() {
        BufferTeclado buffer;
        buffer.Tecla(Qt::Key_unknown, "12\r\n34");
        buffer.Tecla(Qt::Key_unknown, "\r\n56");
        buffer.Tecla(Qt::Key_Return, "\r");
        QCOMPARE(Codigos(buffer), QStringList{"12\r\n34"});
    }

    // Codes queue behind the one being handled; a discard empties codes and the pending text.
    // Ctrl+] is GS whatever text the platform gives it; ] alone is itself.
    void separadorSinTexto() {
        BufferTeclado buffer;
        buffer.Tecla(Qt::Key_1, QStringLiteral("1"));
        buffer.Tecla(Qt::Key_BracketRight, QString(), Qt::ControlModifier);
        buffer.Tecla(Qt::Key_BracketRight, QStringLiteral("]"));
        QCOMPARE(buffer.Pendiente(), QStringLiteral("1\x1d]"));
    }

    // A serial scanner's code joins the complete codes in the order it came; what the keyboard
    // has typed without Enter stays pending and whole.
    void codigoDeOtroEscaner() {
        BufferTeclado buffer;
        Teclear(buffer, QStringLiteral("K100\r779"));
        QCOMPARE(buffer.Codigo(QStringLiteral("]d201\x1d")),
                 BufferTeclado::Resultado::CodigoCompleto);
        QCOMPARE(buffer.Codigo(QString()), BufferTeclado::Resultado::Nada);
        QCOMPARE(buffer.Codigo(QString(BufferTeclado::kLargoMaximo + 1, QLatin1Char('7'))),
                 BufferTeclado::Resultado::Descartada);
        Teclear(buffer, QStringLiteral("95\r"));
        QCOMPARE(Codigos(buffer), (QStringList{"K100", "]d201\x1d", "77995"}));
    }

    void ajusteEscaner_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("dispositivo");
        QTest::addColumn<int>("baudios");
        QTest::addColumn<bool>("error");
        QTest::newRow("sin escaner") << " " << QString() << 0 << false;
        QTest::newRow("nombre") << "ttyACM0"
                                << "/dev/ttyACM0" << 9600 << false;
        QTest::newRow("ruta y velocidad") << " /dev/serial/by-id/x , 115200 "
                                          << "/dev/serial/by-id/x" << 115200 << false;
        QTest::newRow("velocidad no numerica") << "ttyS0,rapido" << QString() << 0 << true;
        QTest::newRow("velocidad cero") << "ttyS0,0" << QString() << 0 << true;
        QTest::newRow("sin dispositivo") << ",9600" << QString() << 0 << true;
    }
    void ajusteEscaner() {
        QFETCH(QString, valor);
        QString error;
        const auto ajuste = EscanerSerie::Leer(valor, &error);
        QTEST(ajuste ? ajuste->dispositivo : QString(), "dispositivo");
        QTEST(ajuste ? int(ajuste->baudios) : 0, "baudios");
        QTEST(!error.isEmpty(), "error");
    }

    // A serial scanner through a real pseudo-terminal: bytes as sent (GS included), codes cut at
    // CR, LF or CR LF whatever pieces they arrive in, too long a code dropped whole and said once.
    void escanerSerie() {
        TerminalPrueba terminal;
        QVERIFY(terminal.valida());
        EscanerSerie escaner({terminal.nombre(), 9600});
        QVERIFY2(escaner.abrir(), qPrintable(escaner.error()));
        QSignalSpy codigos(&escaner, &EscanerSerie::codigo);
        QSignalSpy descartados(&escaner, &EscanerSerie::descartado);
        QVERIFY(terminal.enviar("]d20109506000134352"
                                "10AB\x1d"
                                "172712"));
        QTest::qWait(50);
        QVERIFY(terminal.enviar("31\r\n7790"));
        QVERIFY(terminal.enviar("001000019\r" + QByteArray(BufferTeclado::kLargoMaximo + 10, '9')));
        QVERIFY(terminal.enviar("99\nK100\n"));
        QTRY_COMPARE(codigos.size(), 3);
        QCOMPARE(codigos.at(0).at(0).toString(), QStringLiteral("]d20109506000134352"
                                                                "10AB\x1d"
                                                                "17271231"));
        QCOMPARE(codigos.at(1).at(0).toString(), QStringLiteral("7790001000019"));
        QCOMPARE(codigos.at(2).at(0).toString(), QStringLiteral("K100"));
        QCOMPARE(descartados.size(), 1);
    }

    // A scanner that is away at the start, comes, is pulled out and comes back: each change said
    // once, its codes read whenever it is there; what waited in it at the opening is dropped
    // and counted; lines that cannot be codes are dropped, each said, never emitted.
    void escanerQueVaYViene() {
        QTemporaryDir carpeta;
        const QString enlace = carpeta.filePath("escaner");
        EscanerSerie escaner({enlace, 9600});
        QSignalSpy codigos(&escaner, &EscanerSerie::codigo);
        QSignalSpy descartados(&escaner, &EscanerSerie::descartado);
        QSignalSpy avisos(&escaner, &EscanerSerie::aviso);
        escaner.iniciar();
        QVERIFY(!escaner.abierto());
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.at(0).at(0).toString().startsWith("Escaner serie no disponible: " + enlace));

        std::unique_ptr<TerminalPrueba> terminal;
        // A new device behind the same name, holding `esperando`.
        const auto conectar = [&](const QByteArray& esperando) {
            terminal = std::make_unique<TerminalPrueba>();
            QVERIFY(terminal->valida());
            QFile::remove(enlace);
            QVERIFY(QFile::link(terminal->nombre(), enlace));
            QVERIFY(terminal->enviar(esperando));
        };
        const auto enviar = [&](const QByteArray& bytes) { QVERIFY(terminal->enviar(bytes)); };
        conectar("VIEJO1\r\nVIEJO2\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(escaner.abierto(), 3 * EscanerSerie::kReintentoMs);
        QCOMPARE(avisos.size(), 2);
        QCOMPARE(avisos.at(1).at(0).toString(), "Escaner serie conectado: " + enlace);
        QCOMPARE(descartados.size(), 1);
        QVERIFY(descartados.at(0).at(0).toString().startsWith("2 codigos del escaner serie"));
        enviar("K1\r\n\x1b[A\r\n\xff\xfe\r\n   \r\nK2\r\n");
        QTRY_COMPARE(codigos.size(), 2);
        QCOMPARE(codigos.at(0).at(0).toString(), "K1");
        QCOMPARE(codigos.at(1).at(0).toString(), "K2");
        QCOMPARE(descartados.size(), 4);
        QVERIFY(descartados.at(1).at(0).toString().contains("caracter de control 0x1b"));
        QVERIFY(descartados.at(2).at(0).toString().contains("no es UTF-8"));
        QVERIFY(descartados.at(2).at(0).toString().contains("\\xff\\xfe"));
        QVERIFY(descartados.at(3).at(0).toString().contains("linea en blanco"));

        // Pulled out: the line hangs up.
        terminal->colgar();
        QTRY_VERIFY_WITH_TIMEOUT(!escaner.abierto(), 5000);
        QCOMPARE(avisos.size(), 3);
        QVERIFY(avisos.at(2).at(0).toString().startsWith("Escaner serie desconectado: " + enlace));
        conectar(QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(escaner.abierto(), 3 * EscanerSerie::kReintentoMs);
        QCOMPARE(avisos.size(), 4);
        enviar("K3\n");
        QTRY_COMPARE(codigos.size(), 3);
        QCOMPARE(codigos.at(2).at(0).toString(), "K3");
    }

    void descartar() {
        BufferTeclado buffer;
        Teclear(buffer, "111\r222\r33");
        QCOMPARE(buffer.TomarCodigo(), "111");
        Teclear(buffer, "3\r44");
        QCOMPARE(buffer.Descartar(), (QStringList{"222", "333"}));
        QVERIFY(!buffer.HayCodigo());
        QCOMPARE(buffer.Pendiente(), "");
        Teclear(buffer, "5\r6\r7");
        QCOMPARE(buffer.QuitarUltimo(), "6");
        QCOMPARE(buffer.Pendiente(), "7");
        QCOMPARE(Codigos(buffer), QStringList{"5"});
        QCOMPARE(buffer.QuitarUltimo(), QString());
    }

    // A burst of keys without Enter keeps a code's first kLargoMaximo characters; the first key
    // past them says so, the rest of the burst is dropped silently, and the next burst (after
    // an Enter) is told again. What is kept, and so the work of each key, never grows.
    void rafagaSinEnter() {
        using R = BufferTeclado::Resultado;
        constexpr qsizetype kLimite = BufferTeclado::kLargoMaximo;
        BufferTeclado buffer;
        for (int rafaga = 0; rafaga < 2; ++rafaga) {
            QMap<R, qsizetype> resultados;
            for (int i = 0; i < 20000; ++i)
                ++resultados[buffer.Tecla(Qt::Key_unknown, QString(QChar(u'0' + i % 10)))];
            QCOMPARE(resultados.value(R::Texto), kLimite);
            QCOMPARE(resultados.value(R::Descartada), 1);
            QCOMPARE(resultados.value(R::Nada), 20000 - kLimite - 1);
            QCOMPARE(buffer.Pendiente().size(), kLimite);
            // A Backspace makes room for one key of the same burst, not for a second notice.
            QCOMPARE(buffer.Tecla(Qt::Key_Backspace, "\b"), R::Texto);
            QCOMPARE(buffer.Tecla(Qt::Key_A, "AB"), R::Nada);
            QCOMPARE(buffer.Tecla(Qt::Key_A, "A"), R::Texto);
            QCOMPARE(buffer.Tecla(Qt::Key_A, "A"), R::Nada);
            QCOMPARE(buffer.Tecla(Qt::Key_Return, "\r"), R::CodigoCompleto);
            const QString codigo = buffer.TomarCodigo();
            QCOMPARE(codigo.size(), kLimite);
            QVERIFY(codigo.startsWith(QStringLiteral("0123456789")));
            QVERIFY(codigo.endsWith(u'A'));
        }
        // A code of exactly the limit is whole.
        const QString justo(kLimite, u'7');
        QCOMPARE(buffer.Tecla(Qt::Key_unknown, justo), R::Texto);
        QCOMPARE(buffer.Tecla(Qt::Key_Return, "\r"), R::CodigoCompleto);
        QCOMPARE(buffer.TomarCodigo(), justo);
    }
};

PRUEBA_SIN_VENTANAS(TstBufferTeclado)
#include "tst_buffer_teclado.moc"
