#pragma once

// Runs a Qt Test object on a kiosk monitor: the offscreen platform's screen made `tamano`.

#include "support/core/Prueba.h"

#include <QApplication>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

template <typename Prueba> int EjecutarEnPantalla(int argc, char* argv[], QSize tamano) {
    QTemporaryDir carpeta;
    const QString config = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile archivo(config);
    if (!archivo.open(QIODevice::WriteOnly))
        return 1;
    archivo.write(QStringLiteral(R"({"screens": [{"name": "quiosco", "x": 0, "y": 0, "width": %1,
                     "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                      .arg(tamano.width())
                      .arg(tamano.height())
                      .toUtf8());
    archivo.close();
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    if (plataforma.startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication aplicacion(argc, argv);
    Prueba prueba;
    return QTest::qExec(&prueba, argc, argv);
}

template <typename Prueba> int EjecutarEnPantallaQuiosco(int argc, char* argv[]) {
    return EjecutarEnPantalla<Prueba>(argc, argv, QSize(1280, 1024));
}

// The run of a test class on a 1280 x 1024 kiosk monitor.
#define PRUEBA_EN_PANTALLA_QUIOSCO(Clase)                                                          \
    VERIFICADOR_REGISTRAR_PRUEBA(&EjecutarEnPantallaQuiosco<Clase>)
