#pragma once

// Answers the next modal dialog of type T that the code under test opens: polls until it is
// the active modal widget, then hands it to `responder` (which accepts or rejects it).

#include <QApplication>
#include <QTimer>
#include <functional>

template <typename T> void alAbrirse(std::function<void(T*)> responder) {
    auto* reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, responder] {
        if (auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget())) {
            reloj->stop();
            reloj->deleteLater();
            responder(dialogo);
        }
    });
    reloj->start();
}
