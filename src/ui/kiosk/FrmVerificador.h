#pragma once

#include "core/common/EjecutorPasos.h"
#include "core/input/BufferTeclado.h"
#include "core/lookup/AjustesPrecio.h"
#include "core/lookup/PresentacionArticulo.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/screen/CacheAjustes.h"
#include "core/screen/CacheImagenes.h"
#include "core/screen/DetallesPantalla.h"
#include "core/screen/DisposicionPantalla.h"
#include "core/screen/VistaPantalla.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>

class CajaImagen;
class PublicidadPantalla;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;

// The kiosk screen: a borderless full-screen window with a code box that the scanner types
// into. A code ended with Enter is looked up and its article shown for the display wait; the
// exit code or Esc end the program. Positions are kept in twips and converted to pixels with
// the screen's resolution.
class FrmVerificador : public QWidget {
    Q_OBJECT

public:
    explicit FrmVerificador(QWidget* parent = nullptr);
    ~FrmVerificador() override;

    // The load: start-up sequence, then `CargarPantalla`.
    void Cargar();
    // The load after the start-up: progress sign, skin, advertising preparation, currency
    // symbol, the window shown full screen and `Inicializa`.
    void CargarPantalla();

    void Inicializa();
    // Empties the code box.
    void VaciarCodigo();
    void EnfocarCodigo();
    // The scan of `codigo`: the exit code ends the program; any other goes through the scan's
    // use case and its screens are shown one after the other.
    void ObtenerPrecios(const QString& codigo);
    // One pass of the offer rotation.
    void PublicidadArticulo();
    // A row of the offer rotation on the screen, then its wait.
    void MostrarArticulo(const FilaPresentacion& fila);
    // One screen of a scan or of the rotation, then its wait.
    void MostrarPantalla(const PantallaEscaneo& pantalla);
    // Puts the state `vista` on the screen: background, picture area, texts, details and the
    // welcome bar, all of them, in fonts fitted to their boxes. A failing step is reported
    // through `alFallar` and the next one runs.
    void Mostrar(const VistaPantalla& vista, const EjecutorPasos::AlFallar& alFallar);
    // What the screen shows now.
    const VistaPantalla& vista() const { return mVista; }
    // The display wait: `mEspera` seconds, or until `mCortarEspera` ends it; events are
    // processed meanwhile. Afterwards the code box has the focus.
    void Esperar() { Esperar(mEspera); }
    void Esperar(qint32 segundos);

    void Mostrar_Fondos(const QString& clave);
    void VistaVerificador();
    void AcomodarDescripcion_Publicidad(bool conImagen);
    // The picture loaded in `imagen` scaled into `destino`; `diferida`: when it is not in
    // memory, decoded once the screen has been repainted, and painted when ready.
    void Escalar_Imagen(CajaImagen* imagen, CajaImagen* destino, bool diferida = false);
    // No article picture is still being decoded.
    bool ImagenesAlDia() const { return mImagenes.SinDiferidas(); }
    void CargarSkin(QWidget* formulario);
    void CargarInfoFuente(QLabel* etiqueta, const QString& campo, bool publicidad);
    // False for a picture that cannot be shown (damaged, empty, too large), said once in the
    // daily log.
    bool ImagenUtilizable(const QString& ruta) { return mImagenes.Utilizable(ruta); }

    // A key for the screen, wherever it was typed: it goes to the keyboard buffer, and a code
    // completed by it is handled now, or after the code being handled (whose display then ends).
    void Teclear(QKeyEvent* evento);
    // A key typed while a message box is up: it goes to the buffer too, so that the codes around
    // the box stay whole, but a code it completes is not handled under the box: it is dropped
    // whole and said in the daily log.
    void TeclearBajoAviso(QKeyEvent* evento);
    // A whole code from a scanner that is no keyboard (a serial one): it joins the buffer's
    // complete codes and is handled as one ended with Enter; while a box is up it is dropped
    // whole and said in the daily log, as a code typed under it.
    void RecibirCodigo(const QString& codigo);
    // A scanned code is being handled (looked up or shown).
    bool AtendiendoCodigo() const { return !mCodigoEnCurso.isEmpty(); }
    // The out-of-service screen of a database outage (one high-contrast screen, "Verificador
    // momentáneamente fuera de servicio", a bar that no longer asks for a scan), or its end.
    // Meanwhile codes are dropped whole and said in the daily log (the exit code still ends the
    // program), the code in hand when it began is never shown, and mouse presses do nothing.
    void FueraDeServicio(bool fuera);
    static QString textoFueraDeServicio() { return VistaPantalla::textoFueraDeServicio(); }

    // Reports a failing step of a screen routine (dialog and daily log) and goes on.
    static EjecutorPasos::AlFallar Informar(const QString& rutina);

    // Seams: the idle modes, and the configuration dialog a right-button press opens (shown
    // modally over `padre`; returns when it is closed).
    void setPublicidad(PublicidadPantalla* publicidad) { mPublicidad = publicidad; }
    void setDialogoConfiguracion(std::function<void(QWidget* padre)> dialogo) {
        mDialogoConfiguracion = std::move(dialogo);
    }
    // The scan's use case, its settings read at each initialisation.
    AtencionEscaneo& atencion() { return mAtencion; }

    // The background painted last (stretched over the whole screen).
    QImage fondo() const { return mFondo; }
    // Element positions in twips.
    const DisposicionPantalla::Elementos& elementos() const { return mElementos; }
    // Pixels of `twips` on this screen.
    QRect aPixeles(const QRectF& twips) const;

    // Screen elements, named as the system names them.
    QLineEdit* txtCodigo = nullptr;
    QFrame* frmTexto = nullptr;
    QLabel* lblTexto = nullptr;
    CajaImagen* Picture1 = nullptr;
    CajaImagen* Image1 = nullptr;
    QFrame* frmNombre = nullptr;
    QLabel* lblNombre = nullptr;
    QLabel* lblDescArticulo = nullptr;
    QLabel* lblCodigo = nullptr;
    QLabel* lblPrecioArticulo = nullptr;

    // Screen state, shared with the advertising controller (nested waits read and set it).
    QString mTextoBienvenida;
    AjustesPrecio mAjustes; // mListaPrecios, mClasePrecio, mColumnaOferta, mSimbolo,
                            // mRutaImagenes
    QString mRutaBase;
    QString mMedidas;
    qint32 mEspera = 5;
    bool mCortarEspera = false;
    QString mFondoActual;
    QString mReanudarDesde;
    QString mUltimoPublicitado;
    qint16 mEstilo = 1;
    // The code that ends the program (workstation setting `CodigoSalida`).
    QString mCodigoSalida;

signals:
    // The road of a scan, for whoever follows it (metrics, the scan record, the voice): Enter
    // on a code, the exit code, the use case's result, the answer placed on the screen, and the
    // end of its handling.
    void codigoRecibido(const QString& codigo);
    void codigoSalida();
    void escaneoResuelto(const ResultadoEscaneo& resultado);
    void respuestaMostrada(const QString& precio, bool conImagen);
    void escaneoAtendido();
    // An article screen is up (a scan's or the offer rotation's), and its display is over; and
    // the settings have been read again (start-up, configuration dialog).
    void articuloEnPantalla(const PantallaEscaneo& pantalla);
    void articuloRetirado();
    // The shopper's details of the screen, placed around the price (hidden when they have no
    // place or there are none).
    void detallesPorUbicar(const DetallesPantalla& detalles);
    void inicializada();
    // The kiosk went out of service (`fuera`) or came back.
    void servicioCambiado(bool fuera);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CrearElementos();
    void FormKeyPress(int tecla, bool procesarEventos);
    void CodigoKeyPress(const QString& codigo);
    // A code has been completed in the buffer: handled now, after the code in hand, or dropped
    // out of service.
    void CodigoCompleto();
    // `codigo` is the exit code, whatever AIM identifier the scanner put before it.
    bool EsCodigoSalida(const QString& codigo) const;
    // Handles the complete codes of the keyboard buffer one after the other.
    void AtenderCodigos();
    void PictureMouseDown(Qt::MouseButton boton);
    // Resize steps 1 to 6.
    void Redimensionar();
    void AplicarDisposicion();
    // Loads the article texts' fonts from the settings (smaller beside a picture).
    void FuentesArticulo(bool conImagen);
    // Decodes the state backgrounds at the screen's size, so that no scan pays for it.
    void PrepararFondos();
    bool RotacionOfertas() const;
    QSizeF TamanoEnTwips() const;
    // The font a label is given by the settings, before it is fitted to its box.
    QFont FuenteBase(const QLabel* etiqueta) const;
    void FijarFuenteBase(QLabel* etiqueta, const QFont& fuente);
    // Fits the texts of `mVista` to their boxes and places the details.
    void AjustarTextos();
    // The welcome bar as the settings leave it, or as the outage shows it.
    void MostrarBarra(bool fueraDeServicio);

    DisposicionPantalla::Elementos mElementos;
    CacheImagenes mImagenes;
    CacheAjustes mFuentes;
    QImage mFondo;
    PublicidadPantalla* mPublicidad = nullptr;
    std::function<void(QWidget*)> mDialogoConfiguracion;
    AtencionEscaneo mAtencion;
    VistaPantalla mVista;
    QHash<const QLabel*, QFont> mFuentesBase;
    // The colour of the description and price texts (a setting).
    QColor mColorTexto = Qt::black;
    // The welcome bar as the settings left it, while the outage shows its own.
    bool mBarraVisible = true;
    bool mTextoBarraVisible = true;
    BufferTeclado mTeclado;
    // The code being handled; empty between codes.
    QString mCodigoEnCurso;
    // `mCortarEspera` was set to end a display because another code was waiting.
    bool mCortePorCodigo = false;
    bool mFueraDeServicio = false;
    bool mRedimensionPendiente = false;
};
