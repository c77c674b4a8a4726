#include "ui/kiosk/CajaImagen.h"

#include <QMouseEvent>
#include <QPainter>

CajaImagen::CajaImagen(QWidget* parent)
    : QWidget(parent) {
    CuidarFondo();
}

void CajaImagen::setColorFondo(const QColor& color) {
    mColorFondo = color;
    CuidarFondo();
    update();
}

void CajaImagen::setOpaca(bool opaca) {
    mOpaca = opaca;
    CuidarFondo();
    update();
}

void CajaImagen::CuidarFondo() {
    // An opaque box covers what lies under it: the screen's background is not painted there
    // first (a full-screen picture under every scan's answer).
    setAttribute(Qt::WA_OpaquePaintEvent, mOpaca && mColorFondo.alpha() == 255);
}

void CajaImagen::Pintar(const QImage& imagen, const QRect& lugar) {
    mImagen = imagen;
    mLugar = lugar;
    update();
}

void CajaImagen::Limpiar() {
    mImagen = QImage();
    mLugar = QRect();
    update();
}

void CajaImagen::setCargada(const QString& ruta, const QSize& tamano) {
    mRuta = ruta;
    mTamano = tamano;
}

void CajaImagen::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    if (mOpaca)
        pintor.fillRect(rect(), mColorFondo);
    if (!mImagen.isNull())
        pintor.drawImage(mLugar.topLeft(), mImagen);
}

void CajaImagen::mousePressEvent(QMouseEvent* evento) {
    emit presionada(evento->button());
    evento->accept();
}
