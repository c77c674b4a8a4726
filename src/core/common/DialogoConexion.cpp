#include "core/common/DialogoConexion.h"

namespace {
DialogoConexion* gDialogo = nullptr;
}

DialogoConexion* dialogoConexion() {
    return gDialogo;
}

DialogoConexion* instalarDialogoConexion(DialogoConexion* nuevo) {
    DialogoConexion* anterior = gDialogo;
    gDialogo = nuevo;
    return anterior;
}
