#include "kiosk/FrmVerificador.h"

#include "common/CartelProgreso.h"
#include "common/Comun.h"
#include "common/Rutas.h"
#include "common/SalidaPrograma.h"
#include "db/DB_Dll.h"
#include "db/Recordset.h"
#include "kiosk/AspectoKiosco.h"
#include "kiosk/CajaImagen.h"
#include "kiosk/PublicidadPantalla.h"
#include "lookup/ExisteArticulo.h"
#include "presentation/EscalaImagen.h"
#include "presentation/EspecificacionFuente.h"
#include "presentation/Espera.h"
#include "presentation/RecursosPantalla.h"
#include "presentation/TratamientoVerificador.h"
#include "presentation/ValoresPantalla.h"
#include "recuperacion/Reconexion.h"
#include "settings/Configuracion.h"
#include "startup/InicioSistema.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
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

// A Qt label shows CR LF as one break; the texts themselves stay as the lookup made them.
QString TextoEtiqueta(const QString& texto) {
    QString mostrado = texto;
    mostrado.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return mostrado;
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
    , mElementos(DisposicionPantalla::Diseno())
    , mResolucion(&ExisteArticulo) {
    mCodigoSalida = AjusteEquipo(QStringLiteral("CodigoSalida"));
    TratamientoVerificador::OcultarEnBitacora(mCodigoSalida);
    // A picture that cannot be shown is left out and said in the log; nobody is asked.
    mImagenes.setAviso([](const ErrorVerificador& error) {
        TratamientoVerificador::Traza(QStringLiteral("Imagen omitida. ") + error.descripcion());
    });
    setObjectName(QStringLiteral("FrmVerificador"));
    setWindowTitle(kTitulo);
    CrearElementos();
    AplicarDisposicion();
    Reconexion::setPantalla(this, [this](bool fuera) { FueraDeServicio(fuera); });
}

FrmVerificador::~FrmVerificador() {
    Reconexion::quitarPantalla(this);
}

QString FrmVerificador::textoFueraDeServicio() {
    return QStringLiteral("Verificador momentáneamente fuera de servicio");
}

void FrmVerificador::FueraDeServicio(bool fuera) {
    mFueraDeServicio = fuera;
    if (!fuera) {
        // The interrupted activity goes on and paints what comes next.
        lblDescArticulo->clear();
        if (std::exchange(mRedimensionPendiente, false))
            Redimensionar();
        return;
    }
    // Codes waiting behind the one in hand are stale by the time the kiosk is back.
    while (mTeclado.HayCodigo())
        TratamientoVerificador::Traza(QStringLiteral("Codigo descartado fuera de servicio: ") +
                                      mTeclado.TomarCodigo());
    EjecutorPasos::ejecutar({
                                [&] {
                                    // Before the first connection the screen is not up yet.
                                    if (isVisible())
                                        return;
                                    if (QScreen* pantalla = screen())
                                        setGeometry(pantalla->geometry());
                                    showFullScreen();
                                },
                                [&] {
                                    Picture1->hide();
                                    lblCodigo->clear();
                                    lblPrecioArticulo->clear();
                                    VaciarCodigo();
                                },
                                [&] { AcomodarDescripcion_Publicidad(false); },
                                [&] { lblDescArticulo->setText(textoFueraDeServicio()); },
                            },
                            [](const ErrorVerificador&) { return EjecutorPasos::Accion::Seguir; });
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
    return Cfg(QStringLiteral("Verificaoferta")).trimmed() == QLatin1String("SI");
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
                    Cfg(QStringLiteral("Verificaoferta")).trimmed() == QLatin1String("NO"))
                    mPublicidad->AlCargar();
            },
            [this] {
                mAjustes.mSimbolo =
                    AjustesPrecio::Simbolo(Cfg(QStringLiteral("Verificador_Simbolo")));
            },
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
    const auto cfg = [](const char* clave) { return Cfg(QLatin1String(clave)); };
    EjecutorPasos::ejecutar(
        {
            [&] {
                mMedidas = cfg("Verificador_Medidas").trimmed();
                if (mMedidas.isEmpty())
                    mMedidas = QStringLiteral("1280x1024");
            },
            [&] { mFondoActual.clear(); },
            [&] { mFuentes.Vaciar(); },
            [&] {
                for (QLabel* etiqueta : {lblDescArticulo, lblPrecioArticulo, lblCodigo}) {
                    etiqueta->clear();
                    etiqueta->setAutoFillBackground(false);
                }
                VaciarCodigo();
                frmTexto->show();
            },
            [&] {
                mTextoBienvenida = cfg("TextoVerificador").trimmed();
                if (mTextoBienvenida.isEmpty()) {
                    lblTexto->hide();
                    frmTexto->hide();
                }
                lblTexto->setText(mTextoBienvenida);
            },
            [&] {
                mAjustes.mListaPrecios = cfg("Gour_ListaPR").trimmed();
                mAjustes.mClasePrecio = cfg("ClaseDePrecioDefault").trimmed();
            },
            [&] { VistaVerificador(); },
            [&] {
                CargarInfoFuente(lblDescArticulo, QStringLiteral("Descripcion"), true);
                CargarInfoFuente(lblPrecioArticulo, QStringLiteral("Precio"), true);
            },
            [&] {
                const QColor color =
                    ValoresPantalla::Color(cfg("Verificador_ColorLetraPublicidad"), 0);
                FijarColorTexto(lblDescArticulo, color);
                FijarColorTexto(lblPrecioArticulo, color);
            },
            [&] {
                if (cfg("Verificador_SoloPublicidad") == QLatin1String("SI")) {
                    frmTexto->hide();
                    lblTexto->hide();
                }
            },
            [&] {
                mAjustes.mColumnaOferta = AjustesPrecio::ColumnaOferta(cfg("CLASEPRECIOOFERTA"));
            },
            [&] {
                mRutaBase = cfg("Verificador_RutaImagenes").trimmed();
                if (mRutaBase.isEmpty())
                    mRutaBase = NormalizarRuta(CarpetaPrograma());
            },
            [&] {
                mAjustes.mRutaImagenes = cfg("RutaImagenes").trimmed();
                if (mAjustes.mRutaImagenes.isEmpty()) {
                    GrabaCfg(QStringLiteral("RutaImagenes"),
                             AjustesPrecio::rutaImagenesPorDefecto());
                    mAjustes.mRutaImagenes = cfg("RutaImagenes").trimmed();
                }
            },
            [&] { Mostrar_Fondos(QStringLiteral("Logo")); },
            [&] { PrepararFondos(); },
            [&] { mEspera = ValoresPantalla::Espera(cfg("Verificador_Espera")); },
            [&] { emit inicializada(); },
            [&] {
                if (!mPublicidad)
                    return;
                if (cfg("Verificaoferta").trimmed() == QLatin1String("SI"))
                    PublicidadArticulo(QString());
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

void FrmVerificador::FormKeyPress(int tecla) {
    EjecutorPasos::ejecutar(
        {
            // Painting and the like, but not the next keys: handling a key typed after this
            // one first would put a scanned code's characters out of order.
            [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
            [&] {
                if (tecla == Qt::Key_Escape)
                    TerminarPrograma(0);
                EnfocarCodigo();
            },
        },
        Informar(QStringLiteral("Form_KeyPress. ")));
}

void FrmVerificador::CodigoKeyPress() {
    if (txtCodigo->text().isEmpty())
        return;
    emit codigoRecibido(txtCodigo->text());
    // Failing steps are skipped; one still pending when a trace line is written is shown by it.
    std::optional<ErrorVerificador> pendiente;
    const auto traza = [&](const QString& rutina) {
        TratamientoVerificador::TratamientoErroresVerificador(
            pendiente.value_or(ErrorVerificador(0, QString())), std::nullopt, rutina);
        pendiente.reset();
    };
    EjecutorPasos::ejecutar(
        {
            [&] { txtCodigo->setEnabled(false); },
            [&] { traza(txtCodigo->text() + QStringLiteral(" KEY PRESS CODIGO ")); },
            [&] { ObtenerPrecios(); },
            [&] {
                VaciarCodigo();
                EnfocarCodigo();
            },
            [&] { mReanudarDesde = mUltimoPublicitado; },
            [&] {
                txtCodigo->setFocus(Qt::OtherFocusReason);
                traza(txtCodigo->text() + QStringLiteral(" KEY PRESS CODIGO FUERA "));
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

void FrmVerificador::ObtenerPrecios() {
    const QString texto = txtCodigo->text();
    if (texto.isEmpty())
        return;
    if (texto == mCodigoSalida) {
        emit codigoResuelto(Escaneo::Resultado::Salida, QString(), QString());
        TerminarPrograma(0);
    }
    // A failed resolution runs the steps of the found case, as the screen always did.
    bool encontrado = true;
    Recordset articulo;
    Escaneo::Resultado resultado = Escaneo::Resultado::Error;
    QString resuelto;
    EjecutorPasos::ejecutar(
        {
            [&] {
                resuelto = texto;
                encontrado = mResolucion(gDB(), resuelto, articulo);
                resultado =
                    encontrado ? Escaneo::Resultado::Encontrado : Escaneo::Resultado::Inexistente;
            },
            [&] {
                emit codigoResuelto(resultado, encontrado ? QString() : resuelto,
                                    encontrado ? resuelto : QString());
            },
            [&] {
                if (encontrado)
                    VaciarCodigo();
            },
            [&] {
                PublicidadArticulo(
                    encontrado ? ValorTexto(articulo.Campo(QStringLiteral("IdArticulo"))) : texto);
            },
            [&] {
                EnfocarCodigo();
                VaciarCodigo();
            },
        },
        Informar(QStringLiteral("OptenerPrecio. ")));
}

void FrmVerificador::PublicidadArticulo(const QString& codigo) {
    if (codigo.isEmpty()) {
        if (mPublicidad)
            mPublicidad->PasadaOfertas();
        return;
    }
    const auto informar = Informar(QStringLiteral("PublicidadArticulo. "));
    const PresentacionArticulo presentacion =
        PresentacionArticulo::Consultar(gDB(), mAjustes, codigo);
    for (const ErrorVerificador& error : presentacion.errores)
        informar(error);
    EjecutorPasos::ejecutar({
                                [&] {
                                    if (presentacion.filas.isEmpty()) {
                                        Picture1->hide();
                                        lblDescArticulo->clear();
                                        Mostrar_Fondos(QStringLiteral("Sin_Imagen"));
                                    }
                                },
                                [&] {
                                    for (const FilaPresentacion& fila : presentacion.filas) {
                                        mReanudarDesde.clear();
                                        MostrarArticulo(fila);
                                    }
                                },
                                [&] { VaciarCodigo(); },
                                [&] {
                                    if (lblDescArticulo->text().isEmpty())
                                        MostrarInexistente();
                                },
                                [&] {
                                    lblDescArticulo->clear();
                                    lblPrecioArticulo->clear();
                                    lblCodigo->clear();
                                    Picture1->hide();
                                },
                            },
                            informar);
}

void FrmVerificador::MostrarInexistente() {
    EjecutorPasos::ejecutar({
                                [&] { Picture1->hide(); },
                                [&] { Mostrar_Fondos(QStringLiteral("Sin_Imagen")); },
                                [&] { AcomodarDescripcion_Publicidad(false); },
                                [&] {
                                    lblDescArticulo->setText(
                                        PresentacionArticulo::descripcionInexistente());
                                    lblCodigo->setText(PresentacionArticulo::codigoInexistente());
                                    lblPrecioArticulo->clear();
                                },
                                [&] {
                                    emit respuestaMostrada(QString(), false);
                                    Esperar();
                                },
                            },
                            Informar(QStringLiteral("PublicidadArticulo. ")));
}

void FrmVerificador::MostrarArticulo(const FilaPresentacion& fila) {
    const auto informar = Informar(QStringLiteral("PublicidadArticulo. "));
    // A picture that cannot be shown: the article is shown as one without picture.
    bool conImagen = false;
    EjecutorPasos::ejecutar(
        {[&] { conImagen = fila.conImagen() && mImagenes.Utilizable(fila.imagen); }}, informar);
    QList<EjecutorPasos::Paso> pasos{
        [&] { Picture1->show(); },
        [&] {
            CargarInfoFuente(lblCodigo, QStringLiteral("Codigo"), false);
            CargarInfoFuente(lblDescArticulo, QStringLiteral("Descripcion"), false);
            CargarInfoFuente(lblPrecioArticulo, QStringLiteral("Precio"), false);
        },
        [&] {
            if (!conImagen)
                return;
            QFont descripcion = lblDescArticulo->font();
            descripcion.setPointSize(36);
            lblDescArticulo->setFont(descripcion);
            QFont codigo = lblCodigo->font();
            codigo.setPointSize(18);
            lblCodigo->setFont(codigo);
        },
    };
    if (conImagen) {
        pasos << [&] { Picture1->show(); } << [&] { Mostrar_Fondos(QStringLiteral("Con_Imagen")); }
              << [&] { AcomodarDescripcion_Publicidad(true); } <<
            [&] {
                // A picture that cannot be loaded leaves the area empty, never showing
                // the previous article's picture.
                Image1->setCargada(QString(), QSize());
                Picture1->Limpiar();
                Image1->setCargada(fila.imagen, mImagenes.Tamano(fila.imagen));
            }
              << [&] { Escalar_Imagen(Image1, Picture1); };
    } else {
        pasos << [&] { Picture1->hide(); } << [&] { Mostrar_Fondos(QStringLiteral("Sin_Imagen")); }
              << [&] { AcomodarDescripcion_Publicidad(false); };
    }
    pasos << [&] {
        // The failures of the row's own reading (a Null description) are reported here,
        // where the description is set; that label then keeps its text.
        for (const ErrorVerificador& error : fila.errores)
            informar(error);
        if (!fila.descripcionFallida)
            lblDescArticulo->setText(TextoEtiqueta(fila.descripcion));
    };
    pasos << [&] { lblCodigo->setText(fila.codigo); }
          << [&] { lblPrecioArticulo->setText(fila.precio); } << [&] {
                 emit articuloEnPantalla(fila);
                 emit respuestaMostrada(fila.precio, conImagen);
                 Esperar();
                 emit articuloRetirado();
             };
    EjecutorPasos::ejecutar(pasos, informar);
}

void FrmVerificador::Esperar() {
    Espera::Esperar(mEspera, mCortarEspera);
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
    Picture1->setColorFondo(
        ValoresPantalla::Color(Cfg(QStringLiteral("Verificador_ColorFondo")), 16777215));
}

void FrmVerificador::AcomodarDescripcion_Publicidad(bool conImagen) {
    DisposicionPantalla::AcomodarDescripcion_Publicidad(mElementos, mMedidas, conImagen,
                                                        TamanoEnTwips().width());
    AplicarDisposicion();
}

void FrmVerificador::Escalar_Imagen(CajaImagen* imagen, CajaImagen* destino) {
    if (imagen->rutaCargada().isEmpty())
        return;
    destino->Limpiar();
    const QSizeF original =
        EscalaImagen::TamanoEnTwips(imagen->tamanoCargado(), logicalDpiX(), logicalDpiY());
    const QSizeF caja(DisposicionPantalla::aTwips(destino->width(), logicalDpiX()),
                      DisposicionPantalla::aTwips(destino->height(), logicalDpiY()));
    const QRect lugar = EscalaImagen::EnPixeles(EscalaImagen::Ubicacion(original, caja),
                                                logicalDpiX(), logicalDpiY());
    const QImage escalada = mImagenes.ImagenUtilizable(imagen->rutaCargada(), lugar.size());
    if (!escalada.isNull())
        destino->Pintar(escalada, lugar);
}

void FrmVerificador::CargarSkin(QWidget* formulario) {
    mEstilo = RecursosPantalla::LeerEstilo();
    AspectoKiosco::Aplicar(formulario, RecursosPantalla::SkinDe(mEstilo).numero);
}

void FrmVerificador::CargarInfoFuente(QLabel* etiqueta, const QString& campo, bool publicidad) {
    QFont fuente = etiqueta->font();
    EspecificacionFuente::Cargar(fuente, campo, publicidad,
                                 mFuentes.Valor(EspecificacionFuente::Clave(campo, publicidad),
                                                [](const QString& clave) { return Cfg(clave); }),
                                 Informar(QStringLiteral("CargarInfoFuente. ")));
    etiqueta->setFont(fuente);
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
    const BufferTeclado::Resultado resultado = mTeclado.Tecla(tecla, evento->text());
    TrazarDescarte(resultado);
    if (resultado == BufferTeclado::Resultado::Texto && mCodigoEnCurso.isEmpty())
        txtCodigo->setText(mTeclado.Pendiente());
    FormKeyPress(tecla);
    if (resultado != BufferTeclado::Resultado::CodigoCompleto)
        return;
    if (mFueraDeServicio) {
        const QString codigo = mTeclado.QuitarUltimo();
        if (codigo == mCodigoSalida)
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
    const BufferTeclado::Resultado resultado = mTeclado.Tecla(evento->key(), evento->text());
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
        CodigoKeyPress();
    }
    mCodigoEnCurso.clear();
    txtCodigo->setText(mTeclado.Pendiente());
}

void FrmVerificador::mousePressEvent(QMouseEvent* evento) {
    const Qt::MouseButton boton = evento->button();
    evento->accept();
    if (mFueraDeServicio)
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
    pasos += DisposicionPantalla::PasosRedimension(mElementos, TamanoEnTwips(), mMedidas,
                                                   RotacionOfertas());
    pasos << [this] { AplicarDisposicion(); };
    EjecutorPasos::ejecutar(pasos, Informar(QStringLiteral("From_Resize. ")));
}

void FrmVerificador::paintEvent(QPaintEvent* evento) {
    QPainter pintor(this);
    if (mFondo.isNull())
        AspectoKiosco::PintarFondoVacio(pintor, rect());
    else if (mFondo.size() == size())
        pintor.drawImage(evento->rect(), mFondo, evento->rect());
    else // resized since it was painted: stretched until the next background
        pintor.drawImage(rect(), mFondo);
}

void FrmVerificador::closeEvent(QCloseEvent* evento) {
    TratamientoVerificador::Traza(QStringLiteral("Se cerro el verificador. "));
    QWidget::closeEvent(evento);
}
