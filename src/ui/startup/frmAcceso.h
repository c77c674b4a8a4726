#pragma once

#include "core/common/DialogoConexion.h"
#include "core/startup/RegistroConexion.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The connection dialog "Control de Acceso": the operator picks a registered connection or
// types one, can register it after testing it, and can put a desktop launcher for it.
// Shown by the session when connection parameters are missing and by start-up for each
// login retry.
class frmAcceso : public QDialog, public DialogoConexion {
    Q_OBJECT

public:
    explicit frmAcceso(QWidget* parent = nullptr);

    // Loads the dialog on first use, fills the boxes from `datos` (keeping the operator's
    // record, port and platform when `datos` is the connection it last gave), and shows it
    // modally. A request made while the dialog is already open (from inside its own
    // "Registrar") is answered as cancelled.
    bool pedir(DatosConexion& datos) override;

    // True after "Conectar", false after "Cancelar" or closing the window.
    bool Aceptar() const { return mAceptar; }

public slots:
    void bcAceptar_Click();
    void bcCancelar_Click();
    void CmdRegistrar_Click();
    void CmdLineaComando_Click();
    void AsignarDatosBase();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Placeholder text the box shows while empty, by the box's name.
    static QString TextoInicial(const QLineEdit* caja);
    void Form_Load();
    void llenarlist();
    void DatosBase(const QString& nombreConexion);
    void MensajeInicial(QLineEdit* caja);
    void RegistrarBases();
    // What the boxes hold, for "Registrar".
    RegistroConexion::Cajas CajasRegistro() const;
    void AbrirSitioWeb();
    // The first of the boxes a launcher needs (user, database, server) that is blank or
    // still shows its placeholder; nullptr when all are filled.
    QLineEdit* PrimeraCajaVacia() const;
    // The box's name as its label shows it.
    QString NombreCaja(const QLineEdit* caja) const;
    // The server box with the port of the record picked from the list, which the box itself
    // does not show.
    QString ServidorConPuerto() const;

    QLineEdit* mTxtUserId = nullptr;
    QLineEdit* mTxtUserPassword = nullptr;
    QLineEdit* mTxtDbName = nullptr;
    QLineEdit* mTxtServidor = nullptr;
    QLineEdit* mTxtPuerto = nullptr;
    QComboBox* mCboPlataformaDB = nullptr;
    QListWidget* mLstBases = nullptr;
    QPushButton* mBcAceptar = nullptr;
    QPushButton* mBcCancelar = nullptr;
    QPushButton* mCmdRegistrar = nullptr;
    QPushButton* mCmdLineaComando = nullptr;
    QLabel* mLblSitioWeb = nullptr;

    bool mAceptar = false;
    // The user and password typed when "Conectar" was pressed, untrimmed.
    QString mUsuarioSistema;
    QString mClaveSistema;
    QString mRutaBases;
    // The list record last looked up.
    QString mServidor;
    QString mBaseDatos;
    QString mPuerto;
    // Port of the record shown by the list, until the operator edits the server box.
    QString mPuertoElegido;
    bool mCargado = false;
    // What the last "Conectar" gave back to the caller.
    std::optional<DatosConexion> mDevuelto;
};
