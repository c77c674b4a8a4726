#include "ui/kiosk/PublicidadVerificador.h"

#include "core/common/EjecutorPasos.h"
#include "core/common/ErrorVerificador.h"
#include "core/common/Reloj.h"
#include "core/common/Rutas.h"
#include "core/db/DB_Dll.h"
#include "core/pictures/DescargaPublicidad.h"
#include "core/pictures/ImagenesPublicidad.h"
#include "core/screen/RecursosPantalla.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/settings/ClavesQuiosco.h"
#include "ui/kiosk/CajaImagen.h"
#include "ui/kiosk/FrmVerificador.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QTimer>

PublicidadVerificador::PublicidadVerificador(FrmVerificador& ventana)
    : mVentana(ventana)
    , mRotacion(ventana.mReanudarDesde, ventana.mUltimoPublicitado)
    , mDescarga(qOverload<const QString&>(&TratamientoVerificador::Traza)) {
    QObject::connect(&mDescarga, &DescargaPublicidad::terminada, &mVentana,
                     [this] { AlDescargar(); });
}

PublicidadVerificador::~PublicidadVerificador() = default;

void PublicidadVerificador::AlCargar() {
    // The screen never waits for the network: the pictures already in the folder are shown
    // now, the fresh ones once they have arrived.
    mUltimaDescarga = reloj().ahora();
    IniciarDescargaImagenesPublicidad(mDescarga);
    ActivaPublicidad();
}

void PublicidadVerificador::ReintentarDescarga() {
    // Not more often than this, so that a server that is down is not asked after every scan.
    constexpr qint64 kSegundosEntreIntentos = 5 * 60;
    if (!mDescarga.incompleta() || mDescarga.enCurso() ||
        mUltimaDescarga.secsTo(reloj().ahora()) < kSegundosEntreIntentos)
        return;
    mUltimaDescarga = reloj().ahora();
    IniciarDescargaImagenesPublicidad(mDescarga);
}

void PublicidadVerificador::AlDescargar() {
    // Only the idle picture screen is refreshed; an article on display, the offer rotation or
    // an open dialog are left alone, and the next picture screen shows the new pictures.
    if (mDibujando) {
        mRedibujar = true;
        return;
    }
    FrmVerificador& v = mVentana;
    if (mOfertas || !v.isVisible() || v.vista().estado != VistaPantalla::Estado::Publicidad ||
        QApplication::activeModalWidget())
        return;
    Publicidad();
}

void PublicidadVerificador::SiguienteImagen(const QString& carpeta) {
    CajaImagen* holder = mVentana.Image1;
    ImagenCargada cargada{holder->rutaCargada(), {}};
    SiguienteImagenPublicidad(cargada, carpeta);
    if (!cargada.imagen.isNull())
        holder->setCargada(cargada.ruta, cargada.imagen.size());
}

QList<EjecutorPasos::Paso> PublicidadVerificador::PasosSiguienteImagen(QString& carpeta) {
    return {
        [&carpeta] { carpeta = CarpetaPublicidad(); },
        [&carpeta] { carpeta = CrearCarpetaPublicidad(); },
        [this, &carpeta] { SiguienteImagen(carpeta); },
    };
}

QList<EjecutorPasos::Paso> PublicidadVerificador::PasosPintarImagen() {
    return {
        [this] { mVentana.Picture1->Limpiar(); },
        [this] { mVentana.Escalar_Imagen(mVentana.Image1, mVentana.Picture1); },
    };
}

void PublicidadVerificador::ActivaPublicidad() {
    QString carpeta;
    EjecutorPasos::ejecutar(PasosSiguienteImagen(carpeta) + PasosPintarImagen(),
                            FrmVerificador::Informar(QStringLiteral("ActivarPublicidad. ")));
}

void PublicidadVerificador::Publicidad() {
    ++mInicios;
    mOfertas = false;
    FrmVerificador& v = mVentana;
    QString carpeta;
    bool mostrada = false;
    QString logo;
    const auto informar = FrmVerificador::Informar(QStringLiteral("Publicidad. "));
    const QList<EjecutorPasos::Paso> inicio = {
        [&] { v.Mostrar_Fondos(QStringLiteral("Bienvenidos")); },
        [&] { v.Picture1->show(); },
    };
    const QList<EjecutorPasos::Paso> eleccion = {
        [&] { mostrada = !v.Image1->rutaCargada().isEmpty(); },
        [&] {
            if (mostrada)
                return;
            logo =
                ResolverArchivo(RecursosPantalla::ResolverRuta(ClavesQuiosco::RutaImagenes.leer()) +
                                QStringLiteral("logo.jpg"));
            QFile archivo(logo);
            if (!archivo.open(QIODevice::ReadOnly))
                logo.clear();
        },
        [&] {
            if (mostrada || logo.isEmpty())
                return;
            // A damaged logo is said in the log and the business name shown instead.
            if (!v.ImagenUtilizable(logo))
                return;
            mostrada = true;
            v.Image1->setCargada(logo, QImageReader(logo).size());
        },
        [&] {
            if (mostrada) {
                v.Mostrar(VistaPantalla::Publicidad(VistaPantalla::Area::Publicidad), informar);
                return;
            }
            v.Image1->setCargada(QString(), QSize());
            v.Mostrar(VistaPantalla::Publicidad(VistaPantalla::Area::Nombre,
                                                ClavesQuiosco::Nombre.leer()),
                      informar);
        },
    };
    // The holder's picture is painted into the area, scaled to fit and centred.
    mDibujando = true;
    EjecutorPasos::ejecutar(inicio + PasosSiguienteImagen(carpeta) + eleccion + PasosPintarImagen(),
                            informar);
    mDibujando = false;
    // Pictures that arrived after this screen chose its own are shown as soon as it is up.
    if (std::exchange(mRedibujar, false))
        QTimer::singleShot(0, &mVentana, [this] { AlDescargar(); });
    ReintentarDescarga();
}

void PublicidadVerificador::PasadaOfertas() {
    ++mInicios;
    mOfertas = true;
    if (!mRotando)
        QTimer::singleShot(0, &mVentana, [this] { Rotar(); });
}

void PublicidadVerificador::Rotar() {
    if (mRotando)
        return;
    mRotando = true;
    while (mOfertas && mVentana.isVisible()) {
        mInicioEnCurso = mInicios;
        mRotacion.Pasada(gDB(), mVentana.mAjustes, *this);
    }
    mRotando = false;
}

bool PublicidadVerificador::Interrumpida() const {
    return mInicioEnCurso != mInicios || !mVentana.isVisible();
}

void PublicidadVerificador::MostrarFondo(const QString& clave) {
    mVentana.Mostrar_Fondos(clave);
}

void PublicidadVerificador::Esperar() {
    mVentana.Esperar();
}

void PublicidadVerificador::MostrarArticulo(const FilaPresentacion& fila) {
    mVentana.MostrarArticulo(fila);
}

void PublicidadVerificador::SinArticulos() {
    VistaPantalla vacia = VistaPantalla::Vacia();
    vacia.fondo = QStringLiteral("Sin_Imagen");
    mVentana.Mostrar(vacia, FrmVerificador::Informar(QStringLiteral("PublicidadArticulo. ")));
}

void PublicidadVerificador::TerminarPasada() {
    mVentana.Mostrar(VistaPantalla::Vacia(),
                     FrmVerificador::Informar(QStringLiteral("PublicidadArticulo. ")));
}
