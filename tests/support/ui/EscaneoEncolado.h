#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Queues the keystrokes of a scanner and its Enter: handled whenever the window's thread next
// lets events in (inside a display or rotation wait, say).
inline void EncolarEscaneo(QWidget* destino, const QString& codigo) {
    for (const QChar c : codigo) {
        const int tecla = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        QCoreApplication::postEvent(destino,
                                    new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, c));
        QCoreApplication::postEvent(destino,
                                    new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, c));
    }
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                       Qt::NoModifier, QStringLiteral("\r")));
}
