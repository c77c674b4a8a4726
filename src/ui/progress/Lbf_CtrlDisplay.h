#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTimer;

// The progress sign's window: borderless, centred, partly transparent, with three bold lines,
// a busy animation and an optional cancel button. Driven by Dll_Display.
class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCuadros = 12;
    static constexpr int kIntervaloMs = 100;
    static constexpr double kOpacidad = 200 / 255.0;
    // The cancel button's caption once pressed: the cancel request itself.
    static inline const QString kAbortado = QStringLiteral("Abortado");

    explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);

    void setLinea(int indice, const QString& texto);
    void setPermiteCancelar(bool permite);
    bool cancelado() const;

    // The frame counter (0 to 11; the frame shown is the counter's last value from 1 to 12).
    int contador() const { return mContador; }
    // Frame `numero` (1 to 12) of the animation, as drawn.
    const QPixmap& cuadro(int numero) const { return mCuadros.at(numero - 1); }

public slots:
    // One animation step; the timer calls it every 100 ms.
    void Timer1_Timer();

private:
    void mostrarCuadro(int numero);

    std::array<QLabel*, 3> mLblCtrol{};
    QLabel* mImage1 = nullptr;
    QPushButton* mCmdDisplayCancelar = nullptr;
    QTimer* mTimer1 = nullptr;
    QList<QPixmap> mCuadros;
    qint16 mContador = 0;
};
