#include "core/common/Comun.h"
#include "core/common/Operador.h"
#include "core/db/DB_Dll.h"
#include "core/startup/InicioSistema.h"
#include "core/startup/LineaComando.h"
#include "support/core/ContenidoArchivo.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/ServidorTdsPrueba.h"
#include "support/ui/PruebaVentanas.h"
#include "support/ui/RespuestaModal.h"
#include "ui/startup/frmAcceso.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

template <typename T> T* control(const QWidget& dialogo, const char* nombre) {
    return dialogo.findChild<T*>(QLatin1String(nombre));
}

QLineEdit* caja(const QWidget& dialogo, const char* nombre) {
    return control<QLineEdit>(dialogo, nombre);
}

void escribir(const QString& ruta, const QByteArray& contenido) {
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

void crearSqlite(const QString& ruta) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(ruta);
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

QStringList elementos(const QListWidget* lista) {
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos;
}

void clicEnLista(QListWidget* lista, const QString& texto, bool doble = false) {
    const QList<QListWidgetItem*> encontrados = lista->findItems(texto, Qt::MatchExactly);
    QVERIFY2(!encontrados.isEmpty(), qPrintable(texto));
    const QPoint punto = lista->visualItemRect(encontrados.first()).center();
    // A double click arrives as press, release, double click, release.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    if (doble) {
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(lista->viewport(), Qt::LeftButton, {}, punto);
    }
}

// The Exec value of a desktop entry taken apart by the freedesktop rules: string escapes
// first, then "%%", then the quoting. Fails on anything the rules forbid (an unquoted
// reserved character, a field code).
QStringList argumentosExec(const QString& valor, QString* fallo) {
    QString texto;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        if (valor[i] == u'\\' && i + 1 < valor.size()) {
            const QChar siguiente = valor[++i];
            texto += siguiente == u's'   ? QChar(u' ')
                     : siguiente == u'n' ? QChar(u'\n')
                     : siguiente == u't' ? QChar(u'\t')
                     : siguiente == u'r' ? QChar(u'\r')
                                         : siguiente;
        } else {
            texto += valor[i];
        }
    }
    const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList argumentos;
    QString actual;
    bool hayActual = false;
    bool entreComillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'%') {
            if (i + 1 >= texto.size() || texto[i + 1] != u'%') {
                *fallo = QStringLiteral("field code at %1").arg(i);
                return {};
            }
            actual += u'%';
            hayActual = true;
            ++i;
        } else if (entreComillas) {
            if (c == u'"') {
                entreComillas = false;
            } else if (c == u'\\' && i + 1 < texto.size() &&
                       QStringLiteral("\"`$\\").contains(texto[i + 1])) {
                actual += texto[++i];
            } else if (QStringLiteral("\"`$\\").contains(c)) {
                *fallo = QStringLiteral("unescaped %1 inside quotes").arg(c);
                return {};
            } else {
                actual += c;
            }
        } else if (c == u' ') {
            if (hayActual)
                argumentos << actual;
            actual.clear();
            hayActual = false;
        } else if (c == u'"') {
            entreComillas = true;
            hayActual = true;
        } else if (reservados.contains(c)) {
            *fallo = QStringLiteral("unquoted reserved %1").arg(c);
            return {};
        } else {
            actual += c;
            hayActual = true;
        }
    }
    if (entreComillas) {
        *fallo = QStringLiteral("unterminated quote");
        return {};
    }
    if (hayActual)
        argumentos << actual;
    return argumentos;
}

QString valorClave(const QByteArray& entrada, const QString& clave) {
    for (const QString& linea : QString::fromUtf8(entrada).split(u'\n')) {
        if (linea.startsWith(clave + u'='))
            return linea.mid(clave.size() + 1);
    }
    return QString();
}

bool hayPostgres() {
    return !qEnvironmentVariableIsEmpty("VERIFICADOR_PG_HOST");
}

QString servidorPostgres() {
    return QStringLiteral("pg:%1:%2")
        .arg(qEnvironmentVariable("VERIFICADOR_PG_HOST"),
             qEnvironmentVariable("VERIFICADOR_PG_PUERTO"));
}

// Runs statements as the server's administrator.
bool administrarPostgres(const QStringList& sentencias) {
    bool bien = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg"));
        db.setHostName(qEnvironmentVariable("VERIFICADOR_PG_HOST"));
        db.setPort(qEnvironmentVariableIntValue("VERIFICADOR_PG_PUERTO"));
        db.setUserName(qEnvironmentVariable("VERIFICADOR_PG_USUARIO"));
        db.setDatabaseName(QStringLiteral("postgres"));
        bien = db.open();
        for (const QString& sentencia : sentencias) {
            QSqlQuery consulta(db);
            if (bien && !consulta.exec(sentencia)) {
                qWarning() << sentencia << consulta.lastError().text();
                bien = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pg"));
    return bien;
}

} // namespace

class TstFrmAcceso : public QObject {
    Q_OBJECT

    QTemporaryDir mRaiz;
    QString mCarpeta;
    QString mEscritorio;
    QList<QUrl> mAbiertas;

public slots:
    void abrirUrl(const QUrl& url) { mAbiertas << url; }

private:
    QString enCarpeta(const QString& nombre) const { return mCarpeta + nombre; }
    QString bases() const { return enCarpeta(QStringLiteral("BASES.TXT")); }

    // Shows `dialogo` through pedir() and runs `acciones` while it is open; a dialog the
    // actions left open is cancelled, so a failing check never leaves the test waiting.
    bool conDialogo(frmAcceso& dialogo, DatosConexion& datos, std::function<void()> acciones) {
        alAbrirseModal([&](QWidget*) {
            if (QTest::qWaitForWindowActive(&dialogo))
                acciones();
            else
                QTest::qFail("the dialog never became active", __FILE__, __LINE__);
            if (dialogo.isVisible())
                dialogo.reject();
        });
        return dialogo.pedir(datos);
    }

    QWidget* foco(const frmAcceso& dialogo) const { return dialogo.focusWidget(); }

private slots:
    void initTestCase() {
        QVERIFY(mRaiz.isValid());
        mCarpeta = mRaiz.filePath(QStringLiteral("programa/"));
        QVERIFY(QDir().mkpath(mCarpeta));
        qputenv("VERIFICADOR_CARPETA", mCarpeta.toUtf8());
        const QString casa = mRaiz.filePath(QStringLiteral("casa"));
        QVERIFY(QDir().mkpath(casa));
        qputenv("HOME", casa.toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa + QStringLiteral("/.config")).toUtf8());
        qputenv("TMPDIR", mRaiz.path().toUtf8());
        mEscritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QVERIFY(mEscritorio.startsWith(casa));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abrirUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrirUrl");
    }

    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void init() {
        for (const QString& nombre : QDir(mCarpeta).entryList(QDir::Files))
            QFile::remove(enCarpeta(nombre));
        QDir(mEscritorio).removeRecursively();
        QFile::remove(mEscritorio);
        mAbiertas.clear();
        DB_Dll& sesion = gDB();
        if (sesion.gCnn.State() == Conexion::adStateOpen)
            sesion.gCnn.Close();
        sesion.gServidor.clear();
        sesion.gDBName.clear();
        sesion.gUsuario.clear();
        sesion.gUserPassWord.clear();
        QGuiApplication::setApplicationDisplayName(QString());
    }

    void controlesYTextos() {
        OperadorGuionado operadorGuionado;
        frmAcceso dialogo;
        DatosConexion datos;
        QStringList etiquetas;
        QString puerto;
        bool puertoSoloLectura = false;
        conDialogo(dialogo, datos, [&] {
            for (const QLabel* etiqueta : dialogo.findChildren<QLabel*>())
                etiquetas << etiqueta->text();
            puerto = caja(dialogo, "TxtPuerto")->text();
            puertoSoloLectura = caja(dialogo, "TxtPuerto")->isReadOnly();
        });
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Control de Acceso"));
        for (const char* texto :
             {"AUTENTICACION", "Usuario", "Contraseña", "Base de datos", "Servidor", "Plataforma",
              "Conexiones registradas", "Control de Acceso", "BRIO NET"})
            QVERIFY2(etiquetas.contains(QString::fromUtf8(texto)), texto);
        const QList<std::pair<const char*, const char*>> ayudas = {
            {"TxtUserId", "Ingrese el nombre de usuario"},
            {"TxtUserPassword", "Ingrese la contraseña"},
            {"TxtDbName", "ingrese el nombre de la base de datos"},
            {"TxtServidor", "ingrese el nombre del servidor e instancia"},
            {"TxtPuerto", "Ingrese el Puerto "}};
        for (const auto& [nombre, ayuda] : ayudas)
            QCOMPARE(caja(dialogo, nombre)->toolTip(), QString::fromUtf8(ayuda));
        QCOMPARE(caja(dialogo, "TxtUserPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(puerto, QStringLiteral("1433"));
        QVERIFY(puertoSoloLectura);
        const QComboBox* plataformas = control<QComboBox>(dialogo, "CboPlataformaDB");
        QStringList nombres;
        for (int i = 0; i < plataformas->count(); ++i)
            nombres << plataformas->itemText(i);
        QCOMPARE(nombres, QStringList({"SQL Server", "ORACLE", "SQLite", "PostgreSQL"}));
        const QList<std::pair<const char*, const char*>> botones = {
            {"bcAceptar", "Conectar"},
            {"bcCancelar", "Cancelar"},
            {"CmdRegistrar", "Registrar"},
            {"CmdLineaComando", "Crear Acceso Directo"}};
        for (const auto& [nombre, texto] : botones)
            QCOMPARE(control<QPushButton>(dialogo, nombre)->text(), QString::fromUtf8(texto));
        // The password is drawn as asterisks.
        QCOMPARE(caja(dialogo, "TxtUserPassword")
                     ->style()
                     ->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                 caja(dialogo, "TxtUserPassword")),
                 int('*'));
        QVERIFY(operadorGuionado.mensajes().isEmpty());
    }

    // Placeholders fill empty boxes selected, so that typing replaces them; a placeholder
    // left in a box is taken as typed.
    void textosIniciales() {
        OperadorGuionado operadorGuionado;
        frmAcceso dialogo;
        DatosConexion datos;
        QString usuario, base, servidor, clave, seleccionUsuario, baseBorrada, seleccionBase;
        conDialogo(dialogo, datos, [&] {
            QCOMPARE(foco(dialogo), caja(dialogo, "TxtUserId"));
            usuario = caja(dialogo, "TxtUserId")->text();
            seleccionUsuario = caja(dialogo, "TxtUserId")->selectedText();
            base = caja(dialogo, "TxtDbName")->text();
            servidor = caja(dialogo, "TxtServidor")->text();
            clave = caja(dialogo, "TxtUserPassword")->text();
            QLineEdit* txtBase = caja(dialogo, "TxtDbName");
            txtBase->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(txtBase, QStringLiteral("ab"));
            QCOMPARE(txtBase->text(), QStringLiteral("ab"));
            QTest::keyClick(txtBase, Qt::Key_Backspace);
            QTest::keyClick(txtBase, Qt::Key_Backspace);
            baseBorrada = txtBase->text();
            seleccionBase = txtBase->selectedText();
            QTest::keyClicks(txtBase, QStringLiteral("x"));
            QCOMPARE(txtBase->text(), QStringLiteral("x"));
            QTest::keyClick(txtBase, Qt::Key_Backspace);
            control<QPushButton>(dialogo, "bcAceptar")->click();
        });
        QCOMPARE(usuario, QStringLiteral("Ingrese el usuario"));
        QCOMPARE(seleccionUsuario, QStringLiteral("Ingrese el usuario"));
        QCOMPARE(base, QStringLiteral("ingrese el nombre de la base de datos"));
        QCOMPARE(servidor, QStringLiteral("ingrese el nombre del servidor e instancia"));
        QCOMPARE(clave, QString());
        QCOMPARE(baseBorrada, QStringLiteral("ingrese el nombre de la base de datos"));
        QCOMPARE(seleccionBase, baseBorrada);
        QCOMPARE(datos.usuario, QStringLiteral("Ingrese el usuario"));
        QCOMPARE(datos.baseDatos, QStringLiteral("ingrese el nombre de la base de datos"));
    }

    // Typing with Enter between the boxes: the focus walks user, password, database, server
    // and stops on "Conectar"; the next Enter presses it. With no list yet, "Conectar"
    // registers the connection it takes.
    void tecleoYOrdenDeEnter() {
        OperadorGuionado operadorGuionado;
        crearSqlite(enCarpeta(QStringLiteral("demo.db")));
        frmAcceso dialogo;
        DatosConexion datos;
        QList<QWidget*> focos;
        bool abiertoTrasServidor = false;
        const bool aceptado = conDialogo(dialogo, datos, [&] {
            const QStringList textos{"  cajero", "s3creta ", "demo.db", "sqlite"};
            for (const QString& texto : textos) {
                focos << foco(dialogo);
                QTest::keyClicks(foco(dialogo), texto);
                QTest::keyClick(foco(dialogo), Qt::Key_Return);
            }
            focos << foco(dialogo);
            abiertoTrasServidor = dialogo.isVisible();
            QTest::keyClick(foco(dialogo), Qt::Key_Return);
        });
        QCOMPARE(focos,
                 QList<QWidget*>({caja(dialogo, "TxtUserId"), caja(dialogo, "TxtUserPassword"),
                                  caja(dialogo, "TxtDbName"), caja(dialogo, "TxtServidor"),
                                  control<QPushButton>(dialogo, "bcAceptar")}));
        QVERIFY(abiertoTrasServidor);
        QVERIFY(aceptado);
        QVERIFY(dialogo.Aceptar());
        QCOMPARE(datos.usuario, QStringLiteral("  cajero"));
        QCOMPARE(datos.clave, QStringLiteral("s3creta "));
        QCOMPARE(datos.baseDatos, QStringLiteral("demo.db"));
        QCOMPARE(datos.servidor, QStringLiteral("sqlite"));
        QCOMPARE(datos.plataforma, 0);
        QCOMPARE(ContenidoArchivo(bases()), "DEMO.DB / SQLITE,demo.db,demo.db," +
                                                CodificarTexto(QStringLiteral("demo.db")).toUtf8() +
                                                ",sqlite\r\n");
        QVERIFY(operadorGuionado.mensajes().isEmpty());
    }

    void cancelar_data() {
        QTest::addColumn<int>("forma");
        QTest::newRow("boton") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("cerrar ventana") << 2;
    }
    void cancelar() {
        QFETCH(int, forma);
        OperadorGuionado operadorGuionado;
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("ventas"), QStringLiteral("srv"), QStringLiteral("u"),
                            QStringLiteral("c"), 0};
        const bool aceptado = conDialogo(dialogo, datos, [&] {
            if (forma == 0)
                QTest::mouseClick(control<QPushButton>(dialogo, "bcCancelar"), Qt::LeftButton);
            else if (forma == 1)
                QTest::keyClick(foco(dialogo), Qt::Key_Escape);
            else
                dialogo.close();
        });
        QVERIFY(!aceptado);
        QVERIFY(!dialogo.Aceptar());
        QCOMPARE(datos.baseDatos, QStringLiteral("ventas"));
        QVERIFY(!QFile::exists(bases()));
    }

    // Selecting a registered connection fills the boxes; a port moves to the port box and
    // still reaches the connection unless the operator edits the server.
    void seleccionEnLista_data() {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<int>("plataforma");
        QTest::addColumn<QString>("conectado");
        enum { clic, teclado, clicYEditar };
        QTest::newRow("con puerto") << "VENTAS / SRV01" << int(clic)
                                    << QStringList{"SRV01", "ventas", "1433"} << 0 << "SRV01:1433";
        QTest::newRow("puerto propio")
            << "STOCK / SRV02" << int(clic) << QStringList{"SRV02", "Stock", "1500"} << 0
            << "SRV02:1500";
        QTest::newRow("instancia sin puerto")
            << "COMPRAS / SRV03\\SQLEXPRESS" << int(clic)
            << QStringList{"srv03\\SQLEXPRESS", "compras", ""} << 0 << "srv03\\SQLEXPRESS";
        QTest::newRow("postgresql")
            << "DEMO / PG:127.0.0.1:5433" << int(clic)
            << QStringList{"pg:127.0.0.1:5433", "demo", ""} << 3 << "pg:127.0.0.1:5433";
        QTest::newRow("sqlite") << "DEMO.DB / SQLITE" << int(clic)
                                << QStringList{"sqlite", "demo.db", ""} << 2 << "sqlite";
        QTest::newRow("teclado") << "STOCK / SRV02" << int(teclado)
                                 << QStringList{"SRV02", "Stock", "1500"} << 0 << "SRV02:1500";
        QTest::newRow("servidor editado")
            << "VENTAS / SRV01" << int(clicYEditar) << QStringList{"SRV01X", "ventas", "1433"} << 0
            << "SRV01X";
    }
    void seleccionEnLista() {
        QFETCH(QString, elegido);
        QFETCH(int, forma);
        QFETCH(QStringList, cajas);
        QFETCH(int, plataforma);
        QFETCH(QString, conectado);
        OperadorGuionado operadorGuionado;
        escribir(bases(), "VENTAS / SRV01,ventas,ventas,x,srv01:1433\r\n"
                          "STOCK / SRV02,Stock,Stock,x,srv02:1500\r\n"
                          "COMPRAS / SRV03\\SQLEXPRESS,compras,compras,x,srv03\\SQLEXPRESS\r\n"
                          "DEMO / PG:127.0.0.1:5433,demo,demo,x,pg:127.0.0.1:5433\r\n"
                          "DEMO.DB / SQLITE,demo.db,demo.db,x,sqlite\r\n");
        frmAcceso dialogo;
        DatosConexion datos{QString(), QString(), QStringLiteral("cajero"),
                            QStringLiteral("secreta"), 0};
        QStringList lista, vistas;
        QString primero;
        int plataformaElegida = -1;
        const bool aceptado = conDialogo(dialogo, datos, [&] {
            auto* lstBases = control<QListWidget>(dialogo, "lstBases");
            lista = elementos(lstBases);
            primero = lstBases->currentItem() ? lstBases->currentItem()->text() : QString();
            if (forma == 1) {
                lstBases->setFocus();
                QTest::keyClick(lstBases, Qt::Key_Down);
            } else {
                clicEnLista(lstBases, elegido);
            }
            if (forma == 2) {
                caja(dialogo, "TxtServidor")->setFocus();
                caja(dialogo, "TxtServidor")->end(false);
                QTest::keyClicks(caja(dialogo, "TxtServidor"), QStringLiteral("X"));
            }
            for (const char* nombre :
                 {"TxtServidor", "TxtDbName", "TxtPuerto", "TxtUserId", "TxtUserPassword"})
                vistas << caja(dialogo, nombre)->text();
            plataformaElegida = control<QComboBox>(dialogo, "CboPlataformaDB")->currentIndex();
            QTest::mouseClick(control<QPushButton>(dialogo, "bcAceptar"), Qt::LeftButton);
        });
        QCOMPARE(lista,
                 QStringList({"VENTAS / SRV01", "STOCK / SRV02", "COMPRAS / SRV03\\SQLEXPRESS",
                              "DEMO / PG:127.0.0.1:5433", "DEMO.DB / SQLITE"}));
        QCOMPARE(primero, QStringLiteral("VENTAS / SRV01"));
        QCOMPARE(vistas, cajas + QStringList({"", ""}));
        QCOMPARE(plataformaElegida, plataforma);
        QVERIFY(aceptado);
        QCOMPARE(datos.servidor, conectado);
        QCOMPARE(datos.plataforma, plataforma);
        QCOMPARE(datos.usuario, QString());
    }

    // The dialog keeps the operator's record, port and platform from one opening to the
    // next while the caller hands back the connection it gave (as the login retry does, with
    // or without the port); another connection from the caller takes the boxes.
    void estadoEntreAperturas_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QStringList>("vistas"); // server, port, list entry
        QTest::addColumn<int>("plataforma");
        QTest::addColumn<QString>("devuelto");
        QTest::newRow("la misma conexion")
            << "Stock"
            << "SRV02:1500" << QStringList{"SRV02", "1500", "STOCK / SRV02"} << 1 << "SRV02:1500";
        QTest::newRow("sin el puerto")
            << "Stock"
            << "SRV02" << QStringList{"SRV02", "1500", "STOCK / SRV02"} << 1 << "SRV02:1500";
        QTest::newRow("otra conexion")
            << "otra"
            << "otro" << QStringList{"otro", "1500", "STOCK / SRV02"} << 0 << "otro";
    }
    void estadoEntreAperturas() {
        QFETCH(QString, base);
        QFETCH(QString, servidor);
        QFETCH(QStringList, vistas);
        QFETCH(int, plataforma);
        QFETCH(QString, devuelto);
        OperadorGuionado operadorGuionado;
        escribir(bases(), "VENTAS / SRV01,ventas,ventas,x,srv01:1433\r\n"
                          "STOCK / SRV02,Stock,Stock,x,srv02:1500\r\n");
        frmAcceso dialogo;
        DatosConexion datos{QString(), QString(), QString(), QString(), 0};
        QVERIFY(conDialogo(dialogo, datos, [&] {
            clicEnLista(control<QListWidget>(dialogo, "lstBases"), QStringLiteral("STOCK / SRV02"));
            control<QComboBox>(dialogo, "CboPlataformaDB")->setCurrentIndex(1);
            QTest::keyClicks(caja(dialogo, "TxtUserId"), QStringLiteral("cajero"));
            QTest::keyClicks(caja(dialogo, "TxtUserPassword"), QStringLiteral("mala"));
            QTest::mouseClick(control<QPushButton>(dialogo, "bcAceptar"), Qt::LeftButton);
        }));
        QCOMPARE(datos.servidor, QStringLiteral("SRV02:1500"));

        DatosConexion otraVez{base, servidor, QStringLiteral("cajero"), QStringLiteral("mala"), 0};
        QStringList vistos;
        int plataformaVista = -1;
        QVERIFY(conDialogo(dialogo, otraVez, [&] {
            const QListWidgetItem* actual =
                control<QListWidget>(dialogo, "lstBases")->currentItem();
            vistos << caja(dialogo, "TxtServidor")->text() << caja(dialogo, "TxtPuerto")->text()
                   << (actual ? actual->text() : QString());
            plataformaVista = control<QComboBox>(dialogo, "CboPlataformaDB")->currentIndex();
            QCOMPARE(caja(dialogo, "TxtUserId")->text(), QStringLiteral("cajero"));
            QCOMPARE(caja(dialogo, "TxtDbName")->text(), base);
            QTest::mouseClick(control<QPushButton>(dialogo, "bcAceptar"), Qt::LeftButton);
        }));
        QCOMPARE(vistos, vistas);
        QCOMPARE(plataformaVista, plataforma);
        QCOMPARE(otraVez.servidor, devuelto);
        QCOMPARE(otraVez.plataforma, plataforma);
        QVERIFY(operadorGuionado.mensajes().isEmpty());
    }

    // A double click fills the boxes and closes the dialog as "Conectar" does.
    void dobleClic() {
        OperadorGuionado operadorGuionado;
        escribir(bases(), "VENTAS / SRV01,ventas,ventas,x,srv01:1433\r\n"
                          "STOCK / SRV02,Stock,Stock,x,srv02:1500");
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("otra"), QStringLiteral("otro"),
                            QStringLiteral("cajero"), QStringLiteral("secreta"), 0};
        const bool aceptado = conDialogo(dialogo, datos, [&] {
            clicEnLista(control<QListWidget>(dialogo, "lstBases"), QStringLiteral("STOCK / SRV02"),
                        true);
        });
        QVERIFY(aceptado);
        QCOMPARE(datos.baseDatos, QStringLiteral("Stock"));
        // The port the server box does not show still reaches the connection.
        QCOMPARE(datos.servidor, QStringLiteral("SRV02:1500"));
        QCOMPARE(datos.usuario, QString());
        QCOMPARE(datos.clave, QString());
        QVERIFY(operadorGuionado.mensajes().isEmpty());
    }

    // A broken record goes to the error treatment: Ignore skips it, Retry asks again,
    // Abort stops filling the list.
    void registroRotoEnLista_data() {
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("ignorar") << QList<int>{5} << QStringList{"A / S", "C / S"};
        QTest::newRow("reintentar e ignorar") << QList<int>{4, 5} << QStringList{"A / S", "C / S"};
        QTest::newRow("abortar") << QList<int>{3} << QStringList{"A / S"};
    }
    void registroRotoEnLista() {
        QFETCH(QList<int>, respuestas);
        QFETCH(QStringList, lista);
        OperadorGuionado operadorGuionado;
        for (int respuesta : respuestas)
            operadorGuionado.responder({respuesta});
        escribir(bases(), "A / S,a,a,x,s\r\nROTO,b\r\nC / S,c,c,x,s\r\n");
        frmAcceso dialogo;
        DatosConexion datos;
        QStringList vista;
        conDialogo(dialogo, datos,
                   [&] { vista = elementos(control<QListWidget>(dialogo, "lstBases")); });
        QCOMPARE(vista, lista);
        QCOMPARE(operadorGuionado.mensajes().size(), respuestas.size());
        const OperadorGuionado::Mensaje& mensaje = operadorGuionado.mensajes().first();
        QVERIFY(mensaje.titulo.contains(QStringLiteral(" - FormLoad Aviso al operador!!! - 2 ")));
        QVERIFY(mensaje.texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (62)")));
        QCOMPARE(mensaje.estilo, 18);
    }

    // Registering twice: the second time, in any letter case or with a port, says so and
    // leaves the list as it was.
    void registrarDosVeces_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("servidor");
        QTest::newRow("igual") << "demo.db"
                               << "sqlite";
        QTest::newRow("mayusculas") << "DEMO.DB"
                                    << "SQLite";
        QTest::newRow("blancos") << "  demo.db "
                                 << " sqlite";
    }
    void registrarDosVeces() {
        QFETCH(QString, base);
        QFETCH(QString, servidor);
        OperadorGuionado operadorGuionado;
        crearSqlite(enCarpeta(QStringLiteral("demo.db")));
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("demo.db"), QStringLiteral("sqlite"),
                            QStringLiteral("cajero"), QStringLiteral("secreta"), 0};
        QByteArray trasPrimero;
        QStringList lista;
        conDialogo(dialogo, datos, [&] {
            control<QPushButton>(dialogo, "CmdRegistrar")->click();
            trasPrimero = ContenidoArchivo(bases());
            lista = elementos(control<QListWidget>(dialogo, "lstBases"));
            caja(dialogo, "TxtDbName")->setText(base);
            caja(dialogo, "TxtServidor")->setText(servidor);
            control<QPushButton>(dialogo, "CmdRegistrar")->click();
        });
        // The database's own login worked: the typed user never reached the session.
        QCOMPARE(trasPrimero, "DEMO.DB / SQLITE,demo.db,demo.db," +
                                  CodificarTexto(QStringLiteral("demo.db")).toUtf8() +
                                  ",sqlite\r\n");
        QVERIFY(gDB().gUsuario != QStringLiteral("cajero"));
        QCOMPARE(lista, QStringList({"DEMO.DB / SQLITE"}));
        QCOMPARE(ContenidoArchivo(bases()), trasPrimero);
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        QCOMPARE(operadorGuionado.mensajes()[0].texto,
                 QStringLiteral("La conexion que intenta registrar ya existe "));
        QCOMPARE(operadorGuionado.mensajes()[0].titulo, QStringLiteral("Atencion"));
        QCOMPARE(operadorGuionado.mensajes()[0].estilo, 64);
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateClosed));
    }

    // A registered server with a port counts as the same connection without it.
    void registrarExistenteConPuerto() {
        OperadorGuionado operadorGuionado;
        escribir(bases(), "VENTAS / SRV01,ventas,ventas,x,srv01:1433\r\n");
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("Ventas"), QStringLiteral("srv01"), QString(), QString(),
                            0};
        conDialogo(dialogo, datos, [&] { control<QPushButton>(dialogo, "CmdRegistrar")->click(); });
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        QCOMPARE(operadorGuionado.mensajes()[0].texto,
                 QStringLiteral("La conexion que intenta registrar ya existe "));
    }

    // A list whose last line has no line end: the new record starts with a CR and reads back
    // as a record of its own.
    void listaSinFinDeLinea() {
        OperadorGuionado operadorGuionado;
        crearSqlite(enCarpeta(QStringLiteral("demo.db")));
        const QByteArray previo = "VENTAS / SRV01,ventas,ventas,x,srv01:1433";
        escribir(bases(), previo);
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("demo.db"), QStringLiteral("sqlite"), QString(),
                            QString(), 0};
        QStringList lista;
        conDialogo(dialogo, datos, [&] {
            control<QPushButton>(dialogo, "CmdRegistrar")->click();
            lista = elementos(control<QListWidget>(dialogo, "lstBases"));
        });
        QCOMPARE(ContenidoArchivo(bases()), previo + "\rDEMO.DB / SQLITE,demo.db,demo.db," +
                                                CodificarTexto(QStringLiteral("demo.db")).toUtf8() +
                                                ",sqlite\r\n");
        QCOMPARE(lista, QStringList({"VENTAS / SRV01", "DEMO.DB / SQLITE"}));
    }

    // Neither the database's own login nor the typed one connects: nothing is registered.
    // Asked to retry, the session's request for parameters finds the dialog already open
    // and counts as cancelled.
    void registrarSinConexion_data() {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("no reintentar") << int(Operador::No);
        QTest::newRow("reintentar") << int(Operador::Si);
    }
    void registrarSinConexion() {
        QFETCH(int, respuesta);
        OperadorGuionado operadorGuionado;
        operadorGuionado.responder({respuesta});
        operadorGuionado.setRespuestaPorDefecto(Operador::Aceptar);
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("falta.db"), QStringLiteral("sqlite"),
                            QStringLiteral("cajero"), QStringLiteral("secreta"), 0};
        conDialogo(dialogo, datos, [&] { control<QPushButton>(dialogo, "CmdRegistrar")->click(); });
        QVERIFY(!QFile::exists(bases()));
        QVERIFY(!QFile::exists(enCarpeta(QStringLiteral("falta.db"))));
        QVERIFY(!QFile::exists(enCarpeta(QStringLiteral("FALTA.DB"))));
        const QList<OperadorGuionado::Mensaje>& mensajes = operadorGuionado.mensajes();
        QCOMPARE(mensajes.size(), 2);
        QCOMPARE(mensajes[0].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
        QCOMPARE(mensajes[1].titulo, QStringLiteral("AVISO AL OPERADOR"));
        QCOMPARE(mensajes[1].texto, QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR sqlite "
                                                   "VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD "
                                                   "INGRESADO"));
        QCOMPARE(mensajes[1].estilo, 64);
        // The typed credentials were tried as the session's login.
        QCOMPARE(gDB().gUsuario, QStringLiteral("cajero"));
        QVERIFY(!gDB().gOpenFlag);
    }

    // A list that cannot be written: the failure is shown with the program's title, and the
    // action still ends as usual (the session closed, the list refreshed).
    void registrarSinPoderEscribir() {
        OperadorGuionado operadorGuionado;
        crearSqlite(enCarpeta(QStringLiteral("demo.db")));
        QVERIFY(QDir(mCarpeta).mkdir(QStringLiteral("BASES.TXT")));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Verificador"));
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("demo.db"), QStringLiteral("sqlite"), QString(),
                            QString(), 0};
        conDialogo(dialogo, datos, [&] { control<QPushButton>(dialogo, "CmdRegistrar")->click(); });
        QDir(mCarpeta).rmdir(QStringLiteral("BASES.TXT"));
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        const OperadorGuionado::Mensaje& mensaje = operadorGuionado.mensajes()[0];
        QCOMPARE(mensaje.titulo, QStringLiteral("Verificador"));
        QCOMPARE(mensaje.estilo, 0);
        QVERIFY2(mensaje.texto.startsWith(
                     QStringLiteral("SQL Server start failed.  \rSQL-DMO error:   70 ")),
                 qPrintable(mensaje.texto));
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateClosed));
    }

    // The store's optional helper program gets the connection as one argument, no shell.
    void programaOdbc_data() {
        QTest::addColumn<QString>("nombrePrograma");
        QTest::newRow("ODBC") << "ODBC";
        QTest::newRow("ODBC.exe") << "ODBC.exe";
    }
    void programaOdbc() {
        QFETCH(QString, nombrePrograma);
        OperadorGuionado operadorGuionado;
        const QString base = QStringLiteral("mi base $(touch pwned) `id` & x.db");
        crearSqlite(enCarpeta(base));
        const QString salida = mRaiz.filePath(QStringLiteral("odbc-%1.txt").arg(nombrePrograma));
        QFile::remove(salida);
        escribir(enCarpeta(nombrePrograma),
                 "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$PWD\" > \"" + salida.toUtf8() +
                     ".tmp\"\nmv \"" + salida.toUtf8() + ".tmp\" \"" + salida.toUtf8() + "\"\n");
        QFile::setPermissions(enCarpeta(nombrePrograma),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        frmAcceso dialogo;
        DatosConexion datos{base, QStringLiteral(" sqlite "), QString(), QString(), 0};
        conDialogo(dialogo, datos, [&] { control<QPushButton>(dialogo, "CmdRegistrar")->click(); });
        QTRY_VERIFY(QFile::exists(salida));
        QCOMPARE(QString::fromUtf8(ContenidoArchivo(salida)),
                 QStringLiteral("1\nServer=sqlite;DB=") + base + QStringLiteral(";\n") +
                     QDir(mCarpeta).absolutePath() + u'\n');
        QVERIFY(!QFile::exists(enCarpeta(QStringLiteral("pwned"))));
        QVERIFY(!QFile::exists(QStringLiteral("pwned")));
        QCOMPARE(operadorGuionado.mensajes().size(), 0);
    }

    // The launcher: named after the trimmed title, the program and the connection on its
    // Exec line, which parses back to exactly those arguments whatever was typed.
    void accesoDirecto_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("usuario");
        QTest::newRow("simple") << "srv01"
                                << "ventas"
                                << "cajero";
        QTest::newRow("comillas y punto y coma") << "srv\"01; rm -rf ~"
                                                 << "ven'tas\";touch x"
                                                 << "a;b\"c";
        QTest::newRow("expansiones") << "$(id)`id`$HOME"
                                     << "~/x *?"
                                     << "%f %%u %";
        QTest::newRow("barras") << "srv\\inst"
                                << "a\\\\b"
                                << "\\";
        QTest::newRow("redirecciones") << "a>b<c|d&e"
                                       << "(x)#y"
                                       << "u >\t< v";
    }
    void accesoDirecto() {
        QFETCH(QString, servidor);
        QFETCH(QString, base);
        QFETCH(QString, usuario);
        OperadorGuionado operadorGuionado;
        QGuiApplication::setApplicationDisplayName(QStringLiteral("  Verificador Caja 1  "));
        frmAcceso dialogo;
        DatosConexion datos{base, servidor, usuario, QStringLiteral("clave-secreta"), 0};
        conDialogo(dialogo, datos,
                   [&] { control<QPushButton>(dialogo, "CmdLineaComando")->click(); });
        const QString ruta = mEscritorio + QStringLiteral("/Verificador Caja 1.desktop");
        const QByteArray entrada = ContenidoArchivo(ruta);
        QVERIFY2(!entrada.isEmpty(), qPrintable(ruta));
        QVERIFY(!entrada.contains("clave-secreta"));
        QVERIFY(entrada.startsWith("[Desktop Entry]\n"));
        QCOMPARE(valorClave(entrada, QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(valorClave(entrada, QStringLiteral("Name")), QStringLiteral("Verificador Caja 1"));
        QString fallo;
        const QStringList argumentos =
            argumentosExec(valorClave(entrada, QStringLiteral("Exec")), &fallo);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(argumentos, QStringList({"env", QStringLiteral("VERIFICADOR_CARPETA=") + mCarpeta,
                                          QCoreApplication::applicationFilePath(),
                                          ArgumentosAccesoDirecto(datos.servidor, datos.baseDatos,
                                                                  datos.usuario)}));
        QVERIFY(QFileInfo(ruta).isExecutable());
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        QCOMPARE(operadorGuionado.mensajes()[0].texto,
                 QStringLiteral("Acceso directo creado correctamente en el escritorio."));
        QCOMPARE(operadorGuionado.mensajes()[0].titulo, QStringLiteral("Acceso Directo"));
        QCOMPARE(operadorGuionado.mensajes()[0].estilo, 64);
    }

    // A launcher already on the desktop is left alone.
    void accesoDirectoExistente() {
        OperadorGuionado operadorGuionado;
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Verificador"));
        QVERIFY(QDir().mkpath(mEscritorio));
        const QString ruta = mEscritorio + QStringLiteral("/Verificador.desktop");
        escribir(ruta, "[Desktop Entry]\nName=mio\n");
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("ventas"), QStringLiteral("srv"),
                            QStringLiteral("cajero"), QString(), 0};
        conDialogo(dialogo, datos,
                   [&] { control<QPushButton>(dialogo, "CmdLineaComando")->click(); });
        QCOMPARE(ContenidoArchivo(ruta), QByteArray("[Desktop Entry]\nName=mio\n"));
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        QCOMPARE(operadorGuionado.mensajes()[0].texto,
                 QStringLiteral("El acceso directo ya existe."));
        QCOMPARE(operadorGuionado.mensajes()[0].titulo, QStringLiteral("Acceso Directo"));
    }

    // A desktop that cannot hold the launcher: the error is shown and no success claimed.
    void accesoDirectoSinEscritorio() {
        OperadorGuionado operadorGuionado;
        QVERIFY(QDir().mkpath(QFileInfo(mEscritorio).path()));
        escribir(mEscritorio, "no es una carpeta");
        frmAcceso dialogo;
        DatosConexion datos{QStringLiteral("ventas"), QStringLiteral("srv"),
                            QStringLiteral("cajero"), QString(), 0};
        conDialogo(dialogo, datos,
                   [&] { control<QPushButton>(dialogo, "CmdLineaComando")->click(); });
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        QCOMPARE(operadorGuionado.mensajes()[0].titulo, QStringLiteral("Error"));
        QCOMPARE(operadorGuionado.mensajes()[0].estilo, 16);
        QVERIFY(operadorGuionado.mensajes()[0].texto.startsWith(
            QStringLiteral("Se ha producido un error: ")));
    }

    // A launcher needs the user, the database and the server: with one of them blank or
    // still showing its placeholder nothing is written, and the box is named.
    void accesoDirectoIncompleto_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("cajaVacia");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("nada escrito") << ""
                                      << ""
                                      << ""
                                      << "TxtUserId"
                                      << "Usuario";
        QTest::newRow("solo el usuario") << ""
                                         << ""
                                         << "cajero"
                                         << "TxtDbName"
                                         << "Base de datos";
        QTest::newRow("sin servidor") << "ventas"
                                      << ""
                                      << "cajero"
                                      << "TxtServidor"
                                      << "Servidor";
        QTest::newRow("servidor en blanco") << "ventas"
                                            << "   "
                                            << "cajero"
                                            << "TxtServidor"
                                            << "Servidor";
        QTest::newRow("usuario en blanco") << "ventas"
                                           << "srv01"
                                           << "  "
                                           << "TxtUserId"
                                           << "Usuario";
    }
    void accesoDirectoIncompleto() {
        QFETCH(QString, base);
        QFETCH(QString, servidor);
        QFETCH(QString, usuario);
        QFETCH(QString, cajaVacia);
        QFETCH(QString, nombre);
        OperadorGuionado operadorGuionado;
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Verificador"));
        frmAcceso dialogo;
        DatosConexion datos{base, servidor, usuario, QString(), 0};
        QString enfocada;
        conDialogo(dialogo, datos, [&] {
            QTest::mouseClick(control<QPushButton>(dialogo, "CmdLineaComando"), Qt::LeftButton);
            enfocada = foco(dialogo) ? foco(dialogo)->objectName() : QString();
        });
        QVERIFY(!QFileInfo::exists(mEscritorio + QStringLiteral("/Verificador.desktop")));
        QCOMPARE(operadorGuionado.mensajes().size(), 1);
        QCOMPARE(operadorGuionado.mensajes()[0].texto,
                 QStringLiteral("Complete el campo \"%1\" antes de crear el acceso directo.")
                     .arg(nombre));
        QCOMPARE(operadorGuionado.mensajes()[0].titulo, QStringLiteral("Acceso Directo"));
        QCOMPARE(operadorGuionado.mensajes()[0].estilo, int(Operador::Exclamacion));
        QCOMPARE(enfocada, cajaVacia);
    }

    // The maker's address opens in the browser; only a web address is shown at all.
    void sitioWeb_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("abierta");
        QTest::newRow("web") << "http://127.0.0.1:8080/soporte"
                             << "http://127.0.0.1:8080/soporte";
        QTest::newRow("sin esquema") << "127.0.0.1"
                                     << "http://127.0.0.1";
        QTest::newRow("archivo") << "file:///etc/passwd"
                                 << "";
        QTest::newRow("vacio") << ""
                               << "";
    }
    void sitioWeb() {
        QFETCH(QString, ajuste);
        QFETCH(QString, abierta);
        OperadorGuionado operadorGuionado;
        escribir(enCarpeta(QStringLiteral("cn000pr.ini")),
                 "[Verificador]\nSitioWeb=" + ajuste.toUtf8() + "\n");
        frmAcceso dialogo;
        DatosConexion datos;
        bool visible = false;
        conDialogo(dialogo, datos, [&] {
            QLabel* etiqueta = control<QLabel>(dialogo, "lblSitioWeb");
            visible = etiqueta->isVisible();
            QTest::mouseClick(etiqueta, Qt::LeftButton);
        });
        QCOMPARE(visible, !abierta.isEmpty());
        QCOMPARE(mAbiertas, abierta.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(abierta)});
    }

    // PostgreSQL through the dialog end to end: registered by its own login, picked from the
    // list, and the session connects with what the dialog gave.
    void postgresRegistrarYConectar() {
        if (!hayPostgres())
            QSKIP("VERIFICADOR_PG_HOST is not set");
        QVERIFY(administrarPostgres(
            {QStringLiteral("DROP DATABASE IF EXISTS \"VERIF_ACCESO\""),
             QStringLiteral("DROP ROLE IF EXISTS \"VERIF_ACCESO\""),
             QStringLiteral("CREATE ROLE \"VERIF_ACCESO\" LOGIN PASSWORD 'VERIF_ACCESO'"),
             QStringLiteral("CREATE DATABASE \"VERIF_ACCESO\" OWNER \"VERIF_ACCESO\"")}));
        OperadorGuionado operadorGuionado;
        frmAcceso dialogo;
        instalarDialogoConexion(&dialogo);
        const QString servidor = servidorPostgres();
        DatosConexion datos{QStringLiteral("VERIF_ACCESO"), servidor, QString(), QString(), 0};
        QStringList lista;
        conDialogo(dialogo, datos, [&] {
            control<QPushButton>(dialogo, "CmdRegistrar")->click();
            lista = elementos(control<QListWidget>(dialogo, "lstBases"));
        });
        const QString nombre = QStringLiteral("VERIF_ACCESO / ") + servidor.toUpper();
        QCOMPARE(lista, QStringList({nombre}));
        QVERIFY(operadorGuionado.mensajes().isEmpty());

        // The session asks for its parameters; a double click on the entry answers.
        DB_Dll& sesion = gDB();
        alAbrirseModal([&](QWidget*) {
            if (QTest::qWaitForWindowActive(&dialogo))
                clicEnLista(control<QListWidget>(dialogo, "lstBases"), nombre, true);
            if (dialogo.isVisible())
                dialogo.reject();
        });
        sesion.OpenServerADODB(true, 3, QString(), false, true);
        instalarDialogoConexion(nullptr);
        QVERIFY(sesion.gOpenFlag);
        QCOMPARE(sesion.gServidor, servidor);
        QCOMPARE(sesion.gDBName, QStringLiteral("VERIF_ACCESO"));
        QSqlQuery consulta = sesion.gCnn.Execute(QStringLiteral("SELECT current_database()"));
        QVERIFY(consulta.next());
        QCOMPARE(consulta.value(0).toString(), QStringLiteral("VERIF_ACCESO"));
        sesion.gCnn.Close();
    }

    // The database's own login fails (no such role); the typed login connects, and the
    // record still names the database as login.
    void postgresConCredencialesTecleadas() {
        if (!hayPostgres())
            QSKIP("VERIFICADOR_PG_HOST is not set");
        QVERIFY(administrarPostgres(
            {QStringLiteral("DROP DATABASE IF EXISTS verif_acceso_min"),
             QStringLiteral("DROP ROLE IF EXISTS verif_cajero"),
             QStringLiteral("CREATE ROLE verif_cajero LOGIN PASSWORD 'x'"),
             QStringLiteral("CREATE DATABASE verif_acceso_min OWNER verif_cajero")}));
        OperadorGuionado operadorGuionado;
        frmAcceso dialogo;
        const QString servidor = servidorPostgres();
        DatosConexion datos{QStringLiteral("verif_acceso_min"), servidor,
                            QStringLiteral("verif_cajero"), QStringLiteral("x"), 0};
        conDialogo(dialogo, datos, [&] { control<QPushButton>(dialogo, "CmdRegistrar")->click(); });
        QVERIFY(operadorGuionado.mensajes().isEmpty());
        QCOMPARE(gDB().gUsuario, QStringLiteral("verif_cajero"));
        QCOMPARE(gDB().gCnn.State(), int(Conexion::adStateClosed));
        QCOMPARE(ContenidoArchivo(bases()),
                 "VERIF_ACCESO_MIN / " + servidor.toUpper().toUtf8() +
                     ",verif_acceso_min,verif_acceso_min," +
                     CodificarTexto(QStringLiteral("verif_acceso_min")).toUtf8() + "," +
                     servidor.toUtf8() + "\r\n");
    }

    // Every form of server text reaches its server from every place that takes one: the
    // command line, the dialog typed, a record of BASES.TXT picked, and a launcher written by
    // the dialog and read back. SQL Server forms reach a TDS stand-in on loopback at its port;
    // the others are told by the connection's own error (the SQLite file, the PostgreSQL
    // address, the missing Oracle driver).
    void formasDeServidorEnCadaLugar_data() {
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QString>("texto");   // "<puerto>": the stand-in's, or a closed one
        QTest::addColumn<QString>("escucha"); // the stand-in's address; empty: no stand-in
        QTest::addColumn<int>("puertoFijo");  // the stand-in's port; 0: a free one
        QTest::addColumn<QString>("error");   // what the connection's error names
        struct Forma {
            const char* nombre;
            const char* texto;
            const char* escucha;
            int puertoFijo;
            const char* error;
        };
        const Forma formas[] = {
            {"host:puerto", "127.0.0.1:<puerto>", "127.0.0.1", 0, ""},
            {"host\\instancia,puerto", "127.0.0.1\\VENTAS,<puerto>", "127.0.0.1", 0, ""},
            {"tcp/host:puerto", "tcp/127.0.0.1:<puerto>", "127.0.0.1", 0, ""},
            {"[ipv6]:puerto", "[::1]:<puerto>", "::1", 0, ""},
            {"[ipv6],puerto", "[::1],<puerto>", "::1", 0, ""},
            {"ipv6,puerto", "::1,<puerto>", "::1", 0, ""},
            {"tcp/ipv6,puerto", "tcp/::1,<puerto>", "::1", 0, ""},
            {"[ipv6]", "[::1]", "::1", 1433, ""},
            {"ipv6", "::1", "::1", 1433, ""},
            {"oracle", "#ORCL", "", 0, "No hay un controlador ODBC de Oracle"},
            {"sqlite", "sqlite", "", 0, "ERP.db"},
            {"pg:host:puerto", "pg:127.0.0.1:<puerto>", "", 0, "\"127.0.0.1\", port <puerto>"},
            {"pg:[ipv6]:puerto", "pg:[::1]:<puerto>", "", 0, "\"::1\", port <puerto>"},
        };
        for (const char* lugar : {"linea", "dialogo", "bases", "acceso"})
            for (const Forma& forma : formas)
                QTest::addRow("%s %s", lugar, forma.nombre)
                    << QString::fromLatin1(lugar) << QString::fromLatin1(forma.texto)
                    << QString::fromLatin1(forma.escucha) << forma.puertoFijo
                    << QString::fromLatin1(forma.error);
    }
    void formasDeServidorEnCadaLugar() {
        QFETCH(QString, lugar);
        QFETCH(QString, texto);
        QFETCH(QString, escucha);
        QFETCH(int, puertoFijo);
        QFETCH(QString, error);
        // FreeTDS reads only an empty configuration of the test's.
        const QString conf = mRaiz.filePath(QStringLiteral("freetds.conf"));
        escribir(conf, "[global]\n");
        qputenv("FREETDSCONF", conf.toUtf8());
        ServidorTdsPrueba tds;
        quint16 puerto = 0;
        if (!escucha.isEmpty()) {
            QVERIFY2(tds.escuchar(QHostAddress(escucha), quint16(puertoFijo)),
                     "the stand-in cannot listen there");
            tds.setRechazarLogins(true);
            puerto = tds.puerto();
        } else {
            QTcpServer libre; // a port nobody listens on
            QVERIFY(libre.listen(QHostAddress::LocalHost));
            puerto = libre.serverPort();
        }
        texto.replace(QStringLiteral("<puerto>"), QString::number(puerto));
        error.replace(QStringLiteral("<puerto>"), QString::number(puerto));

        OperadorGuionado operadorGuionado;
        DB_Dll& sesion = gDB();
        sesion.gDireccionServidor.clear();
        sesion.gProveedor.clear();
        sesion.gCnn.Errors.clear();
        const QString lineaComandos =
            QStringLiteral("@Server=%1; @DbName=ERP; @Usuario=ADMIN; @Password=x;").arg(texto);
        QString fallo;
        if (lugar == QLatin1String("linea")) {
            ConectarSinVentanas(lineaComandos, fallo);
        } else {
            frmAcceso dialogo;
            // A record's server holding a comma is written between quotes, as the dialog
            // registers it.
            if (lugar == QLatin1String("bases"))
                escribir(bases(), "FORMA,ERP,ERP,x,\"" + texto.toUtf8() + "\"\r\n");
            const auto llenar = [&] {
                if (lugar == QLatin1String("bases")) {
                    clicEnLista(control<QListWidget>(dialogo, "lstBases"), QStringLiteral("FORMA"));
                } else {
                    caja(dialogo, "TxtServidor")->setText(texto);
                    caja(dialogo, "TxtDbName")->setText(QStringLiteral("ERP"));
                }
                caja(dialogo, "TxtUserId")->setText(QStringLiteral("ADMIN"));
            };
            if (lugar == QLatin1String("acceso")) {
                QGuiApplication::setApplicationDisplayName(QStringLiteral("Forma"));
                DatosConexion datos{};
                conDialogo(dialogo, datos, [&] {
                    llenar();
                    control<QPushButton>(dialogo, "CmdLineaComando")->click();
                });
                const QByteArray entrada =
                    ContenidoArchivo(mEscritorio + QStringLiteral("/Forma.desktop"));
                QVERIFY2(!entrada.isEmpty(),
                         qPrintable(operadorGuionado.mensajes().isEmpty()
                                        ? QString()
                                        : operadorGuionado.mensajes()[0].texto));
                const QStringList argumentos =
                    argumentosExec(valorClave(entrada, QStringLiteral("Exec")), &fallo);
                QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
                ConectarSinVentanas(argumentos.last(), fallo);
            } else {
                DialogoConexion* anterior = instalarDialogoConexion(&dialogo);
                alAbrirseModal([&](QWidget*) {
                    if (QTest::qWaitForWindowActive(&dialogo)) {
                        llenar();
                        QTest::mouseClick(control<QPushButton>(dialogo, "bcAceptar"),
                                          Qt::LeftButton);
                    }
                    if (dialogo.isVisible())
                        dialogo.reject();
                });
                sesion.OpenServerADODB(true, 3, QString(), false, false);
                instalarDialogoConexion(anterior);
            }
        }
        QVERIFY(!sesion.gOpenFlag);
        if (!escucha.isEmpty()) {
            const auto logins = tds.logins();
            QVERIFY2(!logins.isEmpty(),
                     qPrintable(sesion.gServidor + QStringLiteral(" | ") + sesion.gConnString));
            QCOMPARE(logins.first().puerto, puerto);
            QCOMPARE(logins.first().baseDatos, QStringLiteral("ERP"));
        } else {
            QStringList errores;
            for (const ErrorConexion& e : sesion.gCnn.Errors)
                errores << e.Description;
            QVERIFY2(errores.join(u'|').contains(error), qPrintable(errores.join(u'|')));
        }
    }

    // A record whose server starts with ":" (a bare IPv6 address) shows that server in the
    // box, never the box's placeholder, and connects to it.
    void registroQueEmpiezaConDosPuntos() {
        OperadorGuionado operadorGuionado;
        escribir(bases(), "V6,ERP,ERP,x,\"::1,14339\"\r\n");
        frmAcceso dialogo;
        DatosConexion datos{};
        QString visto;
        QVERIFY(conDialogo(dialogo, datos, [&] {
            clicEnLista(control<QListWidget>(dialogo, "lstBases"), QStringLiteral("V6"));
            visto = caja(dialogo, "TxtServidor")->text();
            QTest::mouseClick(control<QPushButton>(dialogo, "bcAceptar"), Qt::LeftButton);
        }));
        QCOMPARE(visto, QStringLiteral("::1,14339"));
        QCOMPARE(datos.servidor, QStringLiteral("::1,14339"));
    }
};

PRUEBA_CON_VENTANAS(TstFrmAcceso)
#include "tst_frm_acceso.moc"
