#include "ui/config/GuardiaConfiguracion.h"

#include "core/common/Comun.h"
#include "core/common/Operador.h"
#include "core/screen/TratamientoVerificador.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Compares without stopping at the first difference, so that the time taken tells nothing
// of how much of a password was right.
bool Iguales(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diferencia = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferencia == 0;
}

} // namespace

bool GuardiaConfiguracion::Autorizar(QWidget* padre) {
    const QString clave = AjusteEquipo(QStringLiteral("ClaveConfiguracion"));
    if (clave.isEmpty())
        return true;
    GuardiaConfiguracion guardia(clave, segundosRespuestaAutomatica(), padre);
    const bool autorizado = guardia.exec() == QDialog::Accepted;
    TratamientoVerificador::Traza(autorizado ? QStringLiteral("Configuracion: clave aceptada. ")
                                             : QStringLiteral("Configuracion: no autorizada. "));
    return autorizado;
}

GuardiaConfiguracion::GuardiaConfiguracion(const QString& clave, int segundosRespuesta,
                                           QWidget* padre)
    : QDialog(padre)
    , mClave(clave.toUtf8()) {
    setObjectName(QStringLiteral("GuardiaConfiguracion"));
    setWindowTitle(QStringLiteral("Configuracion de verificador"));
    setModal(true);
    auto* etiqueta = new QLabel(QStringLiteral("Clave de configuración:"), this);
    txtClave = new QLineEdit(this);
    txtClave->setObjectName(QStringLiteral("txtClave"));
    txtClave->setEchoMode(QLineEdit::Password);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // No default button: Enter must not press one.
    for (QPushButton* boton : {cmdAceptar, cmdCancelar}) {
        boton->setAutoDefault(false);
        boton->setDefault(false);
    }
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(cmdAceptar, QDialogButtonBox::AcceptRole);
    botones->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(etiqueta);
    disposicion->addWidget(txtClave);
    disposicion->addWidget(lblAviso);
    disposicion->addWidget(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, &GuardiaConfiguracion::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    mSinRespuesta = new QTimer(this);
    mSinRespuesta->setSingleShot(true);
    connect(mSinRespuesta, &QTimer::timeout, this, &QDialog::reject);
    mSinRespuesta->start(segundosRespuesta * 1000);
    txtClave->setFocus(Qt::OtherFocusReason);
}

void GuardiaConfiguracion::keyPressEvent(QKeyEvent* evento) {
    // Enter and Return are swallowed: a scanned code never confirms the prompt.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void GuardiaConfiguracion::aceptar() {
    const QByteArray escrita = txtClave->text().toUtf8();
    txtClave->setText(QString());
    if (!escrita.isEmpty() && Iguales(escrita, mClave)) {
        accept();
        return;
    }
    ++mFallidos;
    TratamientoVerificador::Traza(
        QStringLiteral("Configuracion: clave incorrecta (intento %1). ").arg(mFallidos));
    if (mFallidos >= kIntentos) {
        reject();
        return;
    }
    const int quedan = kIntentos - mFallidos;
    lblAviso->setText(quedan == 1
                          ? QStringLiteral("Clave incorrecta. Queda 1 intento.")
                          : QStringLiteral("Clave incorrecta. Quedan %1 intentos.").arg(quedan));
    txtClave->setFocus(Qt::OtherFocusReason);
    mSinRespuesta->start();
}
