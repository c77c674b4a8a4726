#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The password asked before the configuration dialog opens, when the workstation key
// `ClaveConfiguracion` is set. The kiosk is unattended and shoppers type into it with a
// scanner, so the prompt is confirmed only by a click on "Aceptar": Enter never confirms it
// (a scanned code ends with Enter). Three wrong passwords close it; so does nobody answering
// for `RespuestaAutomatica` seconds. Attempts are traced in the daily log, never what was typed.
class GuardiaConfiguracion : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIntentos = 3;

    // True when the configuration dialog may open: no password is set, or it was given.
    static bool Autorizar(QWidget* padre);

    GuardiaConfiguracion(const QString& clave, int segundosRespuesta, QWidget* padre = nullptr);

    QLineEdit* txtClave = nullptr;
    QLabel* lblAviso = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    int intentosFallidos() const { return mFallidos; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void aceptar();

    QByteArray mClave;
    QTimer* mSinRespuesta = nullptr;
    int mFallidos = 0;
};
