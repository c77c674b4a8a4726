#pragma once

#include "ui/common/EntornoQt.h"
#include <QApplication>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

// Runs the Qt Test object `prueba` on offscreen screens of `tamanos` pixels at 96 dpi, side by
// side; the first is the primary one. The event dispatcher goes without glib, so that the end
// of the program (an exception in the tests) crosses event handling safely.
template <typename Prueba>
int EjecutarEnPantallas(int argc, char* argv[], const QList<QSize>& tamanos) {
    QTemporaryDir carpeta;
    const QString configuracion = carpeta.filePath("pantalla.json");
    QFile archivo(configuracion);
    if (!archivo.open(QIODevice::WriteOnly))
        return 1;
    QByteArrayList pantallas;
    int x = 0;
    for (const QSize& tamano : tamanos) {
        pantallas << QStringLiteral(R"({"name":"kiosco%1x%2","x":%3,"y":0,"width":%1,)"
                                    R"("height":%2,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1})")
                         .arg(tamano.width())
                         .arg(tamano.height())
                         .arg(x)
                         .toUtf8();
        x += tamano.width();
    }
    archivo.write(R"({"screens":[)" + pantallas.join(',') + "]}");
    archivo.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configuracion).toUtf8());
    PrepararEntornoQt();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("verificador");
    Prueba prueba;
    return QTest::qExec(&prueba, argc, argv);
}

// The same on one 1920 × 1080 screen, the kiosk's.
template <typename Prueba> int EjecutarEnPantallaKiosco(int argc, char* argv[]) {
    return EjecutarEnPantallas<Prueba>(argc, argv, {QSize(1920, 1080)});
}
