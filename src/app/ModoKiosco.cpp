#include "app/ModoKiosco.h"

#include "config_dialog/frmConfiVerificador.h"
#include "demo/DemoErp.h"
#include "kiosk/FrmVerificador.h"
#include "kiosk/PublicidadVerificador.h"
#include "settings/Configuracion.h"
#include "startup/GlobalesInicio.h"
#include "startup/InicioSistema.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int EjecutarKiosco() {
    FrmVerificador ventana;
    frmConfiVerificador::InstalarEn(ventana);
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);
    ventana.Cargar();
    return QApplication::exec();
}

int EjecutarKioscoDemo(const QString& carpeta) {
    qputenv("VERIFICADOR_CARPETA", QDir(carpeta).absolutePath().toUtf8());
    FijarLineaComando(DemoErp::lineaComandos(carpeta));
    FrmVerificador ventana;
    frmConfiVerificador::InstalarEn(ventana);
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);
    QString textoConexion;
    IniciarSistema(textoConexion, 3);
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const bool grande = pantalla && pantalla->size() == QSize(1920, 1080);
    GrabaCfg(QStringLiteral("Verificador_Medidas"),
             grande ? QStringLiteral("1920x1080") : QStringLiteral("1280x1024"));
    ventana.CargarPantalla();
    return QApplication::exec();
}
