#include "ui/startup/frmAcceso.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/common/Operador.h"
#include "core/common/Rutas.h"
#include "core/db/DB_Dll.h"
#include "core/db/TextoServidor.h"
#include "core/db/TratamientoErrores.h"
#include "core/startup/ArchivoBases.h"
#include "core/startup/TextoAccesoDirecto.h"
#include "ui/startup/AccesoDirecto.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString kTitulo = QStringLiteral("Control de Acceso");
const QString kAtencion = QStringLiteral("Atencion");
const QString kTituloAcceso = QStringLiteral("Acceso Directo");
// An OK button alone (style 0) with the icon.
constexpr int kEstiloInformacion = Operador::Informacion;
constexpr int kEstiloCritico = Operador::Critico;

QLineEdit* crearCaja(QWidget* padre, const char* nombre, const QString& ayuda) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QLatin1String(nombre));
    caja->setMinimumWidth(260);
    caja->setToolTip(ayuda);
    return caja;
}

QPushButton* crearBoton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QLatin1String(nombre));
    // Enter presses the button that has the focus, never one chosen by the dialog.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    return boton;
}

QLabel* crearEtiqueta(QWidget* padre, const QString& texto) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setTextFormat(Qt::PlainText);
    return etiqueta;
}

} // namespace

frmAcceso::frmAcceso(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(kTitulo);
    setModal(true);

    mTxtUserId = crearCaja(this, "TxtUserId", QStringLiteral("Ingrese el nombre de usuario"));
    mTxtUserPassword = crearCaja(this, "TxtUserPassword", QStringLiteral("Ingrese la contraseña"));
    mTxtUserPassword->setEchoMode(QLineEdit::Password);
    mTxtUserPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    mTxtDbName =
        crearCaja(this, "TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"));
    mTxtServidor = crearCaja(this, "TxtServidor",
                             QStringLiteral("ingrese el nombre del servidor e instancia"));
    mTxtPuerto = crearCaja(this, "TxtPuerto", QStringLiteral("Ingrese el Puerto "));
    mTxtPuerto->setReadOnly(true);
    mTxtPuerto->setFixedWidth(60);

    mCboPlataformaDB = new QComboBox(this);
    mCboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    mCboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE"),
                                QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")});

    mLstBases = new QListWidget(this);
    mLstBases->setObjectName(QStringLiteral("lstBases"));
    mLstBases->setMinimumWidth(240);

    mBcAceptar = crearBoton(this, "bcAceptar", QStringLiteral("Conectar"));
    mBcCancelar = crearBoton(this, "bcCancelar", QStringLiteral("Cancelar"));
    mCmdRegistrar = crearBoton(this, "CmdRegistrar", QStringLiteral("Registrar"));
    mCmdLineaComando = crearBoton(this, "CmdLineaComando", QStringLiteral("Crear Acceso Directo"));

    auto* lblTitulo = crearEtiqueta(this, kTitulo);
    QFont grande = lblTitulo->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    lblTitulo->setFont(grande);
    auto* lblMarca = crearEtiqueta(this, QStringLiteral("BRIO NET"));
    auto* lblAutenticacion = crearEtiqueta(this, QStringLiteral("AUTENTICACION"));
    QFont negrita = lblAutenticacion->font();
    negrita.setBold(true);
    lblAutenticacion->setFont(negrita);
    lblMarca->setFont(negrita);

    mLblSitioWeb = crearEtiqueta(this, QString());
    mLblSitioWeb->setObjectName(QStringLiteral("lblSitioWeb"));
    mLblSitioWeb->setCursor(Qt::PointingHandCursor);
    QFont subrayada = mLblSitioWeb->font();
    subrayada.setUnderline(true);
    mLblSitioWeb->setFont(subrayada);
    mLblSitioWeb->installEventFilter(this);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(lblTitulo, 0, 0, 1, 3);
    rejilla->addWidget(lblMarca, 0, 3, Qt::AlignRight);
    rejilla->addWidget(lblAutenticacion, 1, 0, 1, 3);
    rejilla->addWidget(crearEtiqueta(this, QStringLiteral("Conexiones registradas")), 1, 3);
    rejilla->addWidget(crearEtiqueta(this, QStringLiteral("Usuario")), 2, 0);
    rejilla->addWidget(mTxtUserId, 2, 1, 1, 2);
    rejilla->addWidget(crearEtiqueta(this, QStringLiteral("Contraseña")), 3, 0);
    rejilla->addWidget(mTxtUserPassword, 3, 1, 1, 2);
    rejilla->addWidget(crearEtiqueta(this, QStringLiteral("Base de datos")), 4, 0);
    rejilla->addWidget(mTxtDbName, 4, 1, 1, 2);
    rejilla->addWidget(crearEtiqueta(this, QStringLiteral("Servidor")), 5, 0);
    rejilla->addWidget(mTxtServidor, 5, 1);
    rejilla->addWidget(mTxtPuerto, 5, 2);
    rejilla->addWidget(crearEtiqueta(this, QStringLiteral("Plataforma")), 6, 0);
    rejilla->addWidget(mCboPlataformaDB, 6, 1, 1, 2);
    rejilla->addWidget(mLstBases, 2, 3, 5, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(mCmdRegistrar);
    botones->addWidget(mCmdLineaComando);
    botones->addStretch();
    botones->addWidget(mBcAceptar);
    botones->addWidget(mBcCancelar);
    rejilla->addLayout(botones, 7, 0, 1, 4);
    rejilla->addWidget(mLblSitioWeb, 8, 0, 1, 4, Qt::AlignRight);

    setTabOrder(mTxtUserId, mTxtUserPassword);
    setTabOrder(mTxtUserPassword, mTxtDbName);
    setTabOrder(mTxtDbName, mTxtServidor);
    setTabOrder(mTxtServidor, mCboPlataformaDB);
    setTabOrder(mCboPlataformaDB, mBcAceptar);
    setTabOrder(mBcAceptar, mBcCancelar);
    setTabOrder(mBcCancelar, mLstBases);
    setTabOrder(mLstBases, mCmdRegistrar);
    setTabOrder(mCmdRegistrar, mCmdLineaComando);

    for (QLineEdit* caja : {mTxtDbName, mTxtServidor, mTxtUserPassword})
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { MensajeInicial(caja); });
    mTxtUserId->installEventFilter(this);
    mLstBases->installEventFilter(this);
    connect(mTxtServidor, &QLineEdit::textEdited, this, [this] { mPuertoElegido.clear(); });
    connect(mLstBases, &QListWidget::itemClicked, this, &frmAcceso::AsignarDatosBase);
    connect(mLstBases, &QListWidget::itemDoubleClicked, this, [this] {
        AsignarDatosBase();
        bcAceptar_Click();
    });
    connect(mBcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
    connect(mBcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);
    connect(mCmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
    connect(mCmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
}

bool frmAcceso::pedir(DatosConexion& datos) {
    if (isVisible())
        return false;
    // Loaded once; afterwards the dialog keeps its list, the record looked up, the port and
    // the boxes while the program runs.
    const bool primeraVez = !mCargado;
    if (primeraVez) {
        Form_Load();
        mCargado = true;
    }
    // A caller handing back the connection this dialog gave (the session names the server
    // without the port of the record picked) finds the operator's choice as it was left.
    const bool mismaConexion =
        !primeraVez && mDevuelto && datos.baseDatos == mDevuelto->baseDatos &&
        (datos.servidor == mDevuelto->servidor || datos.servidor == mTxtServidor->text());
    mTxtDbName->setText(datos.baseDatos);
    if (!mismaConexion) {
        mTxtServidor->setText(datos.servidor);
        mPuertoElegido.clear();
        mCboPlataformaDB->setCurrentIndex(
            qBound(0, datos.plataforma, mCboPlataformaDB->count() - 1));
    }
    mTxtUserId->setText(datos.usuario);
    mTxtUserPassword->setText(datos.clave);
    mAceptar = false;
    mTxtUserId->setFocus();
    exec();
    if (!mAceptar)
        return false;
    datos.baseDatos = mTxtDbName->text();
    datos.servidor = ServidorConPuerto();
    datos.usuario = mUsuarioSistema;
    datos.clave = mClaveSistema;
    datos.plataforma = mCboPlataformaDB->currentIndex();
    mDevuelto = datos;
    return true;
}

QString frmAcceso::TextoInicial(const QLineEdit* caja) {
    const QString nombre = caja->objectName();
    if (nombre == QLatin1String("TxtUserId"))
        return QStringLiteral("Ingrese el usuario");
    if (nombre == QLatin1String("TxtDbName"))
        return QStringLiteral("ingrese el nombre de la base de datos");
    if (nombre == QLatin1String("TxtServidor"))
        return QStringLiteral("ingrese el nombre del servidor e instancia");
    return QString();
}

void frmAcceso::Form_Load() {
    mServidor.clear();
    mBaseDatos.clear();
    mPuerto.clear();
    mPuertoElegido.clear();
    mTxtPuerto->setText(QStringLiteral("1433"));
    adjustSize();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    const QUrl sitio = QUrl::fromUserInput(AjusteEquipo(QStringLiteral("SitioWeb")).trimmed());
    const bool web = sitio.isValid() && (sitio.scheme() == QLatin1String("http") ||
                                         sitio.scheme() == QLatin1String("https"));
    mLblSitioWeb->setText(web ? sitio.toDisplayString() : QString());
    mLblSitioWeb->setVisible(web);
    llenarlist();
    for (QLineEdit* caja : {mTxtUserId, mTxtUserPassword, mTxtDbName, mTxtServidor})
        MensajeInicial(caja);
}

void frmAcceso::MensajeInicial(QLineEdit* caja) {
    const QString inicial = TextoInicial(caja);
    if (!caja->text().trimmed().isEmpty() && caja->text() != inicial)
        return;
    caja->setText(inicial);
    QPalette colores = caja->palette();
    colores.setColor(QPalette::Text, QColor(2, 0, 0));
    caja->setPalette(colores);
    caja->setSelection(0, int(caja->text().trimmed().size()));
}

void frmAcceso::llenarlist() {
    mRutaBases = ArchivoBases::rutaPorDefecto();
    mLstBases->clear();
    ArchivoBases archivo(mRutaBases);
    if (!archivo.existe())
        return;
    const auto alFallar = EjecutorPasos::segunRespuesta([](const ErrorVerificador& error) {
        return TratamientoErroresGlobal(error, -1, QStringLiteral("FormLoad"));
    });
    if (!EjecutorPasos::ejecutar({[&] { archivo.cargar(); }}, alFallar))
        return;
    for (qsizetype i = 0; i < archivo.cantidad(); ++i) {
        const bool seguir = EjecutorPasos::ejecutar({[&] {
                                                        const QString nombre =
                                                            archivo.registro(i).nombre.trimmed();
                                                        if (!nombre.isEmpty())
                                                            mLstBases->addItem(nombre);
                                                    }},
                                                    alFallar);
        if (!seguir)
            break;
    }
    if (mLstBases->count() > 0)
        mLstBases->setCurrentRow(0);
}

void frmAcceso::DatosBase(const QString& nombreConexion) {
    if (const auto registro = RegistroConexion(gDB(), mRutaBases).Buscar(nombreConexion)) {
        mServidor = registro->servidor;
        mBaseDatos = registro->baseDatos;
    }
}

void frmAcceso::AsignarDatosBase() {
    const QListWidgetItem* elegido = mLstBases->currentItem();
    if (!elegido)
        return;
    DatosBase(elegido->text().trimmed());
    const bool conPuerto = ArchivoBases::SinPuerto(mServidor) != mServidor;
    if (conPuerto) {
        mPuerto = ArchivoBases::PuertoDe(mServidor);
        mServidor = ArchivoBases::SinPuerto(mServidor.trimmed().toUpper());
    }
    mTxtServidor->setText(mServidor);
    mTxtUserId->setText(QString());
    mTxtUserPassword->setText(QString());
    mTxtDbName->setText(mBaseDatos);
    mTxtPuerto->setText(mPuerto);
    mCboPlataformaDB->setCurrentIndex(TextoServidor::Leer(mServidor).indicePlataforma());
    mPuertoElegido = conPuerto ? mPuerto.trimmed() : QString();
}

QString frmAcceso::ServidorConPuerto() const {
    return RegistroConexion::ServidorConPuerto(CajasRegistro());
}

void frmAcceso::bcAceptar_Click() {
    mUsuarioSistema = mTxtUserId->text();
    mClaveSistema = mTxtUserPassword->text();
    mAceptar = true;
    RegistrarBases();
    accept();
}

void frmAcceso::bcCancelar_Click() {
    mAceptar = false;
    reject();
}

void frmAcceso::RegistrarBases() {
    if (!QFileInfo::exists(mRutaBases))
        CmdRegistrar_Click();
}

RegistroConexion::Cajas frmAcceso::CajasRegistro() const {
    return {mTxtDbName->text(),       mTxtServidor->text(),      mTxtUserId->text(),
            mTxtUserPassword->text(), mTxtPuerto->text(),        mPuertoElegido,
            TextoInicial(mTxtDbName), TextoInicial(mTxtServidor)};
}

void frmAcceso::CmdRegistrar_Click() {
    mServidor.clear();
    const RegistroConexion::Resultado r =
        RegistroConexion(gDB(), mRutaBases).Registrar(CajasRegistro());
    if (r.existente) {
        mServidor = r.existente->servidor;
        mBaseDatos = r.existente->baseDatos;
    }
    if (!r.puerto.isEmpty()) {
        mPuerto = r.puerto;
        mTxtServidor->setText(r.cajas.servidor);
        mTxtUserId->setText(r.cajas.usuario);
        mTxtUserPassword->setText(r.cajas.clave);
        mTxtDbName->setText(r.cajas.baseDatos);
    }
    if (!r.detenida)
        llenarlist();
}

QLineEdit* frmAcceso::PrimeraCajaVacia() const {
    for (QLineEdit* caja : {mTxtUserId, mTxtDbName, mTxtServidor}) {
        const QString texto = caja->text();
        if (texto.trimmed().isEmpty() || texto == TextoInicial(caja))
            return caja;
    }
    return nullptr;
}

QString frmAcceso::NombreCaja(const QLineEdit* caja) const {
    if (caja == mTxtUserId)
        return QStringLiteral("Usuario");
    if (caja == mTxtDbName)
        return QStringLiteral("Base de datos");
    return QStringLiteral("Servidor");
}

void frmAcceso::CmdLineaComando_Click() {
    // A launcher made of placeholders or blanks could never connect: the operator is told
    // which box to fill, and the cursor waits there.
    if (QLineEdit* vacia = PrimeraCajaVacia()) {
        operador().mostrarMensaje(QStringLiteral("Complete el campo \"") + NombreCaja(vacia) +
                                      QStringLiteral("\" antes de crear el acceso directo."),
                                  Operador::Exclamacion, kTituloAcceso);
        vacia->setFocus(Qt::OtherFocusReason);
        vacia->selectAll();
        return;
    }
    const QString escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString titulo = TextoAccesoDirecto::Nombre();
    const QString ruta = escritorio + QLatin1Char('/') + titulo + QStringLiteral(".desktop");
    if (QFileInfo::exists(ruta)) {
        operador().mostrarMensaje(QStringLiteral("El acceso directo ya existe."),
                                  kEstiloInformacion, kTituloAcceso);
        return;
    }
    const QStringList argumentos =
        TextoAccesoDirecto::Comando(ServidorConPuerto(), mTxtDbName->text(), mTxtUserId->text());
    try {
        if (!QDir().mkpath(escritorio))
            throw ErrorVerificador(76,
                                   QStringLiteral("No se puede crear la carpeta ") + escritorio);
        AccesoDirecto::Escribir(ruta, titulo, argumentos);
    } catch (const ErrorVerificador& error) {
        // A launcher that was not written is never reported as created.
        operador().mostrarMensaje(QStringLiteral("Se ha producido un error: ") +
                                      error.descripcion(),
                                  kEstiloCritico, QStringLiteral("Error"));
        return;
    }
    operador().mostrarMensaje(
        QStringLiteral("Acceso directo creado correctamente en el escritorio."), kEstiloInformacion,
        kTituloAcceso);
}

void frmAcceso::AbrirSitioWeb() {
    const QUrl sitio = QUrl::fromUserInput(mLblSitioWeb->text());
    if (!mLblSitioWeb->text().isEmpty() && sitio.isValid())
        QDesktopServices::openUrl(sitio);
}

void frmAcceso::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (!enter) {
        QDialog::keyPressEvent(evento);
        return;
    }
    // Enter walks the boxes in order and stops on "Conectar" without pressing it; on a
    // button it presses that button.
    QWidget* foco = focusWidget();
    // Entering a box by Enter selects it as Tab does, so typing replaces a placeholder.
    if (foco == mTxtUserId)
        mTxtUserPassword->setFocus(Qt::TabFocusReason);
    else if (foco == mTxtUserPassword)
        mTxtDbName->setFocus(Qt::TabFocusReason);
    else if (foco == mTxtDbName)
        mTxtServidor->setFocus(Qt::TabFocusReason);
    else if (foco == mTxtServidor)
        mBcAceptar->setFocus(Qt::TabFocusReason);
    else if (auto* boton = qobject_cast<QPushButton*>(foco))
        boton->click();
    evento->accept();
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == mTxtUserId && evento->type() == QEvent::FocusIn) {
        MensajeInicial(mTxtUserId);
    } else if (objeto == mLstBases && evento->type() == QEvent::KeyPress) {
        // The key moves the selection first; then the chosen record is shown.
        static_cast<QObject*>(mLstBases)->event(evento);
        const bool atendida = evento->isAccepted();
        AsignarDatosBase();
        return atendida;
    } else if (objeto == mLblSitioWeb && evento->type() == QEvent::MouseButtonRelease) {
        AbrirSitioWeb();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
