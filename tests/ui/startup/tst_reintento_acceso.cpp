// The login retry of start-up through the real connection dialog, on the demo ERP: the
// dialog's own "Registrar" (pressed by the operator, or run by "Conectar" while no list of
// connections exists) closes the main session, and the retry still validates the user.

#include "core/startup/EntornoInicio.h"

#include "core/common/Comun.h"
#include "core/common/Operador.h"
#include "core/common/Rutas.h"
#include "core/startup/LineaComando.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/SalidaObservada.h"
#include "support/ui/PruebaVentanas.h"
#include "ui/startup/frmAcceso.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kPrimerAviso =
    QStringLiteral("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
const QString kIncorrecta = QStringLiteral("Usuario o Clave incorrecta");
const QString kDemasiados = QStringLiteral(
    "Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas");

// One visit of the operator to the dialog: the password typed, then the buttons pressed.
struct Visita {
    QString clave;
    QStringList botones;
};

// Plays one visit each time the dialog opens; with no visit left the operator cancels.
class GuionAcceso : public QObject {
public:
    GuionAcceso(frmAcceso& dialogo, QList<Visita> visitas)
        : mDialogo(dialogo)
        , mVisitas(std::move(visitas)) {
        mDialogo.installEventFilter(this);
    }
    ~GuionAcceso() override { mDialogo.removeEventFilter(this); }

    int aperturas = 0;
    // What the boxes held at each opening: database and server.
    QList<QStringList> mostrados;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == &mDialogo && evento->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { jugar(); });
        return false;
    }

private:
    template <typename T> T* control(const char* nombre) {
        return mDialogo.findChild<T*>(QLatin1String(nombre));
    }

    void jugar() {
        if (!mDialogo.isVisible())
            return;
        ++aperturas;
        mostrados << QStringList{control<QLineEdit>("TxtDbName")->text(),
                                 control<QLineEdit>("TxtServidor")->text()};
        if (mVisitas.isEmpty()) {
            QTest::mouseClick(control<QPushButton>("bcCancelar"), Qt::LeftButton);
            return;
        }
        const Visita visita = mVisitas.takeFirst();
        QLineEdit* clave = control<QLineEdit>("TxtUserPassword");
        clave->setFocus(Qt::TabFocusReason);
        clave->selectAll();
        QTest::keyClicks(clave, visita.clave);
        for (const QString& boton : visita.botones)
            QTest::mouseClick(control<QPushButton>(qPrintable(boton)), Qt::LeftButton);
        if (mDialogo.isVisible()) // a script that never closes the dialog cancels it
            mDialogo.reject();
    }

    frmAcceso& mDialogo;
    QList<Visita> mVisitas;
};

// Messages that the dialog's "Registrar" may show on its own (a test connection the server
// refuses, a connection already in the list): not the retry's.
bool deRegistrar(const OperadorGuionado::Mensaje& mensaje) {
    return mensaje.titulo == QLatin1String(" Error de Conexion a Base de Datos") ||
           (mensaje.titulo == QLatin1String("AVISO AL OPERADOR") &&
            mensaje.texto.startsWith(QLatin1String("NO SE PUDO CONECTAR AL SERVIDOR "))) ||
           mensaje.texto == QLatin1String("La conexion que intenta registrar ya existe ");
}

} // namespace

class TstReintentoAcceso : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("verificador")); }
    void cleanup() { cerrarSesiones(); }

    void reintentoConElDialogo_data() {
        QTest::addColumn<QString>("plataforma");
        // Each visit: "password>Button>Button".
        QTest::addColumn<QStringList>("visitas");
        QTest::addColumn<int>("fallidos");
        QTest::addColumn<int>("salida"); // -1: start-up completes
        for (const QString& plataforma : plataformasDePrueba()) {
            const QByteArray nombre = plataforma.toUtf8();
            const char* p = nombre.constData();
            QTest::addRow("%s: Conectar sin lista", p)
                << plataforma << QStringList{"demo>bcAceptar"} << 0 << -1;
            QTest::addRow("%s: Conectar sin lista tras un fallo", p)
                << plataforma << QStringList{"otra>bcAceptar", "demo>bcAceptar"} << 1 << -1;
            QTest::addRow("%s: Registrar en el reintento", p)
                << plataforma << QStringList{"demo>CmdRegistrar>bcAceptar"} << 0 << -1;
            QTest::addRow("%s: Registrar tras un fallo", p)
                << plataforma
                << QStringList{"otra>CmdRegistrar>bcAceptar", "demo>CmdRegistrar>bcAceptar"} << 1
                << -1;
            QTest::addRow("%s: tres fallos", p)
                << plataforma
                << QStringList{"x>bcAceptar", "y>CmdRegistrar>bcAceptar", "z>bcAceptar"} << 3
                << int(kSalidaInicioFallido);
        }
    }
    void reintentoConElDialogo() {
        QFETCH(QString, plataforma);
        QFETCH(QStringList, visitas);
        QFETCH(int, fallidos);
        QFETCH(int, salida);
        cerrarSesiones();
        std::unique_ptr<BaseDemo> base = crearBaseDemo(plataforma);
        if (QTest::currentTestFailed())
            return;
        const QString listaBases = CarpetaPrograma() + QStringLiteral("BASES.TXT");
        QVERIFY(!QFile::exists(listaBases));

        OperadorGuionado operador;
        CartelObservado cartel;
        frmAcceso dialogo;
        DialogoConexion* anterior = instalarDialogoConexion(&dialogo);
        QList<Visita> guion;
        for (const QString& visita : visitas) {
            QStringList partes = visita.split(u'>');
            const QString clave = partes.takeFirst();
            guion << Visita{clave, partes};
        }
        GuionAcceso operadorDelDialogo(dialogo, guion);

        std::optional<int> fin;
        {
            SalidaObservada salidaObservada;
            FijarLineaComando(base->lineaComandos(QStringLiteral("DEMO"), QStringLiteral("mala")));
            QString ConnString;
            try {
                IniciarSistema(ConnString, 3);
            } catch (const ProgramaTerminado& terminado) {
                fin = terminado.codigo;
            }
        }
        instalarDialogoConexion(anterior);

        QStringList delReintento;
        for (const OperadorGuionado::Mensaje& mensaje : operador.mensajes()) {
            if (!deRegistrar(mensaje))
                delReintento << mensaje.texto;
        }
        QStringList esperados{kPrimerAviso};
        for (int i = 0; i < fallidos; ++i)
            esperados << kIncorrecta;
        if (salida == kSalidaInicioFallido)
            esperados << kDemasiados;
        // No error box of a statement sent on a closed session, no extra retry.
        QCOMPARE(delReintento, esperados);
        QCOMPARE(fin.value_or(-1), salida);
        QCOMPARE(operadorDelDialogo.aperturas, int(visitas.size()));
        for (const QStringList& mostrado : operadorDelDialogo.mostrados)
            QCOMPARE(mostrado, QStringList({base->baseDatos(), NombreServidor(base->servidor())}));
        // One failed-login row per failed retry, and the entry recorded once on success.
        QCOMPARE(base->filas(QStringLiteral(
                                 "SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'A' "
                                 "AND SYSTEMUSER = 'Intento de inicio de sesion fallido' AND "
                                 "IdComplemento = 0"))
                     .first()
                     .first()
                     .toInt(),
                 fallidos);
        QStringList conAcceso;
        for (const QStringList& fila :
             base->filas(QStringLiteral("SELECT Usuario FROM Control_Acceso")))
            conAcceso << fila.first();
        QCOMPARE(conAcceso, salida == -1 ? QStringList{QStringLiteral("DEMO")} : QStringList{});
        if (salida == -1) {
            // The kiosk goes on with the session start-up opened: the database's own login.
            DB_Dll& sesion = gDB();
            QCOMPARE(sesion.gCnn.State(), int(Conexion::adStateOpen));
            QVERIFY(sesion.gOpenFlag);
            QCOMPARE(sesion.gDBName, base->baseDatos());
            QCOMPARE(sesion.gUsuario, base->baseDatos());
            QCOMPARE(sesion.gServidor, NombreServidor(base->servidor()));
            QCOMPARE(gUsuarioSistema, QStringLiteral("DEMO"));
        }
    }
};

PRUEBA_CON_VENTANAS(TstReintentoAcceso)
#include "tst_reintento_acceso.moc"
