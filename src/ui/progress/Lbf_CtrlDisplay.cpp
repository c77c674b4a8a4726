#include "ui/progress/Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {

// The window's design is in twips; at 96 dots per inch 15 twips make one pixel.
constexpr int px(int twips) {
    return (twips + 7) / 15;
}

// A ring of twelve spokes; in frame n the spoke at n o'clock is dark and the ones before it
// fade, so the frames played in order turn clockwise.
QPixmap dibujarCuadro(int numero, QSize tamano) {
    QPixmap cuadro(tamano);
    cuadro.fill(Qt::white);
    QPainter pintor(&cuadro);
    pintor.setRenderHint(QPainter::Antialiasing);
    const double radio = std::min(tamano.width(), tamano.height()) / 2.0 - 4;
    pintor.translate(tamano.width() / 2.0, tamano.height() / 2.0);
    for (int rayo = 0; rayo < Lbf_CtrlDisplay::kCuadros; ++rayo) {
        const int atras =
            (numero - 1 - rayo + Lbf_CtrlDisplay::kCuadros) % Lbf_CtrlDisplay::kCuadros;
        const int gris = std::min(220, 30 + atras * 25);
        pintor.setPen(QPen(QColor(gris, gris, gris), radio / 5, Qt::SolidLine, Qt::RoundCap));
        const double angulo = (rayo + 1) * 2 * M_PI / Lbf_CtrlDisplay::kCuadros;
        const QPointF direccion(std::sin(angulo), -std::cos(angulo));
        pintor.drawLine(direccion * radio * 0.45, direccion * radio);
    }
    return cuadro;
}

} // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(QStringLiteral("Procesando Datos"));
    setFixedSize(px(7845), px(2790));
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    blanco.setColor(QPalette::WindowText, Qt::black);
    setPalette(blanco);
    setAutoFillBackground(true);

    QFont negrita(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    negrita.setStyleHint(QFont::SansSerif);
    const std::array<int, 3> arriba{120, 480, 840};
    for (int i = 0; i < 3; ++i) {
        auto* etiqueta = new QLabel(this);
        etiqueta->setObjectName(QStringLiteral("LblCtrol%1").arg(i));
        etiqueta->setGeometry(0, px(arriba[i]), px(7815), px(290));
        etiqueta->setAlignment(Qt::AlignCenter);
        etiqueta->setFont(negrita);
        etiqueta->setTextFormat(Qt::PlainText);
        mLblCtrol[i] = etiqueta;
    }

    mImage1 = new QLabel(this);
    mImage1->setObjectName(QStringLiteral("Image1"));
    mImage1->setGeometry(px(3480), px(1320), px(1095), px(975));
    for (int numero = 1; numero <= kCuadros; ++numero)
        mCuadros << dibujarCuadro(numero, mImage1->size());

    mCmdDisplayCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    mCmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    mCmdDisplayCancelar->setGeometry(px(3120), px(2400), px(1695), px(375));
    // The caption is the request: once pressed it says so until the window is discarded.
    connect(mCmdDisplayCancelar, &QPushButton::clicked, this,
            [this] { mCmdDisplayCancelar->setText(kAbortado); });

    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    mostrarCuadro(1);
    setWindowOpacity(kOpacidad);

    mTimer1 = new QTimer(this);
    mTimer1->setObjectName(QStringLiteral("Timer1"));
    mTimer1->setInterval(kIntervaloMs);
    connect(mTimer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);
    mTimer1->start();
}

void Lbf_CtrlDisplay::setLinea(int indice, const QString& texto) {
    mLblCtrol.at(indice)->setText(texto);
}

void Lbf_CtrlDisplay::setPermiteCancelar(bool permite) {
    mCmdDisplayCancelar->setVisible(permite);
}

bool Lbf_CtrlDisplay::cancelado() const {
    return mCmdDisplayCancelar->text() == kAbortado;
}

void Lbf_CtrlDisplay::Timer1_Timer() {
    ++mContador;
    mostrarCuadro(mContador);
    if (mContador >= kCuadros)
        mContador = 0;
}

void Lbf_CtrlDisplay::mostrarCuadro(int numero) {
    mImage1->setPixmap(mCuadros.at(numero - 1));
}
