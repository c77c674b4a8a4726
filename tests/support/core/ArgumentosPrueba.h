#pragma once

#include <QByteArrayList>
#include <QMetaObject>
#include <vector>

// Qt Test runs the functions its arguments name, or all of them. `--salvo F…` (before Qt Test's
// own options) names all of the test's functions but F…, so that one long function can run as a
// ctest entry of its own beside the rest, and a function added later still runs.
class ArgumentosPrueba {
public:
    ArgumentosPrueba(const QMetaObject& prueba, int argc, char* argv[]);

    int argc() { return int(mPunteros.size()) - 1; }
    char** argv() { return mPunteros.data(); }

private:
    QByteArrayList mTextos;
    std::vector<char*> mPunteros; // mTextos' data, then nullptr as a main's argv ends
};
