#include "ui/kiosk/FrmVerificador.h"

#include "core/common/CartelProgreso.h"
#include "core/common/Comun.h"
#include "core/common/Rutas.h"
#include "core/common/SalidaPrograma.h"
#include "core/db/DB_Dll.h"
#include "core/db/Reconexion.h"
#include "core/db/Recordset.h"
#include "core/gs1/LectorGs1.h"
#include "core/screen/AjusteTexto.h"
#include "core/screen/DetallesPantalla.h"
#include "core/screen/EscalaImagen.h"
#include "core/screen/EspecificacionFuente.h"
#include "core/screen/Espera.h"
#include "core/screen/RecursosPantalla.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/screen/ValoresPantalla.h"
#include "core/settings/ClavesQuiosco.h"
#include "core/settings/Configuracion.h"
#include "core/startup/InicioSistema.h"
#include "ui/common/GuardiaTeclas.h"
#include "ui/kiosk/AspectoKiosco.h"
#include "ui/kiosk/CajaImagen.h"
#include "ui/kiosk/PublicidadPantalla.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QString kTitulo = QStringLiteral("Verificador Precios Brio Gestion");

QLabel* CrearEtiqueta(QWidget* padre, const QString& nombre, bool negrita) {
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    etiqueta->setWordWrap(true);
    // Clicks on a label are clicks on the screen: a shopper may touch anywhere to go back.
    etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setBold(negrita);
    etiqueta->setFont(fuente);
    return etiqueta;
}

void FijarColorTexto(QWidget* elemento, const QColor& color) {
    QPalette paleta = elemento->palette();
    paleta.setColor(QPalette::WindowText, color);
    elemento->setPalette(paleta);
}

// The out-of-service screen: light text on a dark ground, legible from across the aisle.
const QColor kFondoFueraDeServicio(0x1B, 0x26, 0x3B);

// Where a label draws its text.
QRect LugarTexto(const QLabel* etiqueta) {
    return AjusteTexto::Lugar(etiqueta->font(), etiqueta->text(), etiqueta->geometry(),
                              etiqueta->alignment(), etiqueta->wordWrap());
}

// The first key past a code's length limit is traced; the rest of its burst goes unsaid.
void TrazarDescarte(BufferTeclado::Resultado resultado) {
    if (resultado == BufferTeclado::Resultado::Descartada)
        TratamientoVerificador::Traza(
            QStringLiteral("Codigo demasiado largo: se descartan las teclas que siguen al "
                           "caracter %1 hasta el proximo Enter. ")
                .arg(BufferTeclado::kLargoMaximo));
}

} // namespace

FrmVerificador::FrmVerificador(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , mElementos(DisposicionPantalla::Diseno()) {
    mCodigoSalida = AjusteEquipo(QStringLiteral("CodigoSalida"));
    TratamientoVerificador::OcultarEnBitacora(mCodigoSalida);
    // A picture that cannot be shown is left out and said in the log; nobody is asked.
    mImagenes.setAviso([](const ErrorVerificador& error) {
        TratamientoVerificador::Traza(QStringLiteral("Imagen omitida. ") + error.descripcion());
    });
    mAtencion.setImagenUtilizable(
        [this](const QString& ruta) { return mImagenes.Utilizable(ruta); });
    setObjectName(QStringLiteral("FrmVerificador"));
    setWindowTitle(kTitulo);
    // paintEvent covers the whole screen: Qt need not fill it with the palette first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CrearElementos();
    AplicarDisposicion();
    Reconexion::setPantalla(this, [this](bool fuera) { FueraDeServicio(fuera); });
}

FrmVerificador::~FrmVerificador() {
    Reconexion::quitarPantalla(this);
}

void FrmVerificador::FueraDeServicio(bool fuera) {
    if (fuera == mFueraDeServicio)
        return;
    mFueraDeServicio = fuera;
    emit servicioCambiado(fuera);
    if (!fuera) {
        // The interrupted activity goes on and paints what comes next.
        Mostrar(VistaPantalla::Vacia(), Informar(QStringLiteral("FueraDeServicio. ")));
        if (std::exchange(mRedimensionPendiente, false))
            Redimensionar();
        return;
    }
    // The code in hand is not shown again, so it leaves the box with the screen it belonged to.
    VaciarCodigo();
    // Codes waiting behind the one in hand are stale by the time the kiosk is back.
    while (mTeclado.HayCodigo())
        TratamientoVerificador::Traza(QStringLiteral("Codigo descartado fuera de servicio: ") +
                                      mTeclado.TomarCodigo());
    // Nothing is asked while the database is gone: a failing step is skipped.
    const auto seguir = [](const ErrorVerificador&) { return EjecutorPasos::Accion::Seguir; };
    EjecutorPasos::ejecutar({[&] {
                                // Before the first connection the screen is not up yet.
                                if (isVisible())
                                    return;
                                if (QScreen* pantalla = screen())
                                    setGeometry(pantalla->geometry());
                                showFullScreen();
                                // The keys typed from now on are the screen's: it takes the
                                // focus before them, and a box shown over it gives it back.
                                activateWindow();
                                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                            }},
                            seguir);
    Mostrar(VistaPantalla::FueraDeServicio(), seguir);
}

void FrmVerificador::CrearElementos() {
    Picture1 = new CajaImagen(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Image1 = new CajaImagen(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setOpaca(false);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->hide();
    frmNombre = new QFrame(Picture1);
    frmNombre->setObjectName(QStringLiteral("frmNombre"));
    frmNombre->setAttribute(Qt::WA_TransparentForMouseEvents);
    frmNombre->hide();
    lblNombre = CrearEtiqueta(frmNombre, QStringLiteral("lblNombre"), true);
    lblNombre->setAlignment(Qt::AlignCenter);
    Picture1->hide();
    connect(Picture1, &CajaImagen::presionada, this, &FrmVerificador::PictureMouseDown);

    lblDescArticulo = CrearEtiqueta(this, QStringLiteral("lblDescArticulo"), false);
    // A short description sits in the middle of its tall box rather than at its top.
    lblDescArticulo->setAlignment(Qt::AlignCenter);
    lblPrecioArticulo = CrearEtiqueta(this, QStringLiteral("lblPrecioArticulo"), true);
    lblCodigo = CrearEtiqueta(this, QStringLiteral("lblCodigo"), false);

    frmTexto = new QFrame(this);
    frmTexto->setObjectName(QStringLiteral("frmTexto"));
    frmTexto->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTexto = CrearEtiqueta(frmTexto, QStringLiteral("lblTexto"), true);
    lblTexto->setAlignment(Qt::AlignCenter);
    lblTexto->setText(QStringLiteral("Bienvenidos Pase el producto"));

    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setMaxLength(std::numeric_limits<int>::max());
    txtCodigo->installEventFilter(this);
    setFocusProxy(txtCodigo);
    AspectoKiosco::Decorar(this);
    // The fonts as designed: each display fits its texts starting from them.
    for (QLabel* etiqueta : {lblDescArticulo, lblPrecioArticulo, lblCodigo, lblTexto})
        mFuentesBase.insert(etiqueta, etiqueta->font());
}

QSizeF FrmVerificador::TamanoEnTwips() const {
    return QSizeF(DisposicionPantalla::aTwips(width(), logicalDpiX()),
                  DisposicionPantalla::aTwips(height(), logicalDpiY()));
}

QRect FrmVerificador::aPixeles(const QRectF& twips) const {
    return DisposicionPantalla::aPixeles(twips, logicalDpiX(), logicalDpiY());
}

void FrmVerificador::AplicarDisposicion() {
    const auto& e = mElementos;
    frmTexto->setGeometry(aPixeles(e.frmTexto));
    lblTexto->setGeometry(aPixeles(e.lblTexto));
    Picture1->setGeometry(aPixeles(e.Picture1));
    Image1->setGeometry(aPixeles(e.Image1));
    frmNombre->setGeometry(aPixeles(e.frmNombre));
    lblNombre->setGeometry(aPixeles(e.lblNombre));
    lblDescArticulo->setGeometry(aPixeles(e.lblDescArticulo));
    lblPrecioArticulo->setGeometry(aPixeles(e.lblPrecioArticulo));
    lblCodigo->setGeometry(aPixeles(e.lblCodigo));
    txtCodigo->setGeometry(aPixeles(e.txtCodigo));
}

EjecutorPasos::AlFallar FrmVerificador::Informar(const QString& rutina) {
    return TratamientoVerificador::SiempreSeguir(rutina);
}

bool FrmVerificador::RotacionOfertas() const {
    return ClavesQuiosco::VerificaOferta.esSi();
}

void FrmVerificador::Cargar() {
    QString textoConexion;
    IniciarSistema(textoConexion, 3);
    CargarPantalla();
}

void FrmVerificador::CargarPantalla() {
    EjecutorPasos::ejecutar(
        {
            [] {
                CartelProgreso& cartel = cartelProgreso();
                cartel.CartelInicio(QStringLiteral("Cargando"), false);
                cartel.CartelMostrar(QStringLiteral("Cargando"),
                                     QStringLiteral("Descargando Publicidades"),
                                     QStringLiteral("Espere por favor..."));
                cartel.CartelCerrar();
            },
            [this] { CargarSkin(this); },
            [this] {
                if (mPublicidad &&
                    ClavesQuiosco::VerificaOferta.leer().trimmed() == QLatin1String("NO"))
                    mPublicidad->AlCargar();
            },
            [this] { mAjustes.mSimbolo = AjustesPrecio::Simbolo(ClavesQuiosco::Simbolo.leer()); },
            [this] {
                // Without a window manager a full-screen request keeps the old size: take the
                // screen's first.
                if (QScreen* pantalla = screen())
                    setGeometry(pantalla->geometry());
                showFullScreen();
                Inicializa();
            },
        },
        Informar(QStringLiteral("Form_Load. ")));
}

void FrmVerificador::Inicializa() {
    using C = ClavesQuiosco;
    EjecutorPasos::ejecutar(
        {
            [&] {
                const bool exacta = DisposicionPantalla::Exacta(mMedidas, size());
                mMedidas = C::Medidas.leerOPorDefecto();
                // A screen the setting was not drawn for is laid out anew from its design.
                const bool ahora = DisposicionPantalla::Exacta(mMedidas, size());
                if ((exacta != ahora || !ahora) && isVisible())
                    Redimensionar();
            },
            [&] { mFondoActual.clear(); },
            [&] { mFuentes.Vaciar(); },
            [&] {
                for (QLabel* etiqueta : {lblDescArticulo, lblPrecioArticulo, lblCodigo}) {
                    etiqueta->clear();
                    etiqueta->setAutoFillBackground(false);
                }
                mVista = VistaPantalla::Vacia();
                emit detallesPorUbicar(DetallesPantalla());
                VaciarCodigo();
                mBarraVisible = true;
                frmTexto->show();
            },
            [&] {
                mTextoBienvenida = C::TextoBienvenida.leer().trimmed();
                if (mTextoBienvenida.isEmpty()) {
                    mBarraVisible = mTextoBarraVisible = false;
                    lblTexto->hide();
                    frmTexto->hide();
                }
                lblTexto->setText(mTextoBienvenida);
            },
            [&] {
                mAjustes.mListaPrecios = C::ListaPrecios.leer().trimmed();
                mAjustes.mClasePrecio = C::ClasePrecio.leer().trimmed();
            },
            [&] { VistaVerificador(); },
            [&] {
                CargarInfoFuente(lblDescArticulo, QStringLiteral("Descripcion"), true);
                CargarInfoFuente(lblPrecioArticulo, QStringLiteral("Precio"), true);
            },
            [&] {
                mColorTexto = ValoresPantalla::Color(C::ColorLetraPublicidad.leer(),
                                                     C::ColorLetraPublicidad.porDefecto.toInt());
                FijarColorTexto(lblDescArticulo, mColorTexto);
                FijarColorTexto(lblPrecioArticulo, mColorTexto);
            },
            [&] {
                if (C::SoloPublicidad.leer() == QLatin1String("SI")) {
                    mBarraVisible = mTextoBarraVisible = false;
                    frmTexto->hide();
                    lblTexto->hide();
                }
            },
            [&] {
                mAjustes.mColumnaOferta = AjustesPrecio::ColumnaOferta(C::ClasePrecioOferta.leer());
            },
            [&] {
                mRutaBase = C::RutaBase.leer().trimmed();
                if (mRutaBase.isEmpty())
                    mRutaBase = NormalizarRuta(CarpetaPrograma());
            },
            [&] {
                const std::optional<QString> leida = LeerCfg(C::RutaImagenes.nombre);
                mAjustes.mRutaImagenes = leida ? leida->trimmed() : C::RutaImagenes.porDefecto;
                // Only a key read blank is filled in: a value not read is never written over.
                if (leida && mAjustes.mRutaImagenes.isEmpty()) {
                    C::RutaImagenes.grabar(C::RutaImagenes.porDefecto);
                    mAjustes.mRutaImagenes = C::RutaImagenes.leer().trimmed();
                }
            },
            [&] { Mostrar_Fondos(QStringLiteral("Logo")); },
            [&] { PrepararFondos(); },
            [&] { mEspera = ValoresPantalla::Espera(C::Espera.leer()); },
            [&] { mAtencion.LeerAjustes([](const QString& clave) { return Cfg(clave); }); },
            [&] { emit inicializada(); },
            [&] {
                if (!mPublicidad)
                    return;
                if (C::VerificaOferta.esSi())
                    PublicidadArticulo();
                else
                    mPublicidad->Publicidad();
            },
        },
        Informar(QStringLiteral("Inicializa. ")));
}

void FrmVerificador::VaciarCodigo() {
    // Not clear(): that is an edit the box can undo, and its undo history would keep every code
    // typed for as long as the kiosk runs. A new text starts a new history.
    txtCodigo->setText(QString());
}

void FrmVerificador::EnfocarCodigo() {
    if (txtCodigo->isEnabled())
        txtCodigo->setFocus(Qt::OtherFocusReason);
}

void FrmVerificador::FormKeyPress(int tecla, bool procesarEventos) {
    EjecutorPasos::ejecutar(
        {
            // Painting and the like, but not the next keys: handling a key typed after this
            // one first would put a scanned code's characters out of order. Not for the key
            // that ends a code: the answer is painted next, and painting the box first only
            // keeps the shopper waiting for it.
            [&] {
                if (procesarEventos)
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [&] {
                if (tecla == Qt::Key_Escape)
                    TerminarPrograma(0);
                EnfocarCodigo();
            },
        },
        Informar(QStringLiteral("Form_KeyPress. ")));
}

void FrmVerificador::CodigoKeyPress(const QString& codigo) {
    if (codigo.isEmpty())
        return;
    emit codigoRecibido(codigo);
    // Failing steps are skipped; one still pending when a trace line is written is shown by it.
    std::optional<ErrorVerificador> pendiente;
    const auto traza = [&](const QString& rutina) {
        TratamientoVerificador::TratamientoErroresVerificador(
            pendiente.value_or(ErrorVerificador(0, QString())), std::nullopt, rutina);
        pendiente.reset();
    };
    EjecutorPasos::ejecutar({
                                [&] { txtCodigo->setEnabled(false); },
                                [&] { traza(codigo + QStringLiteral(" KEY PRESS CODIGO ")); },
                                [&] { ObtenerPrecios(codigo); },
                                [&] {
                                    VaciarCodigo();
                                    EnfocarCodigo();
                                },
                                [&] { mReanudarDesde = mUltimoPublicitado; },
                                [&] {
                                    txtCodigo->setFocus(Qt::OtherFocusReason);
                                    traza(txtCodigo->text() +
                                          QStringLiteral(" KEY PRESS CODIGO FUERA "));
                                },
                                [&] {
                                    txtCodigo->setEnabled(true);
                                    txtCodigo->setFocus(Qt::OtherFocusReason);
                                },
                            },
                            [&](const ErrorVerificador& error) {
                                pendiente = error;
                                return EjecutorPasos::Accion::Seguir;
                            });
    emit escaneoAtendido();
}

void FrmVerificador::ObtenerPrecios(const QString& codigo) {
    if (codigo.isEmpty())
        return;
    if (EsCodigoSalida(codigo)) {
        emit codigoSalida();
        TerminarPrograma(0);
    }
    const ResultadoEscaneo resultado = mAtencion.Atender(gDB(), mAjustes, codigo, mEspera);
    resultado.notas.Anotar();
    emit escaneoResuelto(resultado);
    for (const PantallaEscaneo& pantalla : resultado.pantallas) {
        // A scan's article goes on the rotation from its start.
        if (pantalla.fila)
            mReanudarDesde.clear();
        MostrarPantalla(pantalla);
    }
    EnfocarCodigo();
    VaciarCodigo();
}

void FrmVerificador::PublicidadArticulo() {
    if (mPublicidad)
        mPublicidad->PasadaOfertas();
}

void FrmVerificador::MostrarArticulo(const FilaPresentacion& fila) {
    NotasEscaneo notas;
    const PantallaEscaneo pantalla = mAtencion.Pantalla(gDB(), mAjustes, fila, mEspera, notas);
    notas.Anotar();
    MostrarPantalla(pantalla);
}

void FrmVerificador::FuentesArticulo(bool conImagen) {
    CargarInfoFuente(lblCodigo, QStringLiteral("Codigo"), false);
    CargarInfoFuente(lblDescArticulo, QStringLiteral("Descripcion"), false);
    CargarInfoFuente(lblPrecioArticulo, QStringLiteral("Precio"), false);
    if (!conImagen)
        return;
    QFont descripcion = FuenteBase(lblDescArticulo);
    descripcion.setPointSize(36);
    FijarFuenteBase(lblDescArticulo, descripcion);
    QFont codigo = FuenteBase(lblCodigo);
    codigo.setPointSize(18);
    FijarFuenteBase(lblCodigo, codigo);
}

void FrmVerificador::MostrarPantalla(const PantallaEscaneo& pantalla) {
    const auto informar = Informar(QStringLiteral("PublicidadArticulo. "));
    const QList<EjecutorPasos::Paso> pasos{
        [&] {
            if (pantalla.fila)
                FuentesArticulo(pantalla.conImagen());
        },
        [&] {
            // The failures of the row's own reading (a Null description) are reported here,
            // where the description is set; that label then keeps its text.
            if (pantalla.fila)
                for (const ErrorVerificador& error : pantalla.fila->errores)
                    informar(error);
            Mostrar(pantalla.vista, informar);
            // On the screen before anything else runs (the picture's decoding, the voice).
            QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        },
        [&] {
            if (pantalla.fila)
                emit articuloEnPantalla(pantalla);
            if (pantalla.segundos <= 0)
                return;
            emit respuestaMostrada(mVista.precio, pantalla.conImagen());
            Esperar(pantalla.segundos);
            if (pantalla.fila)
                emit articuloRetirado();
        },
    };
    EjecutorPasos::ejecutar(pasos, informar);
}

void FrmVerificador::Mostrar(const VistaPantalla& vista, const EjecutorPasos::AlFallar& alFallar) {
    const bool fuera = vista.estado == VistaPantalla::Estado::FueraDeServicio;
    const bool articulo = vista.estado == VistaPantalla::Estado::Articulo ||
                          vista.estado == VistaPantalla::Estado::Inexistente;
    // A picture still being decoded belongs to the screen this one replaces.
    mImagenes.CancelarDiferida();
    mVista = vista;
    QList<EjecutorPasos::Paso> pasos;
    if (!vista.fondo.isEmpty())
        pasos << [&] { Mostrar_Fondos(vista.fondo); };
    pasos << [&] {
        switch (vista.area) {
        case VistaPantalla::Area::Oculta:
            Picture1->hide();
            break;
        case VistaPantalla::Area::Articulo:
        case VistaPantalla::Area::Publicidad:
            Picture1->show();
            frmNombre->hide();
            break;
        case VistaPantalla::Area::Nombre:
            Picture1->show();
            frmNombre->show();
            lblNombre->setText(vista.nombre);
            break;
        }
    };
    if (articulo)
        pasos << [&] { AcomodarDescripcion_Publicidad(vista.conImagen()); };
    if (vista.estado == VistaPantalla::Estado::Publicidad &&
        !DisposicionPantalla::Exacta(mMedidas, size()))
        pasos << [&] {
            DisposicionPantalla::Adaptada(mElementos, TamanoEnTwips(), mMedidas,
                                          DisposicionPantalla::Contenido::Publicidad);
            AplicarDisposicion();
        };
    if (fuera)
        pasos << [&] {
            DisposicionPantalla::FueraDeServicio(mElementos, TamanoEnTwips());
            AplicarDisposicion();
        };
    if (vista.conImagen())
        pasos << [&] {
            // A picture that cannot be loaded leaves the area empty, never showing the
            // previous article's picture.
            Image1->setCargada(QString(), QSize());
            Picture1->Limpiar();
            Image1->setCargada(vista.imagen, mImagenes.Tamano(vista.imagen));
        } << [&] {
            // The article's texts are painted first; its picture follows once decoded.
            Escalar_Imagen(Image1, Picture1, true);
        };
    pasos << [&] {
        lblDescArticulo->setText(vista.descripcion);
        lblCodigo->setText(vista.codigo);
        lblPrecioArticulo->setText(vista.precio);
    } << [&] {
        FijarColorTexto(lblDescArticulo, fuera ? QColor(Qt::white) : mColorTexto);
        FijarColorTexto(lblPrecioArticulo, mColorTexto);
        MostrarBarra(fuera);
        update();
    } << [&] { AjustarTextos(); };
    EjecutorPasos::ejecutar(pasos, alFallar);
}

void FrmVerificador::MostrarBarra(bool fueraDeServicio) {
    if (fueraDeServicio) {
        frmTexto->show();
        lblTexto->show();
        lblTexto->setText(VistaPantalla::barraFueraDeServicio());
        return;
    }
    frmTexto->setVisible(mBarraVisible);
    lblTexto->setVisible(mTextoBarraVisible);
    lblTexto->setText(mTextoBienvenida);
}

QFont FrmVerificador::FuenteBase(const QLabel* etiqueta) const {
    return mFuentesBase.value(etiqueta, etiqueta->font());
}

void FrmVerificador::FijarFuenteBase(QLabel* etiqueta, const QFont& fuente) {
    mFuentesBase.insert(etiqueta, fuente);
    etiqueta->setFont(fuente);
}

void FrmVerificador::AjustarTextos() {
    const bool exacta = DisposicionPantalla::Exacta(mMedidas, size());
    // Off the two designed screens the settings' sizes follow the screen's area.
    const QSizeF diseno = DisposicionPantalla::TamanoDiseno(mMedidas);
    const QSizeF pantalla = TamanoEnTwips();
    const double escala =
        exacta ? 1.0
               : std::sqrt(pantalla.width() / diseno.width() * pantalla.height() / diseno.height());
    const auto base = [&](const QLabel* etiqueta) {
        QFont fuente = FuenteBase(etiqueta);
        if (escala != 1.0)
            fuente.setPixelSize(qMax(AjusteTexto::kMinimoPx,
                                     int(AjusteTexto::Pixeles(fuente, logicalDpiY()) * escala)));
        return fuente;
    };
    // Fits a label's font to the room its box leaves clear of `ocupados`.
    const auto ajustar = [](QLabel* etiqueta, const QFont& fuente, const QList<QRect>& ocupados) {
        const QSize espacio =
            AjusteTexto::Espacio(etiqueta->geometry(), etiqueta->alignment(), ocupados);
        etiqueta->setFont(AjusteTexto::Reducida(fuente, etiqueta->text(), espacio, true));
    };
    lblTexto->setFont(
        AjusteTexto::Reducida(FuenteBase(lblTexto), lblTexto->text(), lblTexto->size(), true));

    // Nothing is drawn over the welcome bar or below the screen's foot.
    QList<QRect> pie{QRect(0, height(), width(), 1)};
    if (frmTexto->isVisible())
        pie << frmTexto->geometry();

    // The price first: clear of the code's box (which may sit at the foot of the price's).
    QList<QRect> ocupados = pie;
    if (!lblCodigo->text().isEmpty())
        ocupados << lblCodigo->geometry();
    QRect caja = lblPrecioArticulo->geometry();
    caja.setHeight(AjusteTexto::Espacio(caja, Qt::AlignTop, ocupados).height());
    const QString& precio = lblPrecioArticulo->text();
    const auto colocarPrecio = [&](int alto) {
        const QSize lugar(caja.width(), alto);
        // Off the designed screens the price is as large as fits.
        lblPrecioArticulo->setFont(
            exacta ? AjusteTexto::Reducida(FuenteBase(lblPrecioArticulo), precio, lugar, false)
                   : AjusteTexto::Mayor(FuenteBase(lblPrecioArticulo), precio, lugar, alto));
        return LugarTexto(lblPrecioArticulo);
    };
    QRect textoPrecio = colocarPrecio(caja.height());
    // The details are told apart from the price only when they can be read: where they fit
    // nowhere beside or under it, the price gives up some of its height.
    DetallesPantalla detalles;
    if (mVista.conDetalles()) {
        detalles = DetallesPantalla::Ubicar(mVista, caja, textoPrecio, lblPrecioArticulo->font());
        if (!detalles.visibles) {
            textoPrecio = colocarPrecio(caja.height() * 3 / 5);
            detalles =
                DetallesPantalla::Ubicar(mVista, caja, textoPrecio, lblPrecioArticulo->font());
        }
    }

    ocupados = pie;
    if (!precio.isEmpty())
        ocupados << textoPrecio;
    ajustar(lblCodigo, base(lblCodigo), ocupados);
    if (!lblCodigo->text().isEmpty())
        ocupados << LugarTexto(lblCodigo);
    if (Picture1->isVisible())
        ocupados << Picture1->geometry();
    if (mVista.estado == VistaPantalla::Estado::FueraDeServicio) {
        QFont grande = FuenteBase(lblDescArticulo);
        grande.setBold(true);
        grande.setPixelSize(qMax(AjusteTexto::kMinimoPx, height() / 12));
        ajustar(lblDescArticulo, grande, ocupados);
    } else {
        ajustar(lblDescArticulo, base(lblDescArticulo), ocupados);
    }
    emit detallesPorUbicar(detalles);
}

void FrmVerificador::Esperar(qint32 segundos) {
    Espera::Esperar(segundos, mCortarEspera);
    EnfocarCodigo();
}

void FrmVerificador::Mostrar_Fondos(const QString& clave) {
    if (clave == mFondoActual)
        return;
    QString ruta;
    EjecutorPasos::ejecutar({
                                [&] { mFondoActual = clave; },
                                [&] {
                                    ruta = RecursosPantalla::RutaFondo(
                                        mRutaBase, mAjustes.mRutaImagenes, clave, mMedidas);
                                },
                                [&] {
                                    if (ruta.isEmpty())
                                        return;
                                    // A damaged file keeps the previous background.
                                    const QImage fondo =
                                        mImagenes.ImagenUtilizable(ResolverArchivo(ruta), size());
                                    if (fondo.isNull())
                                        return;
                                    mFondo = fondo;
                                    update();
                                },
                                [&] { VaciarCodigo(); },
                            },
                            Informar(QStringLiteral("Mostrar_Fondos. ")));
}

void FrmVerificador::PrepararFondos() {
    for (const char* clave : {"Bienvenidos", "Con_Imagen", "Sin_Imagen"}) {
        try {
            const QString ruta = RecursosPantalla::RutaFondo(mRutaBase, mAjustes.mRutaImagenes,
                                                             QLatin1String(clave), mMedidas);
            if (!ruta.isEmpty())
                mImagenes.Imagen(ResolverArchivo(ruta), size());
        } catch (const ErrorVerificador&) {
            // Reported when the background is shown, as before.
        }
    }
}

void FrmVerificador::VistaVerificador() {
    const ClavesQuiosco::Clave& clave = ClavesQuiosco::ColorFondo;
    Picture1->setColorFondo(ValoresPantalla::Color(clave.leer(), clave.porDefecto.toInt()));
}

void FrmVerificador::AcomodarDescripcion_Publicidad(bool conImagen) {
    if (DisposicionPantalla::Exacta(mMedidas, size()))
        DisposicionPantalla::AcomodarDescripcion_Publicidad(mElementos, mMedidas, conImagen,
                                                            TamanoEnTwips().width());
    else
        DisposicionPantalla::Adaptada(mElementos, TamanoEnTwips(), mMedidas,
                                      conImagen ? DisposicionPantalla::Contenido::ConImagen
                                                : DisposicionPantalla::Contenido::SinImagen);
    AplicarDisposicion();
}

void FrmVerificador::Escalar_Imagen(CajaImagen* imagen, CajaImagen* destino, bool diferida) {
    if (imagen->rutaCargada().isEmpty())
        return;
    destino->Limpiar();
    mImagenes.CancelarDiferida();
    const QSizeF original =
        EscalaImagen::TamanoEnTwips(imagen->tamanoCargado(), logicalDpiX(), logicalDpiY());
    const QSizeF caja(DisposicionPantalla::aTwips(destino->width(), logicalDpiX()),
                      DisposicionPantalla::aTwips(destino->height(), logicalDpiY()));
    const QRect lugar = EscalaImagen::EnPixeles(EscalaImagen::Ubicacion(original, caja),
                                                logicalDpiX(), logicalDpiY());
    if (diferida) {
        QPointer<CajaImagen> caja(destino);
        mImagenes.ImagenDiferida(imagen->rutaCargada(), lugar.size(),
                                 [caja, lugar](const QImage& escalada) {
                                     if (caja && !escalada.isNull())
                                         caja->Pintar(escalada, lugar);
                                 });
        return;
    }
    const QImage escalada = mImagenes.ImagenUtilizable(imagen->rutaCargada(), lugar.size());
    if (!escalada.isNull())
        destino->Pintar(escalada, lugar);
}

void FrmVerificador::CargarSkin(QWidget* formulario) {
    mEstilo = RecursosPantalla::LeerEstilo();
    AspectoKiosco::Aplicar(formulario, RecursosPantalla::SkinDe(mEstilo).numero);
}

void FrmVerificador::CargarInfoFuente(QLabel* etiqueta, const QString& campo, bool publicidad) {
    QFont fuente = FuenteBase(etiqueta);
    EspecificacionFuente::Cargar(fuente, campo, publicidad,
                                 mFuentes.Valor(EspecificacionFuente::Clave(campo, publicidad),
                                                [](const QString& clave) { return Cfg(clave); }),
                                 Informar(QStringLiteral("CargarInfoFuente. ")));
    FijarFuenteBase(etiqueta, fuente);
    etiqueta->update();
}

bool FrmVerificador::eventFilter(QObject* objeto, QEvent* evento) {
    // The box shows what the buffer holds; it never takes a key itself.
    if (objeto == txtCodigo && evento->type() == QEvent::KeyPress) {
        Teclear(static_cast<QKeyEvent*>(evento));
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmVerificador::keyPressEvent(QKeyEvent* evento) {
    // While a code is handled the box is disabled and the keys come here.
    Teclear(evento);
}

void FrmVerificador::Teclear(QKeyEvent* evento) {
    evento->accept();
    const int tecla = evento->key();
    // Into the buffer first: whatever runs inside the handling below comes after this key.
    const BufferTeclado::Resultado resultado =
        mTeclado.Tecla(tecla, evento->text(), evento->modifiers());
    TrazarDescarte(resultado);
    if (resultado == BufferTeclado::Resultado::Texto && mCodigoEnCurso.isEmpty())
        txtCodigo->setText(mTeclado.Pendiente());
    const bool completo = resultado == BufferTeclado::Resultado::CodigoCompleto;
    FormKeyPress(tecla, !completo);
    if (completo)
        CodigoCompleto();
}

void FrmVerificador::RecibirCodigo(const QString& codigo) {
    if (mTeclado.Codigo(codigo) != BufferTeclado::Resultado::CodigoCompleto)
        return;
    // A box or the configuration dialog is up: as a code typed under a box.
    if (QApplication::activeModalWidget()) {
        TratamientoVerificador::Traza(QStringLiteral("Codigo descartado durante un aviso: ") +
                                      mTeclado.QuitarUltimo());
        return;
    }
    CodigoCompleto();
}

bool FrmVerificador::EsCodigoSalida(const QString& codigo) const {
    return LectorGs1::SinSimbologia(codigo) == mCodigoSalida;
}

void FrmVerificador::CodigoCompleto() {
    if (mFueraDeServicio) {
        const QString codigo = mTeclado.QuitarUltimo();
        if (EsCodigoSalida(codigo))
            TerminarPrograma(0);
        TratamientoVerificador::Traza(QStringLiteral("Codigo descartado fuera de servicio: ") +
                                      codigo);
        return;
    }
    if (!mCodigoEnCurso.isEmpty()) {
        // The shopper has moved on: the display standing ends, the new code comes next.
        mCortarEspera = true;
        mCortePorCodigo = true;
        return;
    }
    AtenderCodigos();
}

void FrmVerificador::TeclearBajoAviso(QKeyEvent* evento) {
    const BufferTeclado::Resultado resultado =
        mTeclado.Tecla(evento->key(), evento->text(), evento->modifiers());
    TrazarDescarte(resultado);
    if (resultado != BufferTeclado::Resultado::CodigoCompleto)
        return;
    TratamientoVerificador::Traza(QStringLiteral("Codigo descartado durante un aviso: ") +
                                  mTeclado.QuitarUltimo());
}

void FrmVerificador::AtenderCodigos() {
    struct Fin {
        FrmVerificador& ventana;
        ~Fin() { ventana.mCodigoEnCurso.clear(); }
    } fin{*this};
    while (mTeclado.HayCodigo()) {
        mCodigoEnCurso = mTeclado.TomarCodigo();
        // A cut meant for the display before this code is spent.
        if (std::exchange(mCortePorCodigo, false))
            mCortarEspera = false;
        txtCodigo->setText(mCodigoEnCurso);
        CodigoKeyPress(mCodigoEnCurso);
    }
    mCodigoEnCurso.clear();
    txtCodigo->setText(mTeclado.Pendiente());
}

void FrmVerificador::mousePressEvent(QMouseEvent* evento) {
    const Qt::MouseButton boton = evento->button();
    evento->accept();
    // A shopper's touch ends nothing and opens nothing: the screen is the operator's mouse's.
    if (mFueraDeServicio || GuardiaTeclas::DeToque(evento))
        return;
    EjecutorPasos::ejecutar(
        {
            [&] {
                if (boton != Qt::RightButton) {
                    mCortarEspera = true;
                    return;
                }
                if (!mDialogoConfiguracion)
                    return;
                mDialogoConfiguracion(this);
                mFuentes.Vaciar();
                CargarInfoFuente(lblDescArticulo, QStringLiteral("Descripcion"), false);
                CargarInfoFuente(lblCodigo, QStringLiteral("Codigo"), false);
                CargarInfoFuente(lblPrecioArticulo, QStringLiteral("Precio"), false);
                Inicializa();
            },
            [&] { EnfocarCodigo(); },
        },
        Informar(QStringLiteral("Form_MouseDown. ")));
}

void FrmVerificador::PictureMouseDown(Qt::MouseButton boton) {
    if (boton == Qt::RightButton && mDialogoConfiguracion && !mFueraDeServicio)
        mDialogoConfiguracion(this);
}

void FrmVerificador::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The layout reads settings: out of service it waits for the database.
    if (mFueraDeServicio) {
        mRedimensionPendiente = true;
        return;
    }
    Redimensionar();
}

void FrmVerificador::Redimensionar() {
    QList<EjecutorPasos::Paso> pasos{[this] {
        if (!isFullScreen() && isVisible())
            setWindowState(windowState() | Qt::WindowFullScreen);
    }};
    if (DisposicionPantalla::Exacta(mMedidas, size()))
        pasos += DisposicionPantalla::PasosRedimension(mElementos, TamanoEnTwips(), mMedidas,
                                                       RotacionOfertas());
    else
        pasos << [this] {
            DisposicionPantalla::Adaptada(mElementos, TamanoEnTwips(), mMedidas,
                                          RotacionOfertas()
                                              ? DisposicionPantalla::Contenido::ConImagen
                                              : DisposicionPantalla::Contenido::Publicidad);
        };
    pasos << [this] { AplicarDisposicion(); } << [this] { AjustarTextos(); };
    EjecutorPasos::ejecutar(pasos, Informar(QStringLiteral("From_Resize. ")));
}

void FrmVerificador::paintEvent(QPaintEvent* evento) {
    QPainter pintor(this);
    if (mVista.estado == VistaPantalla::Estado::FueraDeServicio)
        pintor.fillRect(rect(), kFondoFueraDeServicio);
    else if (mFondo.isNull())
        AspectoKiosco::PintarFondoVacio(pintor, rect());
    else if (mFondo.size() == size())
        // Rectangle by rectangle: the bounding box of a scan's changes (the code box at the
        // foot, the texts at the top) is nearly the whole screen.
        for (const QRect& parte : evento->region())
            pintor.drawImage(parte, mFondo, parte);
    else // resized since it was painted: stretched until the next background
        pintor.drawImage(rect(), mFondo);
}

void FrmVerificador::closeEvent(QCloseEvent* evento) {
    TratamientoVerificador::Traza(QStringLiteral("Se cerro el verificador. "));
    QWidget::closeEvent(evento);
}
