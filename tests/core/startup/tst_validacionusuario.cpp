#include "EntornoInicio.h"

#include "core/common/Comun.h"
#include "core/startup/ValidacionUsuario.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/Prueba.h"
#include "support/core/RelojFijo.h"

#include <QRegularExpression>

class TstValidacionUsuario : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDemo> mBase;

    // Connects the session to a fresh demo of the row's platform, with two more users: one of
    // another system and one without password.
    void conectar() {
        QFETCH(QString, plataforma);
        cerrarSesiones();
        mBase = crearBaseDemo(plataforma);
        mBase->ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES "
                                       "('AJENO', 'VUVOVO', %1), ('SINCLAVE', 'cn000pr', NULL)")
                            .arg(LiteralSql(CodificarTexto(QStringLiteral("ajena")))));
        QString error;
        QVERIFY2(ConectarSinVentanas(mBase->lineaComandos(QStringLiteral("DEMO"), {}), error),
                 qPrintable(error));
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("verificador")); }
    void cleanup() {
        QCoreApplication::setApplicationName(QStringLiteral("verificador"));
        cerrarSesiones();
        mBase.reset();
    }

    void validarUsuario_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("ejecutable");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("valido");
        const struct {
            const char* caso;
            const char* ejecutable;
            const char* usuario;
            const char* clave;
            bool valido;
        } casos[] = {
            {"clave correcta", "verificador", "DEMO", "demo", true},
            {"clave en otras mayusculas", "verificador", "DEMO", "DeMo", true},
            {"nombre en minusculas", "verificador", "demo", "demo", true},
            {"nombre con blancos", "verificador", " DEMO ", "demo", true},
            {"clave incorrecta", "verificador", "DEMO", "otra", false},
            {"clave vacia", "verificador", "DEMO", "", false},
            {"usuario inexistente", "verificador", "NADIE", "demo", false},
            {"usuario del sistema BRIO", "verificador", "CAJERO1", "caja1", true},
            {"usuario de otro sistema", "verificador", "AJENO", "ajena", false},
            {"otro sistema con su ejecutable", "vuvovo", "AJENO", "ajena", true},
            {"ejecutable de otro sistema", "VUVOVO", "DEMO", "demo", false},
            {"clave nula es vacia", "verificador", "SINCLAVE", "", true},
            {"apostrofe no altera la consulta", "verificador", "x' OR '1'='1", "", false},
        };
        for (const QString& plataforma : plataformasDePrueba()) {
            for (const auto& caso : casos)
                QTest::addRow("%s: %s", qPrintable(plataforma), caso.caso)
                    << plataforma << caso.ejecutable << caso.usuario << caso.clave << caso.valido;
        }
    }
    void validarUsuario() {
        QFETCH(QString, ejecutable);
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(bool, valido);
        conectar();
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::setApplicationName(ejecutable);
        gUsuarioSistema = QStringLiteral("ANTERIOR");
        QCOMPARE(ValidarUsuario(usuario, clave), valido);
        // Only an existing user takes the place of the run's user.
        if (valido)
            QCOMPARE(gUsuarioSistema, usuario);
    }

    void usuarioComoLaBaseNoNecesitaClave_data() { columnaPlataforma(); }
    void usuarioComoLaBaseNoNecesitaClave() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        // Not in TA_USUARIOS, any password, any letter case.
        QString usuario = gDB().gDBName.toUpper();
        QString clave = QStringLiteral("cualquiera");
        QVERIFY(ValidarUsuario(usuario, clave));
        QCOMPARE(gUsuarioSistema, usuario);
    }

    void primeraFilaDecide_data() { columnaPlataforma(); }
    void primeraFilaDecide() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        mBase->ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) "
                                       "VALUES ('DOBLE', 'cn000pr', %1), ('DOBLE', 'BRIO', %2)")
                            .arg(LiteralSql(CodificarTexto(QStringLiteral("primera"))),
                                 LiteralSql(CodificarTexto(QStringLiteral("segunda")))));
        const QString primera =
            DecodificarTexto(mBase
                                 ->filas(QStringLiteral("SELECT Password FROM TA_USUARIOS WHERE "
                                                        "NOMBRE = 'DOBLE'"))
                                 .first()
                                 .first());
        const QString segunda = primera == QLatin1String("primera") ? QStringLiteral("segunda")
                                                                    : QStringLiteral("primera");
        QString usuario = QStringLiteral("DOBLE");
        QString clave = primera;
        QVERIFY(ValidarUsuario(usuario, clave));
        clave = segunda;
        QVERIFY(!ValidarUsuario(usuario, clave));
    }

    void claveGuardada_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: usuario existente", p) << plataforma << "DEMO"
                                                      << "* *"
                                                      << "demo";
            QTest::addRow("%s: usuario inexistente", p) << plataforma << "NADIE"
                                                        << "* *"
                                                        << "* *";
            QTest::addRow("%s: sin marca", p) << plataforma << "DEMO"
                                              << "tecleada"
                                              << "tecleada";
            QTest::addRow("%s: clave nula", p) << plataforma << "SINCLAVE"
                                               << "* *"
                                               << "";
        }
    }
    void claveGuardada() {
        QFETCH(QString, usuario);
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        conectar();
        if (QTest::currentTestFailed())
            return;
        gUsuarioSistema = usuario;
        gClaveSistema = antes;
        LeerClaveGuardada();
        QCOMPARE(gClaveSistema, despues);
    }

    void registrarAccion_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("alta");
        QTest::addColumn<bool>("modificacion");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("tipo");
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: alta", p) << plataforma << true << false << false << "A";
            QTest::addRow("%s: modificacion", p) << plataforma << false << true << false << "M";
            QTest::addRow("%s: baja", p) << plataforma << false << false << false << "B";
            QTest::addRow("%s: error", p) << plataforma << true << true << true << "ER";
        }
    }
    void registrarAccion() {
        QFETCH(bool, alta);
        QFETCH(bool, modificacion);
        QFETCH(bool, error);
        QFETCH(QString, tipo);
        conectar();
        if (QTest::currentTestFailed())
            return;
        gUsuarioSistema = QStringLiteral("O'Hara");
        gParametroAdicional = QStringLiteral("caja 2");
        QString tc = QStringLiteral(" FC "), id = QStringLiteral("0001-00000042"), complemento,
                descripcion =
                    QStringLiteral("Intento de inicio de sesion fallido ") + QString(300, u'x'),
                cuenta = QStringLiteral("  1.1.01.001.0001.99  ");
        RegistrarAccion(tc, id, complemento, alta, modificacion, descripcion, cuenta, error);
        QCOMPARE(complemento, QStringLiteral("0"));
        const QList<QStringList> filas = mBase->filas(QStringLiteral(
            "SELECT TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, "
            "SYSTEMUSER, Proceso, ProcesoLote, Cuenta FROM V_MV_CPTEACCIONES"));
        QCOMPARE(filas.size(), 1);
        const QStringList& fila = filas.first();
        QCOMPARE(fila[0], QStringLiteral("FC"));
        QCOMPARE(fila[1], id);
        QCOMPARE(fila[2], QStringLiteral("0"));
        QCOMPARE(fila[3], tipo);
        QVERIFY2(QDateTime::fromString(fila[4], QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid(),
                 qPrintable(fila[4]));
        QCOMPARE(fila[5], QStringLiteral("O'Hara"));
        QCOMPARE(fila[6], NombreEquipo());
        QCOMPARE(fila[7], descripcion.left(255).trimmed());
        QCOMPARE(fila[8], QStringLiteral("verificador caja 2"));
        QCOMPARE(fila[9], QString());
        QCOMPARE(fila[10], QStringLiteral("1.1.01.001.0001"));
    }

    void fechaServidor_data() { columnaPlataforma(); }
    void fechaServidor() {
        conectar();
        if (QTest::currentTestFailed())
            return;
        // The program's clock stands in 2001: a date of today can only be the server's.
        RelojFijo reloj(QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
        const QDateTime fecha = FechaServidor();
        QVERIFY(fecha.isValid());
        QCOMPARE(fecha.time().msec(), 0);
        QVERIFY(qAbs(fecha.date().daysTo(QDate::currentDate())) <= 1);
    }

    void fechaServidorSinSesionEsElReloj() {
        cerrarSesiones();
        OperadorGuionado operador;
        const QDateTime ahora(QDate(2001, 1, 1), QTime(8, 0, 5));
        RelojFijo reloj(ahora);
        QCOMPARE(FechaServidor(), ahora);
        QVERIFY(operador.mensajes().isEmpty());
    }
};

PRUEBA_SIN_VENTANAS(TstValidacionUsuario)
#include "tst_validacionusuario.moc"
