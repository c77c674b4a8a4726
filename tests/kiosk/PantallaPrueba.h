#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Runs the Qt Test object `prueba` on an offscreen 1920 × 1080 screen at 96 dpi, the kiosk's
// screen. The event dispatcher goes without glib, so that the end of the program (an exception
// in the tests) crosses event handling safely.
template <typename Prueba> int EjecutarEnPantallaKiosco(int argc, char* argv[]) {
    QTemporaryDir carpeta;
    const QString configuracion = carpeta.filePath("pantalla.json");
    QFile archivo(configuracion);
    if (!archivo.open(QIODevice::WriteOnly))
        return 1;
    archivo.write(R"({"screens":[{"name":"kiosco","x":0,"y":0,"width":1920,"height":1080,)"
                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    archivo.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configuracion).toUtf8());
    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("verificador");
    Prueba prueba;
    return QTest::qExec(&prueba, argc, argv);
}
