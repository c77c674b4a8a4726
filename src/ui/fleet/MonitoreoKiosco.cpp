#include "ui/fleet/MonitoreoKiosco.h"

#include "core/common/Comun.h"
#include "core/db/DB_Dll.h"
#include "core/db/Reconexion.h"
#include "core/fleet/MetricasKiosco.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/settings/ClavesQuiosco.h"
#include "ui/kiosk/FrmVerificador.h"

#include <QCoreApplication>
#include <QLabel>

MonitoreoKiosco::MonitoreoKiosco(FrmVerificador& ventana)
    : mMetricas(MetricasKiosco::global())
    , mSeguimiento(ventana.lblDescArticulo) {
    connect(&ventana, &FrmVerificador::codigoRecibido, &mSeguimiento,
            &SeguimientoEscaneos::codigoRecibido);
    connect(&ventana, &FrmVerificador::codigoSalida, &mSeguimiento,
            &SeguimientoEscaneos::codigoSalida);
    connect(&ventana, &FrmVerificador::escaneoResuelto, this,
            [this](const ResultadoEscaneo& resultado) {
                mSeguimiento.escaneoResuelto(resultado);
                for (qsizetype i = 0; i < resultado.notas.preciosNoUtilizables.size(); ++i)
                    mMetricas.precioInvalido();
            });
    connect(&ventana, &FrmVerificador::respuestaMostrada, &mSeguimiento,
            [this] { mSeguimiento.respuestaMostrada(); });
    connect(&ventana, &FrmVerificador::escaneoAtendido, &mSeguimiento,
            &SeguimientoEscaneos::escaneoAtendido);
    connect(&mSeguimiento, &SeguimientoEscaneos::escaneoTerminado, this,
            &MonitoreoKiosco::escaneoTerminado);
    connect(&ventana, &FrmVerificador::servicioCambiado, this, [this](bool fuera) {
        if (mRegistro)
            mRegistro->anotarServicio(QDateTime::currentDateTime(), fuera,
                                      fuera ? Reconexion::CausaFueraDeServicio() : QString());
    });
    // The report names the store by the ERP's business name, read where the settings are.
    connect(&ventana, &FrmVerificador::inicializada, this, [this] {
        const QString nombre = ClavesQuiosco::Nombre.leer().trimmed();
        if (mRegistro && !nombre.isEmpty())
            mRegistro->anotarComercio(nombre);
    });

    bool numero = false;
    const int dias = AjusteEquipo(QStringLiteral("DiasEscaneos")).trimmed().toInt(&numero);
    if (!numero || dias < 1)
        TratamientoVerificador::Traza(
            QStringLiteral("Valor no válido de DiasEscaneos en cn000pr.ini: se usa %1")
                .arg(RegistroEscaneos::kDiasPorDefecto));
    mRegistro = std::make_unique<RegistroEscaneos>(
        RegistroEscaneos::rutaPorDefecto(),
        numero && dias > 0 ? dias : RegistroEscaneos::kDiasPorDefecto, 32, 500,
        RegistroEscaneos::kReintentoPorDefectoMs, [this](qint64 cantidad, const QString& causa) {
            // On the record's thread: the counter is atomic, the log line is the window's.
            mMetricas.escaneosPerdidos(std::uint64_t(cantidad));
            QMetaObject::invokeMethod(
                this, [this, cantidad, causa] { escaneosPerdidos(cantidad, causa); },
                Qt::QueuedConnection);
        });
    if (!mRegistro->abierto())
        TratamientoVerificador::Traza(QStringLiteral("Registro de escaneos no disponible: ") +
                                      TratamientoVerificador::UnaLinea(mRegistro->error()));

    QString error;
    const QString clave = AjusteEquipo(QStringLiteral("Metricas"));
    DireccionMetricas direccion = DireccionMetricas::Leer(clave, &error);
    if (!error.isEmpty()) {
        TratamientoVerificador::Traza(error + QStringLiteral(": se usa ") +
                                      DireccionMetricas::porDefecto());
        direccion = DireccionMetricas::Leer(DireccionMetricas::porDefecto());
    }
    if (direccion.activa()) {
        mServidor = std::make_unique<ServidorMetricas>(direccion, mMetricas);
        if (!mServidor->iniciar())
            TratamientoVerificador::Traza(
                QStringLiteral("Métricas: no se pudo escuchar en %1:%2: %3")
                    .arg(direccion.direccion().toString())
                    .arg(direccion.puerto())
                    .arg(mServidor->error()));
    }
    muestrear();
    connect(&mMuestreo, &QTimer::timeout, this, &MonitoreoKiosco::muestrear);
    mMuestreo.start(1000);
}

MonitoreoKiosco::~MonitoreoKiosco() {
    terminar();
    if (mServidor)
        mServidor->detener();
}

void MonitoreoKiosco::terminar() {
    // The scan on the screen when the program ends is recorded as it stands.
    mSeguimiento.terminar();
    if (!mRegistro)
        return;
    const qint64 sinGuardar = mRegistro->volcar();
    // The losses the record reported meanwhile are on their way to this thread: taken in first.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    for (const QString& linea : mPerdidas.Totales())
        TratamientoVerificador::Traza(linea);
    mPerdidas = PerdidasRegistro();
    if (sinGuardar > 0)
        TratamientoVerificador::Traza(
            QStringLiteral("Registro de escaneos: %1 escaneos sin guardar al terminar: %2")
                .arg(sinGuardar)
                .arg(TratamientoVerificador::UnaLinea(mRegistro->causa())));
}

void MonitoreoKiosco::escaneosPerdidos(qint64 cantidad, const QString& causa) {
    if (const auto linea = mPerdidas.Perdidos(cantidad, causa))
        TratamientoVerificador::Traza(*linea);
}

void MonitoreoKiosco::escaneoTerminado(const Escaneo& escaneo) {
    mMetricas.registrarEscaneo(escaneo);
    Escaneo anotado = escaneo;
    // The exit code opens the kiosk to whoever reads it: the record keeps it masked, as the
    // daily log does.
    if (anotado.resultado == Escaneo::Resultado::Salida)
        anotado.codigo = QStringLiteral("*****");
    mRegistro->anotar(anotado);
    if (anotado.resultado == Escaneo::Resultado::Salida)
        terminar();
}

void MonitoreoKiosco::muestrear() {
    mMetricas.fijarSesionAbierta(gDB().gOpenFlag);
    if (gDB().gDBName != mBaseInformada || mBaseInformada.isNull()) {
        mBaseInformada = gDB().gDBName.isNull() ? QStringLiteral("") : gDB().gDBName;
        mMetricas.fijarInformacion(mBaseInformada, NombreEquipo());
    }
}
