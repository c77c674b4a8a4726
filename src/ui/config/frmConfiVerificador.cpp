#include "ui/config/frmConfiVerificador.h"

#include "core/common/EjecutorPasos.h"
#include "core/common/ErrorVerificador.h"
#include "core/common/Operador.h"
#include "core/db/TratamientoErrores.h"
#include "core/screen/EspecificacionFuente.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/screen/ValoresPantalla.h"
#include "core/settings/ClavesQuiosco.h"
#include "core/settings/Configuracion.h"
#include "ui/config/DescripcionFuente.h"
#include "ui/config/DialogoComun.h"
#include "ui/config/GuardiaConfiguracion.h"
#include "ui/config/ImpresorEtiquetas.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/shopper/PestanaComprador.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");
const QString kTextoNoLeida =
    QStringLiteral("No se pudo leer toda la configuración. «Grabar» queda desactivado para no "
                   "reemplazar los valores que no se leyeron; cierre y vuelva a abrir.");

// The ERP's number of a colour: red in the low byte, then green, then blue.
qint32 ValorRgb(const QColor& color) {
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

template <typename T> T* nombrado(T* control, const char* nombre) {
    control->setObjectName(QLatin1String(nombre));
    return control;
}

QPushButton* botonPuntos(const char* nombre) {
    auto* boton = nombrado(new QPushButton(QStringLiteral("..")), nombre);
    boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return boton;
}

// A field with its ".." button beside it.
QWidget* conBoton(QWidget* campo, QPushButton* boton) {
    auto* fila = new QWidget;
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(campo, 1);
    disposicion->addWidget(boton);
    return fila;
}

// Preview labels take any font without pushing the dialog beyond the screen: they show what
// fits.
QLabel* etiquetaVista(const QString& texto, const char* nombre) {
    auto* etiqueta = nombrado(new QLabel(texto), nombre);
    etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    etiqueta->setAlignment(Qt::AlignCenter);
    return etiqueta;
}

void colorTexto(QWidget* control, const QColor& color) {
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::WindowText, color);
    control->setPalette(paleta);
}

void colorFondo(QWidget* control, const QColor& color) {
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Window, color);
    control->setPalette(paleta);
}

// Opaque labels paint their back colour; transparent ones show what is behind them.
void opaco(QLabel* etiqueta, bool siNo) {
    etiqueta->setAutoFillBackground(siNo);
    etiqueta->update();
}

void encender(QLabel* etiqueta, bool negrita, bool cursiva) {
    QFont fuente = etiqueta->font();
    if (negrita)
        fuente.setBold(true);
    if (cursiva)
        fuente.setItalic(true);
    etiqueta->setFont(fuente);
}

// A stored colour that is not a number leaves the control's colour as it was.
template <typename Aplicar> void siEsColor(const QString& texto, Aplicar aplicar) {
    try {
        aplicar(ValoresPantalla::ColorRgb(ValoresPantalla::EnteroLargo(texto)));
    } catch (const ErrorVerificador&) {
    }
}

} // namespace

frmConfiVerificador::frmConfiVerificador(QWidget* padre, std::function<void()> inicializa)
    : QDialog(padre)
    , mInicializa(std::move(inicializa)) {
    setObjectName(QStringLiteral("frmConfiVerificador"));
    setWindowTitle(QStringLiteral("Configuracion de verificador"));
    const quint64 fallidas = LecturasCfgFallidas();
    construir();
    cargar();
    // A key not read shows as blank on its tab: written back, it would replace the store's
    // value (fonts, texts, the idle mode) with nothing.
    if (LecturasCfgFallidas() != fallidas) {
        CmdGrabar->setEnabled(false);
        lblNoLeida->setText(kTextoNoLeida);
        lblNoLeida->show();
        TratamientoVerificador::Traza(kTextoNoLeida);
    }
}

void frmConfiVerificador::InstalarEn(FrmVerificador& pantalla) {
    pantalla.setDialogoConfiguracion([&pantalla](QWidget* padre) {
        if (!GuardiaConfiguracion::Autorizar(padre)) {
            padre->activateWindow();
            return;
        }
        frmConfiVerificador dialogo(padre, [&pantalla] { pantalla.Inicializa(); });
        dialogo.exec();
        // Keys go back to the kiosk: the scanner types into it, and with no window manager
        // nobody else gives it the keyboard again.
        padre->activateWindow();
    });
}

void frmConfiVerificador::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    centrar();
}

void frmConfiVerificador::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // The layout may settle after the dialog is shown.
    if (isVisible())
        centrar();
}

void frmConfiVerificador::centrar() {
    // Centred over the kiosk screen, whole on its monitor. Qt's own placement guesses at
    // window frames that a kiosk without a window manager does not have.
    QWidget* padre = parentWidget() ? parentWidget()->window() : nullptr;
    if (!padre)
        return;
    QRect marco = frameGeometry();
    marco.moveCenter(padre->frameGeometry().center());
    const QRect monitor = padre->screen()->availableGeometry();
    marco.moveLeft(qMax(monitor.left(), qMin(marco.left(), monitor.right() - marco.width() + 1)));
    marco.moveTop(qMax(monitor.top(), qMin(marco.top(), monitor.bottom() - marco.height() + 1)));
    move(marco.topLeft());
}

void frmConfiVerificador::construir() {
    // Tab "Configuracion".
    auto* configuracion = new QWidget;
    auto* formConfiguracion = new QFormLayout(configuracion);
    txtEspera = nombrado(new QLineEdit, "txtEspera");
    formConfiguracion->addRow(QStringLiteral("Tiempo de espera por imagen. (En seg.)"), txtEspera);
    Frame1 = nombrado(new QGroupBox, "Frame1");
    auto* modos = new QVBoxLayout(Frame1);
    optVerificarOferta =
        nombrado(new QRadioButton(QStringLiteral("Modo Verificar articulos en ofertas")),
                 "optVerificarOferta");
    optPublicidad = nombrado(new QRadioButton(QStringLiteral("Solo publicidad")), "optPublicidad");
    modos->addWidget(optVerificarOferta);
    modos->addWidget(optPublicidad);
    formConfiguracion->addRow(Frame1);
    txtRutaFondo = nombrado(new QLineEdit, "txtRutaFondo");
    cmdRutaFondo = botonPuntos("cmdRutaFondo");
    formConfiguracion->addRow(QStringLiteral("Ruta de imagen para fondo"),
                              conBoton(txtRutaFondo, cmdRutaFondo));
    txtRutaImagenes = nombrado(new QLineEdit, "txtRutaImagenes");
    cmdRutaImagenes = botonPuntos("cmdRutaImagenes");
    formConfiguracion->addRow(QStringLiteral("Ruta para imagenes:"),
                              conBoton(txtRutaImagenes, cmdRutaImagenes));
    txtSimbolo = nombrado(new QLineEdit, "txtSimbolo");
    formConfiguracion->addRow(QStringLiteral("Simbolo de moneda"), txtSimbolo);
    txtTextoVerificador =
        nombrado(new QLineEdit(QStringLiteral("Verificador de Precios - Pase el producto")),
                 "txtTextoVerificador");
    formConfiguracion->addRow(
        QStringLiteral("Mensaje para Verificador de Precios - Pase el producto"),
        txtTextoVerificador);
    txtLista = nombrado(new QLineEdit, "txtLista");
    formConfiguracion->addRow(QStringLiteral("Lista de Precios Default: "), txtLista);
    txtClasPrecio = nombrado(new QLineEdit, "txtClasPrecio");
    formConfiguracion->addRow(QStringLiteral("Clase de Precio por Default: "), txtClasPrecio);
    CmdImprimirTjt =
        nombrado(new QPushButton(QStringLiteral("&Imprimir clave para salir")), "CmdImprimirTjt");
    formConfiguracion->addRow(QString(), CmdImprimirTjt);

    // Tab "Verificador".
    auto* verificador = new QWidget;
    auto* formVerificador = new QFormLayout(verificador);
    txtColorLetra = nombrado(new QLineEdit, "txtColorLetra");
    cmdColorLetra = botonPuntos("cmdColorLetra");
    formVerificador->addRow(QStringLiteral("Color Letras"), conBoton(txtColorLetra, cmdColorLetra));
    txtColorFondo = nombrado(new QLineEdit, "txtColorFondo");
    cmdColorFondo = botonPuntos("cmdColorFondo");
    formVerificador->addRow(QStringLiteral("Color Fondo"), conBoton(txtColorFondo, cmdColorFondo));
    auto* fuentes = new QGroupBox(QStringLiteral("Editar tamaño de letra y fuente:"));
    auto* formFuentes = new QFormLayout(fuentes);
    lblDes = nombrado(new QLabel(QStringLiteral("Descripcion: ")), "lblDes");
    lblPre = nombrado(new QLabel(QStringLiteral("Precio:")), "lblPre");
    lblCodigo = nombrado(new QLabel(QStringLiteral("Codigo: ")), "lblCodigo");
    cmdDescripcion = botonPuntos("cmdDescripcion");
    cmdPrecio = botonPuntos("cmdPrecio");
    cmdCodigo = botonPuntos("cmdCodigo");
    for (auto [etiqueta, boton] : {std::pair{lblDes, cmdDescripcion}, std::pair{lblPre, cmdPrecio},
                                   std::pair{lblCodigo, cmdCodigo}})
        formFuentes->addRow(conBoton(etiqueta, boton));
    mCampos = {{lblDes, QStringLiteral("Descripcion")},
               {lblPre, QStringLiteral("Precio")},
               {lblCodigo, QStringLiteral("Codigo")}};
    formVerificador->addRow(fuentes);
    CmdRecomendada =
        nombrado(new QPushButton(QStringLiteral("Configuracion Recomendada")), "CmdRecomendada");
    formVerificador->addRow(QString(), CmdRecomendada);

    // Tab "Solo Publicidad".
    auto* publicidad = new QWidget;
    auto* gridPublicidad = new QGridLayout(publicidad);
    QFont arial(QStringLiteral("Arial"));
    lblDescArticulo = etiquetaVista(QStringLiteral("Descripcion"), "lblDescArticulo");
    lblPrecioArticulo = etiquetaVista(QStringLiteral("Precio"), "lblPrecioArticulo");
    for (QLabel* etiqueta : {lblDescArticulo, lblPrecioArticulo}) {
        etiqueta->setFont(arial);
        etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        etiqueta->setFixedHeight(96);
    }
    cmdDescPublicidad = botonPuntos("cmdDescPublicidad");
    cmdPrecioPublicidad = botonPuntos("cmdPrecioPublicidad");
    gridPublicidad->addWidget(lblDescArticulo, 0, 0, 1, 2);
    gridPublicidad->addWidget(cmdDescPublicidad, 0, 2);
    gridPublicidad->addWidget(lblPrecioArticulo, 1, 0, 1, 2);
    gridPublicidad->addWidget(cmdPrecioPublicidad, 1, 2);
    Command1 = botonPuntos("Command1");
    gridPublicidad->addWidget(new QLabel(QStringLiteral("Color Letras")), 2, 0);
    gridPublicidad->addWidget(Command1, 2, 2);
    optSinFondo = nombrado(new QCheckBox(QStringLiteral("Sin Fondo texto")), "optSinFondo");
    gridPublicidad->addWidget(optSinFondo, 3, 0);
    cmdColorPublicidad =
        nombrado(new QPushButton(QStringLiteral("Color fondo texto")), "cmdColorPublicidad");
    gridPublicidad->addWidget(cmdColorPublicidad, 3, 1, 1, 2);
    gridPublicidad->setColumnStretch(1, 1);
    gridPublicidad->setRowStretch(4, 1);

    SSTab1 = nombrado(new QTabWidget, "SSTab1");
    SSTab1->addTab(configuracion, QStringLiteral("Configuracion"));
    SSTab1->addTab(verificador, QStringLiteral("Verificador"));
    SSTab1->addTab(publicidad, QStringLiteral("Solo Publicidad"));
    mComprador = new PestanaComprador;
    SSTab1->addTab(mComprador, PestanaComprador::titulo());

    // Outside the tabs: layout size, notes, preview, buttons.
    Frame2 = nombrado(new QGroupBox(QStringLiteral("Medidas")), "Frame2");
    auto* medidas = new QHBoxLayout(Frame2);
    OptMedidas[0] = nombrado(new QRadioButton(QStringLiteral("1280 x 1024 px")), "OptMedidas_0");
    OptMedidas[1] = nombrado(new QRadioButton(QStringLiteral("1920 x 1080 px")), "OptMedidas_1");
    medidas->addWidget(OptMedidas[0]);
    medidas->addWidget(OptMedidas[1]);
    medidas->addStretch();
    auto* nota1920 = new QLabel(QStringLiteral("Medidas recomendadas:    Imagen de fondo 1920 x "
                                               "1080 px  - Imagen Publicidad 800 x  600"));
    auto* nota1280 = new QLabel(QStringLiteral("Medidas recomendadas:    Imagen de fondo 1280 x "
                                               "1024 px  - Imagen Publicidad 800 x  600"));

    frmVistaPrevia =
        nombrado(new QGroupBox(QStringLiteral("Vista previa Verificador")), "frmVistaPrevia");
    frmVistaPrevia->setAutoFillBackground(true);
    frmVistaPrevia->setFixedSize(460, 300);
    auto* vista = new QVBoxLayout(frmVistaPrevia);
    Picture1 = etiquetaVista(QStringLiteral("IMAGEN"), "Picture1");
    Picture1->setFrameShape(QFrame::Box);
    lblDescripcion = etiquetaVista(QStringLiteral("Descripcion"), "lblDescripcion");
    lblPrecio = etiquetaVista(QStringLiteral("Precio"), "lblPrecio");
    lblcodigoBarra = etiquetaVista(QStringLiteral("Codigo"), "lblcodigoBarra");
    vista->addWidget(Picture1, 3);
    vista->addWidget(lblDescripcion, 2);
    vista->addWidget(lblPrecio, 2);
    vista->addWidget(lblcodigoBarra, 1);

    CmdGrabar = nombrado(new QPushButton(QStringLiteral("Grabar")), "CmdGrabar");
    cmdsalir = nombrado(new QPushButton(QStringLiteral("Salir")), "cmdsalir");

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(frmVistaPrevia);
    derecha->addStretch();
    lblNoLeida = nombrado(new QLabel, "lblNoLeida");
    lblNoLeida->setWordWrap(true);
    lblNoLeida->hide();
    derecha->addWidget(lblNoLeida);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdGrabar);
    botones->addWidget(cmdsalir);
    derecha->addLayout(botones);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(SSTab1, 1);
    izquierda->addWidget(Frame2);
    izquierda->addWidget(nota1920);
    izquierda->addWidget(nota1280);

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addLayout(derecha);

    // Room for a whole path or welcome text at a glance.
    for (QLineEdit* caja : findChildren<QLineEdit*>())
        caja->setMinimumWidth(260);
    // The scanner types like a keyboard: its Enter must not press whatever button is nearest.
    for (QPushButton* boton : findChildren<QPushButton*>())
        boton->setAutoDefault(false);

    connect(CmdGrabar, &QPushButton::clicked, this, &frmConfiVerificador::grabar);
    connect(cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdRecomendada, &QPushButton::clicked, this, &frmConfiVerificador::recomendada);
    connect(CmdImprimirTjt, &QPushButton::clicked, this, &frmConfiVerificador::imprimirClave);
    connect(cmdRutaFondo, &QPushButton::clicked, this, &frmConfiVerificador::buscarFondo);
    // The picture-folder setting is shown only; its button does nothing.
    connect(optSinFondo, &QCheckBox::toggled, this, &frmConfiVerificador::sinFondo);
    for (QPushButton* boton : {cmdColorLetra, cmdColorFondo, Command1, cmdColorPublicidad})
        connect(boton, &QPushButton::clicked, this, [this, boton] { elegirColor(boton); });
    connect(cmdDescripcion, &QPushButton::clicked, this,
            [this] { lblInfoFuente(lblDes, lblDescripcion, false); });
    connect(cmdPrecio, &QPushButton::clicked, this,
            [this] { lblInfoFuente(lblPre, lblPrecio, false); });
    connect(cmdCodigo, &QPushButton::clicked, this,
            [this] { lblInfoFuente(lblCodigo, lblcodigoBarra, false); });
    connect(cmdDescPublicidad, &QPushButton::clicked, this,
            [this] { fuentePublicidad(lblDescArticulo, QStringLiteral("Descripcion")); });
    connect(cmdPrecioPublicidad, &QPushButton::clicked, this,
            [this] { fuentePublicidad(lblPrecioArticulo, QStringLiteral("Precio")); });
}

void frmConfiVerificador::cargar() {
    using C = ClavesQuiosco;
    txtClasPrecio->setText(C::ClasePrecio.leer().trimmed());
    txtLista->setText(C::ListaPrecios.leer().trimmed());
    txtSimbolo->setText(C::Simbolo.leer().trimmed());
    OptMedidas[C::Medidas.leer() == C::kMedidasGrande ? 1 : 0]->setChecked(true);
    txtTextoVerificador->setText(C::TextoBienvenida.leer().trimmed());
    optPublicidad->setChecked(C::SoloPublicidad.esSi());
    // One group: switching the offer mode on switches advertising-only off.
    if (C::VerificaOferta.esSi())
        optVerificarOferta->setChecked(true);
    txtEspera->setText(C::Espera.leerOPorDefecto());
    txtRutaImagenes->setText(C::RutaImagenes.leer().trimmed());
    txtColorLetra->setText(C::ColorLetra.leerOPorDefecto());
    txtColorFondo->setText(C::ColorFondo.leerOPorDefecto());
    siEsColor(txtColorFondo->text(), [this](const QColor& c) { colorFondo(frmVistaPrevia, c); });
    CargarInfoFunte(lblDes, QStringLiteral("Descripcion"), false);
    CargarInfoFunte(lblPre, QStringLiteral("Precio"), false);
    CargarInfoFunte(lblCodigo, QStringLiteral("Codigo"), false);
    try {
        ColorLetra();
    } catch (const ErrorVerificador&) {
    }
    const QString sinFondoGuardado = C::PublicidadSinFondo.leer();
    optSinFondo->setChecked(sinFondoGuardado.trimmed() == kSi);

    siEsColor(C::ColorLetraPublicidad.leerOPorDefecto(), [this](const QColor& c) {
        colorTexto(lblDescArticulo, c);
        colorTexto(lblPrecioArticulo, c);
    });
    // Only an explicit "NO" gives the advertising texts a background.
    if (sinFondoGuardado != kNo) {
        opaco(lblDescArticulo, false);
        opaco(lblPrecioArticulo, false);
    } else {
        opaco(lblDescArticulo, true);
        opaco(lblPrecioArticulo, true);
        const QString fondoPublicidad = C::ColorFondoPublicidad.leer().trimmed();
        if (!fondoPublicidad.isEmpty())
            siEsColor(fondoPublicidad, [this](const QColor& c) {
                colorFondo(lblPrecioArticulo, c);
                colorFondo(lblDescArticulo, c);
            });
    }
    txtRutaFondo->setText(C::RutaFondo.leer().trimmed());
    CargarInfoFunte(lblDescArticulo, QStringLiteral("Descripcion"), true);
    CargarInfoFunte(lblPrecioArticulo, QStringLiteral("Precio"), true);
}

bool frmConfiVerificador::valoresValidos() {
    // Every number the kiosk lives by stays in a range it can live with: a wait of 1e9 seconds
    // would show one article for thirty years.
    const struct {
        QLineEdit* campo;
        const ClavesQuiosco::Clave& clave;
        bool vacioPermitido;
        const char* mensaje;
    } campos[] = {
        {txtEspera, ClavesQuiosco::Espera, false,
         "El tiempo de espera debe ser un número entero de segundos, de 1 a 600."},
        {txtColorLetra, ClavesQuiosco::ColorLetra, true,
         "El color de letras debe ser un número entero de 0 a 16777215."},
        {txtColorFondo, ClavesQuiosco::ColorFondo, true,
         "El color de fondo debe ser un número entero de 0 a 16777215."},
    };
    for (const auto& c : campos) {
        const QString texto = c.campo->text().trimmed();
        if (texto.isEmpty() && c.vacioPermitido)
            continue;
        if (c.clave.admite(texto))
            continue;
        operador().mostrarMensaje(QString::fromUtf8(c.mensaje),
                                  int(Operador::SoloAceptar) | Operador::Exclamacion,
                                  windowTitle());
        c.campo->setFocus(Qt::OtherFocusReason);
        c.campo->selectAll();
        return false;
    }
    return true;
}

void frmConfiVerificador::grabar() {
    if (!valoresValidos())
        return;
    using C = ClavesQuiosco;
    C::Simbolo.grabar(txtSimbolo->text().trimmed());
    C::VerificaOferta.grabar(optVerificarOferta->isChecked() ? kSi : kNo);
    C::SoloPublicidad.grabar(optPublicidad->isChecked() ? kSi : kNo);
    C::Espera.grabar(txtEspera->text().trimmed());
    if (OptMedidas[0]->isChecked())
        C::Medidas.grabar(C::kMedidasChica);
    if (OptMedidas[1]->isChecked())
        C::Medidas.grabar(C::kMedidasGrande);
    C::TextoBienvenida.grabar(txtTextoVerificador->text());
    C::ColorLetra.grabar(txtColorLetra->text().trimmed());
    C::ColorFondo.grabar(txtColorFondo->text().trimmed());
    if (txtColorLetra->text().isEmpty())
        txtColorLetra->setText(C::ColorLetra.porDefecto);
    if (txtColorFondo->text().isEmpty())
        txtColorFondo->setText(C::ColorFondo.porDefecto);
    GrabarInfoFunte(lblDes);
    GrabarInfoFunte(lblPre);
    GrabarInfoFunte(lblCodigo);
    C::PublicidadSinFondo.grabar(optSinFondo->isChecked() ? kSi : kNo);
    C::ColorLetraPublicidad.grabar(
        ValorRgb(lblDescArticulo->palette().color(QPalette::WindowText)));
    C::RutaFondo.grabar(txtRutaFondo->text());
    mComprador->Grabar();
    accept();
    if (mInicializa)
        mInicializa();
}

void frmConfiVerificador::recomendada() {
    optPublicidad->setChecked(false);
    optVerificarOferta->setChecked(true);
    txtEspera->setText(QStringLiteral("5"));
    const QString cara = QStringLiteral("Arial Rounded MT Bold");
    lblDes->setText(DescripcionFuente::Texto(mCampos.value(lblDes), cara, QStringLiteral("72")));
    lblPre->setText(DescripcionFuente::Texto(mCampos.value(lblPre), cara, QStringLiteral("120")));
    lblCodigo->setText(
        DescripcionFuente::Texto(mCampos.value(lblCodigo), cara, QStringLiteral("36")));
}

void frmConfiVerificador::imprimirClave() {
    // A failure is shown through the error treatment: Retry prints again (the operator may
    // have switched the printer on), any other answer gives up.
    EjecutorPasos::ejecutar(
        {[this] {
            const ImpresorEtiquetas::Destino destino = ImpresorEtiquetas::imprimirClaveSalida();
            if (destino.esPdf)
                operador().mostrarMensaje(
                    QStringLiteral("No hay ninguna impresora instalada. La etiqueta se guardó "
                                   "en el archivo %1")
                        .arg(destino.nombre),
                    int(Operador::SoloAceptar) + int(Operador::Informacion), windowTitle());
        }},
        EjecutorPasos::segunRespuesta([](const ErrorVerificador& error) {
            return TratamientoErroresGlobal(error, -1, QStringLiteral("CmdImprimirTjt"));
        }));
}

void frmConfiVerificador::buscarFondo() {
    try {
        const auto archivo = dialogoComun().elegirArchivo(
            this, QStringLiteral("Buscar Archivos"),
            QStringLiteral("Archivos de Imagenes|*.Jpeg;*.Jpg;*.Gif;*.png"));
        if (archivo)
            txtRutaFondo->setText(*archivo);
    } catch (const ErrorVerificador&) {
    }
}

void frmConfiVerificador::sinFondo(bool marcado) {
    opaco(lblDescArticulo, !marcado);
    opaco(lblPrecioArticulo, !marcado);
    cmdColorPublicidad->setEnabled(!marcado);
}

void frmConfiVerificador::elegirColor(QPushButton* boton) {
    QColor inicial = frmVistaPrevia->palette().color(QPalette::WindowText);
    if (boton == cmdColorFondo)
        inicial = frmVistaPrevia->palette().color(QPalette::Window);
    else if (boton == Command1)
        inicial = lblDescArticulo->palette().color(QPalette::WindowText);
    else if (boton == cmdColorPublicidad)
        inicial = lblDescArticulo->palette().color(QPalette::Window);
    std::optional<QColor> elegido;
    try {
        elegido = dialogoComun().elegirColor(this, inicial);
    } catch (const ErrorVerificador&) {
        return;
    }
    if (!elegido || !elegido->isValid())
        return;
    const QColor color = *elegido;
    const QString numero = QString::number(ValorRgb(color));
    if (boton == cmdColorLetra) {
        txtColorLetra->setText(numero);
        ColorLetra();
    } else if (boton == cmdColorFondo) {
        txtColorFondo->setText(numero);
        colorFondo(frmVistaPrevia, color);
    } else if (boton == Command1) {
        colorTexto(lblPrecioArticulo, color);
        colorTexto(lblDescArticulo, color);
    } else if (boton == cmdColorPublicidad) {
        colorFondo(lblDescArticulo, color);
        colorFondo(lblPrecioArticulo, color);
        ClavesQuiosco::ColorFondoPublicidad.grabar(ValorRgb(color));
    }
}

void frmConfiVerificador::fuentePublicidad(QLabel* etiqueta, const QString& campo) {
    etiqueta->setText(campo);
    lblInfoFuente(etiqueta, etiqueta, true);
}

void frmConfiVerificador::lblInfoFuente(QLabel* etiqueta, QLabel* vista, bool grabarYa) {
    std::optional<DialogoComun::Fuente> elegida;
    try {
        elegida = dialogoComun().elegirFuente(this, vista->font());
    } catch (const ErrorVerificador&) {
        return;
    }
    if (!elegida || elegida->cara.trimmed().isEmpty())
        return;

    QFont fuente = vista->font();
    fuente.setFamily(elegida->cara);
    if (elegida->tamano > 0)
        fuente.setPointSizeF(elegida->tamano);
    vista->setFont(fuente);
    // Bold and italic are only ever switched on: a label keeps what an earlier choice gave it.
    const QString estilo = EspecificacionFuente::EstiloDe(elegida->negrita, elegida->cursiva);
    const bool negrita = elegida->negrita;
    const bool cursiva = !negrita && elegida->cursiva;
    encender(vista, negrita, cursiva);
    encender(etiqueta, negrita, cursiva);

    const QString tamano = DescripcionFuente::TextoTamano(elegida->tamano);
    if (grabarYa)
        GrabaCfg(EspecificacionFuente::Clave(etiqueta->text(), true),
                 EspecificacionFuente::Escribir(elegida->cara, tamano, estilo));
    else
        etiqueta->setText(DescripcionFuente::Texto(mCampos.value(etiqueta), elegida->cara, tamano));
}

void frmConfiVerificador::CargarInfoFunte(QLabel* etiqueta, const QString& campo, bool publicidad) {
    const QString valor = Cfg(EspecificacionFuente::Clave(campo, publicidad));
    if (valor.trimmed().isEmpty())
        return;
    // A stored font whose size cannot be read is left out.
    bool ilegible = false;
    const EspecificacionFuente leida =
        EspecificacionFuente::Leer(valor, [&ilegible](const ErrorVerificador&) {
            ilegible = true;
            return EjecutorPasos::Accion::Terminar;
        });
    if (ilegible)
        return;
    etiqueta->setText(DescripcionFuente::Texto(campo, leida.cara, QString::number(leida.tamano)));
    encender(etiqueta, leida.estilo == QLatin1String("Bold"),
             leida.estilo == QLatin1String("Italic"));
}

void frmConfiVerificador::GrabarInfoFunte(QLabel* etiqueta) {
    const QString descripcion = etiqueta->text().trimmed();
    const QFont fuente = etiqueta->font();
    GrabaCfg(EspecificacionFuente::Clave(mCampos.value(etiqueta), false),
             EspecificacionFuente::Escribir(
                 DescripcionFuente::Cara(descripcion),
                 QString::number(DescripcionFuente::Tamano(descripcion)),
                 EspecificacionFuente::EstiloDe(fuente.bold(), fuente.italic())));
}

void frmConfiVerificador::ColorLetra() {
    const QColor color =
        ValoresPantalla::ColorRgb(ValoresPantalla::EnteroLargo(txtColorLetra->text()));
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblDescripcion, lblPrecio, lblcodigoBarra, frmVistaPrevia})
        colorTexto(control, color);
}
