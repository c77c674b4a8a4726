#include "core/input/BufferTeclado.h"
#include "support/core/Prueba.h"

#include <QtTest>

// Keys are written as text: "\r" is Enter, "\b" Backspace, "\x1b" Esc, "\t" Tab; any other
// character is a key that types itself.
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
