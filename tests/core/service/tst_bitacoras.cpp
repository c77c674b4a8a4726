// The logs: every line also on standard error (without passwords), daily logs kept for
// DiasBitacora days, TLERR.LOG rotated past its size limit, the files' format unchanged.

#include "core/common/Rutas.h"
#include "core/db/DB_Dll.h"
#include "core/db/TratamientoErrores.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/service/EcoBitacora.h"
#include "core/service/RetencionBitacoras.h"
#include "support/core/DemoTemporal.h"
#include "support/core/ErrorCapturado.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {

QStringList lineas(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    QStringList resultado = QString::fromUtf8(archivo.readAll()).split(QStringLiteral("\r\n"));
    if (!resultado.isEmpty() && resultado.last().isEmpty())
        resultado.removeLast();
    return resultado;
}

void crear(const QString& ruta, qint64 tamano = 0) {
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    QVERIFY(archivo.resize(tamano));
}

} // namespace

class TstBitacoras : public QObject {
    Q_OBJECT

    QTemporaryDir mRaiz;
    QString mCarpeta;
    QString mTemporal;

    QString enCarpeta(const QString& nombre) const { return mCarpeta + nombre; }

private slots:
    void initTestCase() {
        QVERIFY(mRaiz.isValid());
        mCarpeta = mRaiz.filePath(QStringLiteral("programa/"));
        mTemporal = mRaiz.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(mCarpeta));
        QVERIFY(QDir().mkpath(mTemporal));
        qputenv("VERIFICADOR_CARPETA", mCarpeta.toUtf8());
        qputenv("VERIFICADOR_ETC", mRaiz.filePath(QStringLiteral("etc")).toUtf8());
        qputenv("TMPDIR", mTemporal.toUtf8());
        qunsetenv("TEMP");
        qunsetenv("temp");
    }
    void init() {
        for (const QString& nombre : QDir(mCarpeta).entryList(QDir::Files))
            QFile::remove(enCarpeta(nombre));
    }

    // Each line of the daily log, of the session's TLERR.LOG and of the module's TLERR.LOG
    // also reaches standard error, the passwords in it masked; the files keep their format.
    void ecoEnErrorEstandar() {
        OperadorGuionado operador;
        RelojFijo reloj(QDateTime(QDate(2025, 7, 14), QTime(8, 5, 9)));
        const QString tlerrGlobal = CarpetaLogGlobal() + QStringLiteral("TLERR.LOG");
        QFile::remove(tlerrGlobal);
        QString capturado;
        {
            ErrorCapturado error;
            TratamientoVerificador::Traza(QStringLiteral("txtCodigo_KeyPress"));
            TratamientoVerificador::TratamientoErroresVerificador(
                ErrorVerificador(3709, QStringLiteral("Sin conexion Pwd=secreta1;")), std::nullopt,
                QStringLiteral("ObtenerPrecios"));
            gDB().TratamientoErrores(
                ErrorVerificador(-2147467259,
                                 QStringLiteral("Fallo PROVIDER=SQLOLEDB;Password = secreta2; "
                                                "@Password=secreta3;")),
                -1, QStringLiteral("AbrirRecordset"));
            TratamientoErroresGlobal(
                ErrorVerificador(76, QStringLiteral("ClaveBase=secreta4 no sirve")), -1,
                QStringLiteral("FormLoad"));
            capturado = error.texto();
        }
        const QStringList diario = lineas(TratamientoVerificador::RutaArchivo(QDate(2025, 7, 14)));
        const QStringList tlerr = lineas(enCarpeta(QStringLiteral("TLERR.LOG")));
        const QStringList global = lineas(tlerrGlobal);
        QCOMPARE(diario.size(), 2);
        QCOMPARE(tlerr.size(), 1);
        QCOMPARE(global.size(), 1);
        // The files are as they were: one line per report, date and time first.
        const QRegularExpression inicio(QStringLiteral("^07-14-2025 08:05:09 Rutina: "));
        for (const QString& linea : diario + tlerr + global) {
            QVERIFY2(inicio.match(linea).hasMatch(), qPrintable(linea));
            const QString eco = QStringLiteral("verificador: ") + EcoBitacora::SinClaves(linea);
            QVERIFY2(capturado.contains(eco + QLatin1Char('\n')), qPrintable(eco));
        }
        QCOMPARE(diario.first(),
                 QStringLiteral("07-14-2025 08:05:09 Rutina: - txtCodigo_KeyPress"));
        QVERIFY(!capturado.contains(QStringLiteral("secreta")));
        QVERIFY(capturado.contains(QStringLiteral("Pwd=***;")));
        QVERIFY(capturado.contains(QStringLiteral("Password = ***;")));
        QVERIFY(capturado.contains(QStringLiteral("@Password=***;")));
        QVERIFY(capturado.contains(QStringLiteral("ClaveBase=*** no sirve")));
    }

    // Daily logs older than the days kept go; today's, the kept days' and other files stay.
    void retencion_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QStringList>("borrados");
        QTest::newRow("90 dias") << 90
                                 << QStringList{"VERIFICADOR_03-12-2023.LOG",
                                                "VERIFICADOR_05-12-2023.LOG",
                                                "verificador_01-01-2020.log"};
        QTest::newRow("7 dias") << 7
                                << QStringList{
                                       "VERIFICADOR_03-12-2023.LOG", "VERIFICADOR_05-12-2023.LOG",
                                       "VERIFICADOR_06-12-2023.LOG", "VERIFICADOR_07-12-2023.LOG",
                                       "VERIFICADOR_26-02-2024.LOG", "verificador_01-01-2020.log"};
    }
    void retencion() {
        QFETCH(int, dias);
        QFETCH(QStringList, borrados);
        const QDate hoy(2024, 3, 5);
        QStringList todos;
        for (int antiguedad : {0, 7, 8, 89, 90, 91, 93})
            todos << TratamientoVerificador::NombreArchivo(hoy.addDays(-antiguedad));
        todos << QStringLiteral("verificador_01-01-2020.log") << QStringLiteral("TLERR.LOG")
              << QStringLiteral("VERIFICADOR_ayer.LOG")
              << QStringLiteral("VERIFICADOR_32-13-2020.LOG")
              << QStringLiteral("OTRO_01-01-2020.LOG");
        for (const QString& nombre : todos)
            crear(enCarpeta(nombre));
        QStringList esperados = todos;
        for (const QString& nombre : borrados)
            esperados.removeAll(nombre);

        QStringList hechos = RetencionBitacoras::BorrarDiariosViejos(mCarpeta, hoy, dias);
        hechos.sort();
        borrados.sort();
        QCOMPARE(hechos, borrados);
        QStringList quedan = QDir(mCarpeta).entryList(QDir::Files);
        quedan.sort();
        esperados.sort();
        QCOMPARE(quedan, esperados);
    }

    void diasConservados_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("dias");
        QTest::newRow("sin clave") << QByteArray("[Verificador]\n") << 90;
        QTest::newRow("7") << QByteArray("[Verificador]\nDiasBitacora=7\n") << 7;
        QTest::newRow("en mayusculas") << QByteArray("[VERIFICADOR]\nDIASBITACORA=30\n") << 30;
        QTest::newRow("no es un numero") << QByteArray("[Verificador]\nDiasBitacora=tres\n") << 90;
        QTest::newRow("cero") << QByteArray("[Verificador]\nDiasBitacora=0\n") << 90;
    }
    void diasConservados() {
        QFETCH(QByteArray, ini);
        QFETCH(int, dias);
        QFile archivo(enCarpeta(QStringLiteral("cn000pr.ini")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(ini);
        archivo.close();
        QCOMPARE(RetencionBitacoras::DiasConservados(), dias);
    }

    // The start-up prunes the program folder's daily logs by DiasBitacora.
    void borradoAlIniciar() {
        DemoTemporal demo(10, false);
        demo.usarComoCarpetaPrograma();
        {
            QSettings ini(demo.carpeta() + QStringLiteral("cn000pr.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Verificador/DiasBitacora"), 10);
        }
        const QDate hoy(2024, 3, 5);
        RelojFijo reloj(QDateTime(hoy, QTime(9, 0)));
        OperadorGuionado operador;
        const QString vieja = TratamientoVerificador::NombreArchivo(hoy.addDays(-11));
        const QString reciente = TratamientoVerificador::NombreArchivo(hoy.addDays(-10));
        crear(demo.carpeta() + vieja);
        crear(demo.carpeta() + reciente);
        QVERIFY(demo.iniciarPrograma());
        QVERIFY(!QFile::exists(demo.carpeta() + vieja));
        QVERIFY(QFile::exists(demo.carpeta() + reciente));
        gDB().gCnn.Close();
        gDB().gOpenFlag = false;
        if (gDBEstadisticas().gCnn.State() == Conexion::adStateOpen)
            gDBEstadisticas().gCnn.Close();
    }

    // Past its limit TLERR.LOG moves aside whole to TLERR.LOG.1 (an older one replaced) and
    // the next line starts a new file; below it, lines are appended.
    void rotacionDeTlerr_data() {
        QTest::addColumn<qint64>("tamano");
        QTest::addColumn<bool>("rotado");
        QTest::newRow("debajo del limite") << RetencionBitacoras::kLimiteTlerr - 1 << false;
        QTest::newRow("en el limite") << RetencionBitacoras::kLimiteTlerr << true;
        QTest::newRow("pasado") << RetencionBitacoras::kLimiteTlerr + 4096 << true;
    }
    void rotacionDeTlerr() {
        QFETCH(qint64, tamano);
        QFETCH(bool, rotado);
        OperadorGuionado operador;
        const QString tlerr = enCarpeta(QStringLiteral("TLERR.LOG"));
        crear(tlerr, tamano);
        crear(tlerr + QStringLiteral(".1"), 10);
        {
            ErrorCapturado silencio;
            gDB().TratamientoErrores(ErrorVerificador(3709, QStringLiteral("Sin conexion")), -1,
                                     QStringLiteral("AbrirRecordset"));
        }
        const qint64 linea =
            qint64(QStringLiteral(" Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente "
                                  "Error (3709) Sin conexion Respondió : Ignorar\r\n")
                       .toUtf8()
                       .size()) +
            19;
        if (rotado) {
            QCOMPARE(QFileInfo(tlerr + QStringLiteral(".1")).size(), tamano);
            QCOMPARE(QFileInfo(tlerr).size(), linea);
        } else {
            QCOMPARE(QFileInfo(tlerr + QStringLiteral(".1")).size(), qint64(10));
            QCOMPARE(QFileInfo(tlerr).size(), tamano + linea);
        }
    }
};

PRUEBA_SIN_VENTANAS(TstBitacoras)
#include "tst_bitacoras.moc"
