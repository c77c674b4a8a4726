#pragma once

// Answers the next modal dialog of type T that the code under test opens: polls until it is
// the active modal widget, then hands it to `responder` (which accepts or rejects it). A
// dialog the responder leaves open (a failed check returned early) is rejected and the test
// fails, so a test never hangs on a dialog nobody answers.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

template <typename T> void alAbrirse(std::function<void(T*)> responder) {
    auto* reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, responder] {
        auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        reloj->stop();
        reloj->deleteLater();
        QPointer<QDialog> abierto(dialogo);
        responder(dialogo);
        if (abierto && abierto->isVisible()) {
            abierto->done(QDialog::Rejected);
            QTest::qFail("the dialog was left open", __FILE__, __LINE__);
        }
    });
    reloj->start();
}
