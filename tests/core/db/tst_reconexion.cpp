#include "core/db/Reconexion.h"
#include "core/screen/TratamientoVerificador.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstReconexion : public QObject {
    Q_OBJECT

    QTemporaryDir mCarpeta;
    const QDateTime kAhora{QDate(2024, 3, 5), QTime(14, 7, 9)};

    QStringList Log() const {
        QFile archivo(TratamientoVerificador::RutaArchivo(kAhora.date()));
        if (!archivo.open(QIODevice::ReadOnly))
            return {};
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split("\r\n");
        lineas.removeAll(QString());
        return lineas;
    }

private slots:
    void initTestCase() {
        QVERIFY(mCarpeta.isValid());
        qputenv("VERIFICADOR_CARPETA", mCarpeta.path().toUtf8());
    }
    void init() { QFile::remove(TratamientoVerificador::RutaArchivo(kAhora.date())); }

    // 1 s, doubling, never above 30 s.
    void pausas() {
        QList<int> pausas;
        for (int intento = 0; intento < 9; ++intento)
            pausas << Reconexion::Pausa(intento);
        QCOMPARE(pausas, (QList<int>{1, 2, 4, 8, 16, 30, 30, 30, 30}));
    }

    // Attempts after each pause until one succeeds; the screen is out of service from before
    // the first pause to after the last attempt; each pause is as long as its turn says.
    void hastaReconectar() {
        RelojFijo reloj(kAhora);
        reloj.setPasoPorLectura(100);
        QList<bool> pantalla;
        int duenio = 0;
        Reconexion::setPantalla(&duenio, [&](bool fuera) { pantalla << fuera; });
        QList<qint64> momentos;
        bool fueraDuranteIntentos = true;
        const int intentos = Reconexion::HastaReconectar([&] {
            momentos << kAhora.msecsTo(reloj.ahora());
            fueraDuranteIntentos = fueraDuranteIntentos && Reconexion::FueraDeServicio();
            return momentos.size() == 8;
        });
        QCOMPARE(intentos, 8);
        QCOMPARE(pantalla, (QList<bool>{true, false}));
        QVERIFY(fueraDuranteIntentos);
        QVERIFY(!Reconexion::FueraDeServicio());
        // Gaps between attempts: the pauses, give or take the clock's step per reading.
        QList<int> pausas;
        qint64 antes = 0;
        for (const qint64 momento : momentos) {
            pausas << qRound((momento - antes) / 1000.0);
            antes = momento;
        }
        QCOMPARE(pausas, (QList<int>{1, 2, 4, 8, 16, 30, 30, 30}));
        QCOMPARE(Log(), QStringList{"03-05-2024 14:07:09 Rutina: - Verificador fuera de servicio: "
                                    "reintentos cada 1 a 30 segundos."});
        // Another's screen is not removed by this one.
        int otro = 0;
        Reconexion::quitarPantalla(&otro);
        Reconexion::HastaReconectar([] { return true; });
        QCOMPARE(pantalla.size(), 4);
        Reconexion::quitarPantalla(&duenio);
        Reconexion::HastaReconectar([] { return true; });
        QCOMPARE(pantalla.size(), 4);
    }

    void lineasDelLog() {
        RelojFijo reloj(kAhora);
        Reconexion::AnotarPerdida("ERP", "pg:127.0.0.1:5432");
        Reconexion::AnotarAusenteAlIniciar("ERP", "srv");
        Reconexion::AnotarRecuperacion("ERP", "srv");
        QCOMPARE(Log(), (QStringList{
                            "03-05-2024 14:07:09 Rutina: - Conexion perdida con la base de datos "
                            "ERP servidor pg:127.0.0.1:5432.",
                            "03-05-2024 14:07:09 Rutina: - Servidor no disponible al iniciar: "
                            "base de datos ERP servidor srv.",
                            "03-05-2024 14:07:09 Rutina: - Conexion recuperada con la base de "
                            "datos ERP servidor srv.",
                        }));
    }
};

PRUEBA_SIN_VENTANAS(TstReconexion)
#include "tst_reconexion.moc"
