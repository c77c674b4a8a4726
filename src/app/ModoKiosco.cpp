#include "app/ModoKiosco.h"

#include "core/common/SalidaPrograma.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/fleet/MetricasKiosco.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/service/ServicioKiosco.h"
#include "core/settings/ClavesQuiosco.h"
#include "core/settings/FormatoRegional.h"
#include "core/startup/GlobalesInicio.h"
#include "core/startup/InicioSistema.h"
#include "ui/config/frmConfiVerificador.h"
#include "ui/fleet/MonitoreoKiosco.h"
#include "ui/kiosk/AvisosKiosco.h"
#include "ui/kiosk/EscanerKiosco.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/kiosk/PublicidadVerificador.h"
#include "ui/shopper/ComplementosKiosco.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

// The kiosk as a service: it tells systemd when it is up and alive, keeps the screen on, and
// every way it ends (exit code, lost database, SIGTERM, SIGINT, SIGHUP) says so first and
// writes the scan record's pending scans; an end by signal leaves its closing line in the daily
// log.
class ServicioActivo {
public:
    explicit ServicioActivo(FrmVerificador& ventana)
        : mServicio(ventana, [] { return gDB().gOpenFlag; })
        , mMonitoreo(ventana) {
        sActivo = &mServicio;
        sMonitoreo = &mMonitoreo;
        mServicio.alTerminar([](int senal) {
            TratamientoVerificador::Traza(QStringLiteral("Se cerro el verificador por ") +
                                          ServicioKiosco::nombreSenal(senal) +
                                          QStringLiteral(". "));
            TerminarPrograma(0);
        });
        instalarSalidaPrograma([](int codigo) {
            if (sMonitoreo)
                sMonitoreo->terminar();
            if (sActivo)
                sActivo->terminar();
            std::fflush(nullptr);
            std::_Exit(codigo);
        });
    }
    MonitoreoKiosco& monitoreo() { return mMonitoreo; }
    ~ServicioActivo() {
        instalarSalidaPrograma({});
        sActivo = nullptr;
        sMonitoreo = nullptr;
    }

private:
    static inline ServicioKiosco* sActivo = nullptr;
    static inline MonitoreoKiosco* sMonitoreo = nullptr;
    ServicioKiosco mServicio;
    // Metrics, health and the scan record.
    MonitoreoKiosco mMonitoreo;
};

// The store's regional format. Nobody reads standard error at a kiosk: a name that is not
// known is said in the daily log and /salud, where the store's IT looks.
void FormatoRegionalDelKiosco() {
    QString aviso;
    AplicarFormatoRegional(&aviso);
    if (aviso.isEmpty())
        return;
    TratamientoVerificador::Traza(aviso, EcoBitacora::Prioridad::Aviso);
    MetricasKiosco::global().fijarUltimoError(aviso);
}

} // namespace

int EjecutarKiosco() {
    FormatoRegionalDelKiosco();
    FrmVerificador ventana;
    AvisosKiosco avisos(ventana);
    frmConfiVerificador::InstalarEn(ventana);
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);
    ComplementosKiosco complementos(ventana);
    EscanerKiosco escaner(ventana);
    ServicioActivo servicio(ventana);
    ventana.Cargar();
    return QApplication::exec();
}

int EjecutarKioscoDemo(const QString& carpeta) {
    qputenv("VERIFICADOR_CARPETA", QDir(carpeta).absolutePath().toUtf8());
    FormatoRegionalDelKiosco();
    FijarLineaComando(DemoErp::lineaComandos(carpeta));
    FrmVerificador ventana;
    AvisosKiosco avisos(ventana);
    frmConfiVerificador::InstalarEn(ventana);
    PublicidadVerificador publicidad(ventana);
    ventana.setPublicidad(&publicidad);
    ComplementosKiosco complementos(ventana);
    EscanerKiosco escaner(ventana);
    ServicioActivo servicio(ventana);
    QString textoConexion;
    IniciarSistema(textoConexion, 3);
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const bool grande = pantalla && pantalla->size() == QSize(1920, 1080);
    ClavesQuiosco::Medidas.grabar(grande ? ClavesQuiosco::kMedidasGrande
                                         : ClavesQuiosco::kMedidasChica);
    ventana.CargarPantalla();
    return QApplication::exec();
}
