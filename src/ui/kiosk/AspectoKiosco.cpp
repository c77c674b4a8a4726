#include "ui/kiosk/AspectoKiosco.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

QColor AspectoKiosco::Acento(int numero) {
    switch (numero) {
    case 1: // Vista
        return QColor(0x1E, 0x5A, 0xA8);
    case 2: // Luna
        return QColor(0x24, 0x5E, 0xDC);
    case 3: // Royale
        return QColor(0x33, 0x5C, 0x8A);
    case 4: // iTunes
        return QColor(0x4A, 0x4F, 0x57);
    default: // Office 2007
        return QColor(0x15, 0x42, 0x8B);
    }
}

void AspectoKiosco::Aplicar(QWidget* formulario, int numero) {
    const QColor acento = Acento(numero);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette paleta = QApplication::style()->standardPalette();
    paleta.setColor(QPalette::Highlight, acento);
    paleta.setColor(QPalette::Link, acento);
    paleta.setColor(QPalette::Button, acento.lighter(185));
    formulario->setPalette(paleta);
}

void AspectoKiosco::Decorar(QWidget* formulario) {
    // The welcome bar darkens whatever background lies under it, so it suits every store's
    // pictures.
    if (auto* barra = formulario->findChild<QFrame*>(QStringLiteral("frmTexto"))) {
        barra->setAutoFillBackground(true);
        QPalette colores = barra->palette();
        colores.setColor(QPalette::Window, QColor(0, 0, 0, 150));
        barra->setPalette(colores);
    }
    if (auto* texto = formulario->findChild<QLabel*>(QStringLiteral("lblTexto"))) {
        QPalette colores = texto->palette();
        colores.setColor(QPalette::WindowText, Qt::white);
        texto->setPalette(colores);
        QFont fuente = texto->font();
        fuente.setPointSize(20);
        texto->setFont(fuente);
    }
    if (auto* codigo = formulario->findChild<QLabel*>(QStringLiteral("lblCodigo"))) {
        QPalette colores = codigo->palette();
        colores.setColor(QPalette::WindowText, QColor(0x33, 0x3A, 0x45));
        codigo->setPalette(colores);
    }
    if (auto* codigo = formulario->findChild<QLineEdit*>(QStringLiteral("txtCodigo"))) {
        codigo->setStyleSheet(QStringLiteral(
            "QLineEdit { background: rgba(255, 255, 255, 40); color: white; border: 1px solid "
            "rgba(255, 255, 255, 90); border-radius: 4px; padding: 0 6px; font: 11pt 'Arial'; }"
            "QLineEdit:disabled { color: rgba(255, 255, 255, 120); }"));
    }
}

void AspectoKiosco::PintarFondoVacio(QPainter& pintor, const QRect& area) {
    QLinearGradient degradado(area.topLeft(), area.bottomLeft());
    degradado.setColorAt(0, QColor(0xF7, 0xF9, 0xFC));
    degradado.setColorAt(1, QColor(0xDD, 0xE6, 0xF1));
    pintor.fillRect(area, degradado);
}
