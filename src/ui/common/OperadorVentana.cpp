#include "ui/common/OperadorVentana.h"

#include "ui/common/GuardiaTeclas.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <memory>

namespace {

struct Boton {
    int respuesta;
    const char* texto;
};

const Boton kAceptar{Operador::Aceptar, "Aceptar"};
const Boton kCancelar{Operador::Cancelar, "Cancelar"};
const Boton kAbortar{Operador::Abortar, "&Anular"};
const Boton kReintentar{Operador::Reintentar, "&Reintentar"};
const Boton kIgnorar{Operador::Ignorar, "&Omitir"};
const Boton kSi{Operador::Si, "&Sí"};
const Boton kNo{Operador::No, "&No"};

// Buttons of each style, left to right, and the one that answers Esc and the window's close
// (Cancel where there is one, otherwise the most cautious answer).
struct Estilo {
    QList<Boton> botones;
    int escape;
};

const std::array<Estilo, 6> kEstilos{{
    {{kAceptar}, 0},
    {{kAceptar, kCancelar}, 1},
    {{kAbortar, kReintentar, kIgnorar}, 0},
    {{kSi, kNo, kCancelar}, 2},
    {{kSi, kNo}, 1},
    {{kReintentar, kCancelar}, 1},
}};

const char* const kPropiedadRespuesta = "respuesta";

const Estilo& estiloDe(int estilo) {
    const int indice = estilo & 7;
    return indice < int(kEstilos.size()) ? kEstilos[indice] : kEstilos[0];
}

QMessageBox::Icon iconoDe(int estilo) {
    switch (estilo & 0x70) {
    case Operador::Critico:
        return QMessageBox::Critical;
    case Operador::Pregunta:
        return QMessageBox::Question;
    case Operador::Exclamacion:
        return QMessageBox::Warning;
    case Operador::Informacion:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The program's texts end lines with CR, LF or CR LF; a plain-text box breaks only on LF.
QString lineasDe(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

} // namespace

QMessageBox* OperadorVentana::crearCaja(const QString& texto, int estilo, const QString& titulo) {
    auto* caja = new QMessageBox(iconoDe(estilo), titulo, lineasDe(texto));
    // Outside text (error descriptions, names) is shown as typed, never as markup.
    caja->setTextFormat(Qt::PlainText);
    const Estilo& definicion = estiloDe(estilo);
    QList<QPushButton*> botones;
    for (const Boton& boton : definicion.botones) {
        // One role for all keeps the platform's order instead of the desktop's.
        QPushButton* creado =
            caja->addButton(QString::fromUtf8(boton.texto), QMessageBox::ActionRole);
        creado->setProperty(kPropiedadRespuesta, boton.respuesta);
        botones << creado;
    }
    caja->setEscapeButton(botones[definicion.escape]);
    caja->setDefaultButton(botones.value((estilo >> 8) & 3, botones.first()));
    return caja;
}

int OperadorVentana::respuesta(const QMessageBox& caja) {
    const QAbstractButton* pulsado =
        caja.clickedButton() ? caja.clickedButton() : caja.escapeButton();
    return pulsado ? pulsado->property(kPropiedadRespuesta).toInt() : Operador::Cancelar;
}

int OperadorVentana::mostrarMensaje(const QString& texto, int estilo, const QString& titulo) {
    const std::unique_ptr<QMessageBox> caja(crearCaja(texto, estilo, titulo));
    // The window the keys went to before the box; it has them again once the box is gone.
    const QPointer<QWidget> previa = QApplication::activeWindow();
    // Modal to no window (it has no parent): a window blocked by a modal one loses the keys
    // typed into it before any filter sees them. The guard keeps keys and clicks off the rest.
    caja->setWindowModality(Qt::WindowModal);
    const GuardiaTeclas guardia(caja.get(), mDestinoTeclas);
    // A box that closes while it has the focus leaves no window with it, and the keys typed then
    // would be lost: the window before it takes the focus back first (its activation is taken
    // before the keys: they are input, it is not), while the box is still up.
    const auto devolverFoco = [&previa] {
        if (!previa || !previa->isVisible() || previa->isActiveWindow())
            return;
        previa->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QObject::connect(caja.get(), &QMessageBox::buttonClicked, caja.get(), devolverFoco);
    const int sigue = respuestaAutomatica(texto, estilo, titulo);
    bool sola = false;
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, caja.get(), [&] {
        for (QAbstractButton* boton : caja->buttons()) {
            if (boton->property(kPropiedadRespuesta).toInt() == sigue) {
                sola = true;
                boton->click();
                return;
            }
        }
    });
    plazo.start(segundosRespuestaAutomatica() * 1000);
    caja->exec();
    plazo.stop();
    devolverFoco();
    const int dada = respuesta(*caja);
    anotarRespuesta(texto, titulo, dada, sola);
    if (sola && mAlResponderSolo)
        mAlResponderSolo(titulo, dada);
    return dada;
}
