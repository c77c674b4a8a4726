#include "ui/shopper/ComplementosKiosco.h"

#include "core/common/ErrorVerificador.h"
#include "core/db/DB_Dll.h"
#include "core/screen/TratamientoVerificador.h"
#include "core/screen/VistaPantalla.h"
#include "core/settings/Configuracion.h"
#include "core/shopper/Locutor.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/shopper/PanelComprador.h"

ComplementosKiosco::ComplementosKiosco(FrmVerificador& pantalla)
    : QObject(&pantalla)
    , mPantalla(pantalla)
    , mPanel(new PanelComprador(pantalla, *pantalla.lblPrecioArticulo)) {
    pantalla.setResolucion([this](DB_Dll& sesion, QString& codigo, Recordset& articulo) {
        const bool encontrado = mComplementos.Resolver(sesion, codigo, articulo);
        if (const auto& gs1 = mComplementos.gs1Escaneo())
            emit gs1Leido(*gs1);
        return encontrado;
    });
    connect(&pantalla, &FrmVerificador::inicializada, this, [this] {
        mComplementos = Complementos::Leer([](const QString& clave) { return Cfg(clave); });
        if (!mComplementos.voz().mActiva)
            mLocutor.reset();
        else if (mLocutor)
            mLocutor->FijarAjustes(mComplementos.voz());
    });
    mVoz.setSingleShot(true);
    mVoz.setInterval(0);
    connect(&mVoz, &QTimer::timeout, this, [this] {
        emit hablando(mTextoHablado);
        if (!mLocutor)
            mLocutor = std::make_unique<Locutor>(mComplementos.voz());
        mLocutor->Decir(mTextoHablado);
    });
    connect(&pantalla, &FrmVerificador::codigoRecibido, this, [this] {
        mVoz.stop();
        if (mLocutor)
            mLocutor->Callar();
        mEnEscaneo = true;
    });
    pantalla.setDetalle([this](const FilaPresentacion& fila) { return Detalle(fila); });
    connect(&pantalla, &FrmVerificador::detallesPorUbicar, mPanel, &PanelComprador::Mostrar);
    connect(&pantalla, &FrmVerificador::escaneoAtendido, this, [this] {
        mEnEscaneo = false;
        mComplementos.TerminarEscaneo();
    });
}

ComplementosKiosco::~ComplementosKiosco() = default;

DetalleComprador ComplementosKiosco::Detalle(const FilaPresentacion& fila) {
    DetalleComprador detalle;
    try {
        detalle = mComplementos.Detalle(gDB(), fila, mPantalla.mAjustes.mSimbolo, mEnEscaneo);
        // A setting that fails switched its detail off: said once, no box, scans go on.
        if (const auto fallido = mComplementos.TomarAjusteFallido())
            TratamientoVerificador::Anotar(*fallido, QStringLiteral("Detalle para el cliente. "));
    } catch (const ErrorVerificador& error) {
        // The article stays on the screen as the ERP gives it; the fault goes to the daily log.
        TratamientoVerificador::Traza(QStringLiteral("Detalle para el cliente omitido. ") +
                                      error.descripcion());
    }
    // Said once the screen has been painted.
    if (mEnEscaneo && !detalle.textoHablado.isEmpty()) {
        mTextoHablado = detalle.textoHablado;
        mVoz.start();
    }
    return detalle;
}
