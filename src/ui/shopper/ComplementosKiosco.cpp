#include "ui/shopper/ComplementosKiosco.h"

#include "core/scan/PantallaEscaneo.h"
#include "core/shopper/Locutor.h"
#include "ui/kiosk/FrmVerificador.h"
#include "ui/shopper/PanelComprador.h"

ComplementosKiosco::ComplementosKiosco(FrmVerificador& pantalla)
    : QObject(&pantalla)
    , mPantalla(pantalla)
    , mPanel(new PanelComprador(pantalla, *pantalla.lblPrecioArticulo)) {
    connect(&pantalla, &FrmVerificador::inicializada, this, [this] {
        const AjustesVoz& voz = mPantalla.atencion().complementos().voz();
        if (!voz.mActiva)
            mLocutor.reset();
        else if (mLocutor)
            mLocutor->FijarAjustes(voz);
    });
    mVoz.setSingleShot(true);
    mVoz.setInterval(0);
    connect(&mVoz, &QTimer::timeout, this, [this] {
        emit hablando(mTextoHablado);
        if (!mLocutor)
            mLocutor = std::make_unique<Locutor>(mPantalla.atencion().complementos().voz());
        mLocutor->Decir(mTextoHablado);
    });
    connect(&pantalla, &FrmVerificador::codigoRecibido, this, [this] {
        mVoz.stop();
        if (mLocutor)
            mLocutor->Callar();
    });
    connect(&pantalla, &FrmVerificador::articuloEnPantalla, this, &ComplementosKiosco::Decir);
    connect(&pantalla, &FrmVerificador::detallesPorUbicar, mPanel, &PanelComprador::Mostrar);
}

ComplementosKiosco::~ComplementosKiosco() = default;

void ComplementosKiosco::Decir(const PantallaEscaneo& pantalla) {
    // Said once the screen has been painted.
    if (pantalla.detalle.textoHablado.isEmpty())
        return;
    mTextoHablado = pantalla.detalle.textoHablado;
    mVoz.start();
}
