#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// A picture box: a background colour with one picture painted at a place inside it. It also
// serves as a picture holder, remembering which file was loaded into it and its size.
class CajaImagen : public QWidget {
    Q_OBJECT

public:
    explicit CajaImagen(QWidget* parent = nullptr);

    void setColorFondo(const QColor& color);
    QColor colorFondo() const { return mColorFondo; }
    // The background is painted only when opaque (a holder inside a box stays transparent).
    void setOpaca(bool opaca);

    // Paints `imagen` at `lugar` (pixels of this box), replacing what was painted.
    void Pintar(const QImage& imagen, const QRect& lugar);
    // Removes the painted picture.
    void Limpiar();
    QImage imagenPintada() const { return mImagen; }
    QRect lugarPintado() const { return mLugar; }

    // The holder's loaded picture: its file and pixel size (empty when none is loaded).
    void setCargada(const QString& ruta, const QSize& tamano);
    QString rutaCargada() const { return mRuta; }
    QSize tamanoCargado() const { return mTamano; }

signals:
    void presionada(Qt::MouseButton boton);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void CuidarFondo();

    QColor mColorFondo = Qt::white;
    bool mOpaca = true;
    QImage mImagen;
    QRect mLugar;
    QString mRuta;
    QSize mTamano;
};
