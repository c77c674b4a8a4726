#include "support/ui/RespuestaModal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

QTimer* alAbrirseModal(std::function<void(QWidget*)> accion, QWidget* salvo) {
    auto* sondeo = new QTimer(qApp);
    sondeo->setInterval(10);
    QPointer<QWidget> excluida(salvo);
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, accion, excluida, salvo] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || (salvo && modal == excluida))
            return;
        sondeo->stop();
        sondeo->deleteLater();
        accion(modal);
    });
    sondeo->start();
    return sondeo;
}
