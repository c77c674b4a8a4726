#include "support/core/ArgumentosPrueba.h"

#include <QMetaMethod>

namespace {

// The functions Qt Test would run: private slots without parameters, but its own hooks and the
// data functions.
QByteArrayList FuncionesDePrueba(const QMetaObject& prueba) {
    static const QByteArrayList kGanchos = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QByteArrayList funciones;
    for (int i = prueba.methodOffset(); i < prueba.methodCount(); ++i) {
        const QMetaMethod metodo = prueba.method(i);
        if (metodo.methodType() != QMetaMethod::Slot || metodo.access() != QMetaMethod::Private ||
            metodo.parameterCount() != 0)
            continue;
        const QByteArray nombre = metodo.name();
        if (!kGanchos.contains(nombre) && !nombre.endsWith("_data"))
            funciones << nombre;
    }
    return funciones;
}

} // namespace

ArgumentosPrueba::ArgumentosPrueba(const QMetaObject& prueba, int argc, char* argv[]) {
    int i = 0;
    if (argc > 0)
        mTextos << argv[i++];
    if (i < argc && QByteArray(argv[i]) == "--salvo") {
        QByteArrayList salvo;
        for (++i; i < argc && argv[i][0] != '-'; ++i)
            salvo << argv[i];
        for (const QByteArray& funcion : FuncionesDePrueba(prueba))
            if (!salvo.contains(funcion))
                mTextos << funcion;
    }
    for (; i < argc; ++i)
        mTextos << argv[i];
    for (QByteArray& texto : mTextos)
        mPunteros.push_back(texto.data());
    mPunteros.push_back(nullptr);
}
