// The program's entry: the kiosk, and the command-line modes of the same executable.

#include "app/Modos.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verificador"));
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    return EjecutarModo(argumentos);
}
