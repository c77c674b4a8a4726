#pragma once

// Drives the configuration dialog as the operator does: finds controls by their design names,
// brings their tab to the front, clicks and types.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace ManejoDialogo {

template <typename T = QWidget> T* control(QWidget* dialogo, const QString& nombre) {
    T* encontrado = dialogo->findChild<T*>(nombre);
    if (!encontrado)
        qFatal("no control named %s", qPrintable(nombre));
    return encontrado;
}

// Brings the tab holding `c` to the front, as the operator does before using it.
inline void mostrarPestana(QWidget* c) {
    auto* pestanas = c->window()->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->widget(i)->isAncestorOf(c))
            pestanas->setCurrentIndex(i);
}

inline void pulsar(QWidget* dialogo, const QString& nombre) {
    auto* boton = control<QAbstractButton>(dialogo, nombre);
    mostrarPestana(boton);
    QVERIFY2(boton->isVisible() && boton->isEnabled(), qPrintable(nombre));
    // Option and check boxes take the click on their mark, at the left.
    const bool conMarca = qobject_cast<QRadioButton*>(boton) || qobject_cast<QCheckBox*>(boton);
    QTest::mouseClick(boton, Qt::LeftButton, {},
                      conMarca ? QPoint(8, boton->height() / 2) : boton->rect().center());
}

inline void escribir(QWidget* dialogo, const QString& nombre, const QString& texto) {
    auto* caja = control<QLineEdit>(dialogo, nombre);
    mostrarPestana(caja);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    for (const QChar letra : texto) {
        if (letra.unicode() < 128)
            QTest::keyClick(caja, letra.toLatin1());
        else // what QTest cannot name, typed as the text it produces
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(letra),
                                Qt::NoModifier);
    }
}

} // namespace ManejoDialogo
