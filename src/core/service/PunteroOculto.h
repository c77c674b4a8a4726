#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// Hides the mouse pointer after `espera` without movement and shows it again when the mouse
// moves or a button is pressed. Events are only watched, never taken: the operator's right
// button works whether the pointer shows or not.
class PunteroOculto : public QObject {
    Q_OBJECT

public:
    explicit PunteroOculto(std::chrono::milliseconds espera = std::chrono::seconds(5),
                           QObject* parent = nullptr);
    ~PunteroOculto() override;

    bool oculto() const { return mOculto; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ocultar();
    void mostrar();

    QTimer mQuieto;
    bool mOculto = false;
};
