#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

class FrmVerificador;
class PestanaComprador;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The kiosk's configuration dialog, "Configuracion de verificador". It loads every kiosk
// setting with `Cfg` when it is made; "Grabar" writes them back with `GrabaCfg`, closes and
// runs `inicializa` (the kiosk screen's `Inicializa`); "Salir" closes without writing. The
// advertising fonts and the advertising text background are written as soon as they are
// chosen. Controls carry the names of the design, so tests find them by name.
class frmConfiVerificador : public QDialog {
    Q_OBJECT

public:
    explicit frmConfiVerificador(QWidget* padre = nullptr,
                                 std::function<void()> inicializa = nullptr);

    // Makes a right-button press on the kiosk screen open this dialog modally over it, with
    // the screen's `Inicializa` run by "Grabar".
    static void InstalarEn(FrmVerificador& pantalla);

    // Lets the operator choose a font and shows it on `vista`, and on `etiqueta` (bold and
    // italic, and the caption). With `grabarYa` the choice is stored at once under the
    // advertising key of the field that `etiqueta`'s caption names.
    void lblInfoFuente(QLabel* etiqueta, QLabel* vista, bool grabarYa);
    // Shows the stored font of `campo` in `etiqueta`'s caption, bold or italic.
    void CargarInfoFunte(QLabel* etiqueta, const QString& campo, bool publicidad);
    // Stores the normal font of the field `etiqueta` stands for, read from its caption.
    void GrabarInfoFunte(QLabel* etiqueta);
    // The preview's text colour from `txtColorLetra`. Throws ErrorVerificador when the text
    // is not a number.
    void ColorLetra();

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void centrar();
    void construir();
    void cargar();
    // False, with a message and the field selected, when a numeric field is out of its range.
    bool valoresValidos();
    void grabar();
    void recomendada();
    void imprimirClave();
    void buscarFondo();
    void sinFondo(bool marcado);
    void elegirColor(QPushButton* boton);
    void fuentePublicidad(QLabel* etiqueta, const QString& campo);

    std::function<void()> mInicializa;
    // The field each font caption label stands for.
    QHash<QLabel*, QString> mCampos;

    QTabWidget* SSTab1 = nullptr;
    // What the kiosk tells the shopper beyond the price.
    PestanaComprador* mComprador = nullptr;
    // Tab "Configuracion".
    QLineEdit* txtEspera = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optVerificarOferta = nullptr;
    QRadioButton* optPublicidad = nullptr;
    QLineEdit* txtRutaFondo = nullptr;
    QPushButton* cmdRutaFondo = nullptr;
    QLineEdit* txtRutaImagenes = nullptr;
    QPushButton* cmdRutaImagenes = nullptr;
    QLineEdit* txtSimbolo = nullptr;
    QLineEdit* txtTextoVerificador = nullptr;
    QLineEdit* txtLista = nullptr;
    QLineEdit* txtClasPrecio = nullptr;
    QPushButton* CmdImprimirTjt = nullptr;
    // Tab "Verificador".
    QLineEdit* txtColorLetra = nullptr;
    QPushButton* cmdColorLetra = nullptr;
    QLineEdit* txtColorFondo = nullptr;
    QPushButton* cmdColorFondo = nullptr;
    QLabel* lblDes = nullptr;
    QLabel* lblPre = nullptr;
    QLabel* lblCodigo = nullptr;
    QPushButton* cmdDescripcion = nullptr;
    QPushButton* cmdPrecio = nullptr;
    QPushButton* cmdCodigo = nullptr;
    QPushButton* CmdRecomendada = nullptr;
    // Tab "Solo Publicidad".
    QLabel* lblDescArticulo = nullptr;
    QLabel* lblPrecioArticulo = nullptr;
    QPushButton* cmdDescPublicidad = nullptr;
    QPushButton* cmdPrecioPublicidad = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* optSinFondo = nullptr;
    QPushButton* cmdColorPublicidad = nullptr;
    // Outside the tabs.
    QGroupBox* Frame2 = nullptr;
    QRadioButton* OptMedidas[2] = {nullptr, nullptr};
    QGroupBox* frmVistaPrevia = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* lblDescripcion = nullptr;
    QLabel* lblPrecio = nullptr;
    QLabel* lblcodigoBarra = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* cmdsalir = nullptr;
    // Says why "Grabar" is off: some key could not be read.
    QLabel* lblNoLeida = nullptr;
};
