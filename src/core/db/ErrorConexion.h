#pragma once

#include <QString>

// One entry of a connection's error collection, with the four attributes the error dialogs
// show, plus the component that raised it.
struct ErrorConexion {
    QString SQLState;
    long Number = 0;
    QString Description;
    long NativeError = 0;
    QString Source;
};
