// Standard error as the journal reads it: when systemd's JOURNAL_STREAM names the very file
// standard error goes to, each line starts with its syslog priority and an ISO 8601 time and
// carries no program name; otherwise the lines keep their terminal form. Qt's own messages
// take the same road through the message handler. The log files keep their format.

#include "core/screen/TratamientoVerificador.h"
#include "core/service/EcoBitacora.h"
#include "support/core/ErrorCapturado.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {

Q_LOGGING_CATEGORY(kOdbc, "qt.sql.odbc")

using Prioridad = EcoBitacora::Prioridad;

// JOURNAL_STREAM set to `valor` (or unset when null) while it lives.
class FlujoDiario {
public:
    explicit FlujoDiario(const QByteArray& valor)
        : mAnterior(qgetenv("JOURNAL_STREAM"))
        , mHabia(qEnvironmentVariableIsSet("JOURNAL_STREAM")) {
        valor.isNull() ? qunsetenv("JOURNAL_STREAM") : qputenv("JOURNAL_STREAM", valor);
    }
    ~FlujoDiario() { mHabia ? qputenv("JOURNAL_STREAM", mAnterior) : qunsetenv("JOURNAL_STREAM"); }

private:
    QByteArray mAnterior;
    bool mHabia;
};

// "device:inode" with the inode one further: another stream on the same device.
QByteArray OtroNodo(const QByteArray& dispositivoNodo) {
    const QList<QByteArray> partes = dispositivoNodo.split(':');
    return partes.value(0) + ':' + QByteArray::number(partes.value(1).toULongLong() + 1);
}

QStringList Lineas(const QString& texto) {
    QStringList lineas = texto.split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

} // namespace

class TstDiario : public QObject {
    Q_OBJECT

    QTemporaryDir mCarpeta;

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8() + '/');
    }

    // The two forms of one report, from the same moment (UTC-3, as a store keeps it).
    void forma_data() {
        QTest::addColumn<int>("prioridad");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("diario");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("error al diario")
            << int(Prioridad::Error) << "Rutina: - AbrirRecordset Mensaje (3709)" << true
            << QByteArray("<3>2026-12-13T11:52:21-03:00 Rutina: - AbrirRecordset Mensaje (3709)\n");
        QTest::newRow("traza al diario")
            << int(Prioridad::Informacion) << "Rutina: - Form_Load" << true
            << QByteArray("<6>2026-12-13T11:52:21-03:00 Rutina: - "
                          "Form_Load\n");
        QTest::newRow("a la terminal")
            << int(Prioridad::Aviso) << "Valor no válido" << false
            << QByteArray("verificador: 12-13-2026 11:52:21 Valor no válido\n");
        QTest::newRow("clave oculta")
            << int(Prioridad::Error) << "Fallo Pwd=secreta;" << true
            << QByteArray("<3>2026-12-13T11:52:21-03:00 Fallo Pwd=***;\n");
        QTest::newRow("varias lineas") << int(Prioridad::Aviso) << "primera\nsegunda" << true
                                       << QByteArray("<4>2026-12-13T11:52:21-03:00 primera\n"
                                                     "<4>2026-12-13T11:52:21-03:00 segunda\n");
    }
    void forma() {
        QFETCH(int, prioridad);
        QFETCH(QString, texto);
        QFETCH(bool, diario);
        QFETCH(QByteArray, esperado);
        const QDateTime momento(QDate(2026, 12, 13), QTime(11, 52, 21), QTimeZone(-3 * 3600));
        QCOMPARE(EcoBitacora::Forma(Prioridad(prioridad), momento, texto, diario), esperado);
    }

    // The kiosk's own reports through standard error into a real file, which JOURNAL_STREAM
    // names or not; the daily log beside it keeps its lines as they were.
    void reportesSegunElFlujo_data() {
        QTest::addColumn<QString>("variable"); // "propia", "otro nodo", "basura", "ninguna"
        QTest::addColumn<bool>("diario");
        QTest::newRow("el flujo de error") << "propia" << true;
        QTest::newRow("otro flujo") << "otro nodo" << false;
        QTest::newRow("ilegible") << "basura" << false;
        QTest::newRow("sin journald") << "ninguna" << false;
    }
    void reportesSegunElFlujo() {
        QFETCH(QString, variable);
        QFETCH(bool, diario);
        OperadorGuionado operador;
        const QDate dia(2025, 7, 14);
        RelojFijo reloj(QDateTime(dia, QTime(8, 5, 9)));
        QFile::remove(TratamientoVerificador::RutaArchivo(dia));
        ErrorCapturado error;
        const QByteArray propio = error.dispositivoNodo();
        QVERIFY(!propio.isEmpty());
        QByteArray valor;
        if (variable == "propia")
            valor = propio;
        else if (variable == "otro nodo")
            valor = OtroNodo(propio);
        else if (variable == "basura")
            valor = "journal";
        FlujoDiario flujo(valor);
        QCOMPARE(EcoBitacora::HaciaDiario(), diario);
        TratamientoVerificador::Traza(QStringLiteral("txtCodigo_KeyPress"));
        TratamientoVerificador::Traza(QStringLiteral("Escaner serie no disponible: /dev/ttyACM0"),
                                      EcoBitacora::Prioridad::Aviso);
        TratamientoVerificador::TratamientoErroresVerificador(
            ErrorVerificador(3709, QStringLiteral("Sin conexion Pwd=secreta1;")), std::nullopt,
            QStringLiteral("ObtenerPrecios"));
        const QStringList escritas = Lineas(error.texto());

        QFile log(TratamientoVerificador::RutaArchivo(dia));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList enArchivo =
            QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(enArchivo.size(), 3);
        QCOMPARE(enArchivo.at(0),
                 QStringLiteral("07-14-2025 08:05:09 Rutina: - txtCodigo_KeyPress"));
        QCOMPARE(enArchivo.at(1),
                 QStringLiteral("07-14-2025 08:05:09 Rutina: - Escaner serie no disponible: "
                                "/dev/ttyACM0"));
        QVERIFY(enArchivo.at(2).startsWith(
            QStringLiteral("07-14-2025 08:05:09 Rutina: - ObtenerPrecios Mensaje ")));

        // A trace at info, what IT must see at warning, an error at error.
        const int prioridades[] = {6, 4, 3};
        QCOMPARE(escritas.size(), 3);
        // The time as the journal wants it: ISO 8601 with the local offset.
        const QString iso = QStringLiteral("2025-07-14T08:05:09(Z|[+-]\\d\\d:\\d\\d) ");
        for (int i = 0; i < 3; ++i) {
            const QString cuerpo = EcoBitacora::SinClaves(enArchivo.at(i).mid(20));
            const QString patron =
                diario ? QStringLiteral("^<%1>").arg(prioridades[i]) + iso +
                             QRegularExpression::escape(cuerpo) + QLatin1Char('$')
                       : QStringLiteral("^verificador: ") +
                             QRegularExpression::escape(EcoBitacora::SinClaves(enArchivo.at(i))) +
                             QLatin1Char('$');
            QVERIFY2(QRegularExpression(patron).match(escritas.at(i)).hasMatch(),
                     qPrintable(escritas.at(i)));
        }
        QVERIFY(!escritas.join('\n').contains(QStringLiteral("secreta1")));
    }

    // A real qWarning (and its kin) of Qt or of a category of Qt's reaches the journal with
    // its priority, in the kiosk's form.
    void mensajesDeQt_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("aviso") << "aviso"
                               << "<4>%1 Unable to free statement";
        QTest::newRow("critico") << "critico"
                                 << "<3>%1 No se pudo abrir";
        QTest::newRow("informacion") << "informacion"
                                     << "<6>%1 Listo";
        QTest::newRow("categoria") << "categoria"
                                   << "<4>%1 qt.sql.odbc: Unable to free statement";
    }
    void mensajesDeQt() {
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        QString escrito;
        {
            ErrorCapturado error;
            FlujoDiario flujo(error.dispositivoNodo());
            const QtMessageHandler anterior = EcoBitacora::InstalarManejadorQt();
            if (tipo == "aviso")
                qWarning("Unable to free statement");
            else if (tipo == "critico")
                qCritical("No se pudo abrir");
            else if (tipo == "informacion")
                qInfo("Listo");
            else
                qCWarning(kOdbc, "Unable to free statement");
            qInstallMessageHandler(anterior);
            escrito = error.texto();
        }
        const QStringList partes = esperado.split(QStringLiteral("%1"));
        const QString patron =
            QRegularExpression::escape(partes.at(0)) +
            QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)") +
            QRegularExpression::escape(partes.at(1));
        QVERIFY2(QRegularExpression(QLatin1Char('^') + patron + QStringLiteral("\n$"))
                     .match(escrito)
                     .hasMatch(),
                 qPrintable(escrito));
    }
};

PRUEBA_SIN_VENTANAS(TstDiario)
#include "tst_diario.moc"
