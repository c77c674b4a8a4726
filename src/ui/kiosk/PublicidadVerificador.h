#pragma once

#include "core/common/EjecutorPasos.h"
#include "core/pictures/DescargaPublicidad.h"
#include "core/screen/RotacionOfertas.h"
#include "ui/kiosk/PublicidadPantalla.h"

class FrmVerificador;

// The idle modes of the kiosk screen. The offer rotation runs its passes one after the other
// from the event loop, so that the screen's start returns first; started again while it runs
// (the configuration dialog saved, inside one of its waits), the running rotation begins a new
// pass once that wait is over. The picture advertising shows one picture of the advertising
// folder, else the logo, else the business name.
class PublicidadVerificador : public PublicidadPantalla, private PantallaRotacion {
public:
    explicit PublicidadVerificador(FrmVerificador& ventana);
    ~PublicidadVerificador() override;

    void AlCargar() override;
    void PasadaOfertas() override;
    void Publicidad() override;
    // Paints the first advertising picture (start-up, picture mode, after the download).
    void ActivaPublicidad();
    // True while the offer rotation runs its passes.
    bool Rotando() const { return mRotando; }
    // True while the advertising download runs in the background.
    bool Descargando() const { return mDescarga.enCurso(); }
    // The advertising download; its end refreshes an idle picture screen.
    DescargaPublicidad& descarga() { return mDescarga; }

private:
    void Rotar();
    // The download ended: an idle picture screen shows what arrived; one being drawn is drawn
    // again once it is up.
    void AlDescargar();
    // A refresh that could not finish is tried again at a later picture screen.
    void ReintentarDescarga();
    // Steps of both picture screens: the advertising folder (made when missing) and its next
    // picture into the holder; then the holder's picture painted into the area.
    QList<EjecutorPasos::Paso> PasosSiguienteImagen(QString& carpeta);
    QList<EjecutorPasos::Paso> PasosPintarImagen();
    // Loads the catalogue's next picture into the picture holder.
    void SiguienteImagen(const QString& carpeta);

    void MostrarFondo(const QString& clave) override;
    void Esperar() override;
    void MostrarArticulo(const FilaPresentacion& fila) override;
    void SinArticulos() override;
    void TerminarPasada() override;
    bool Interrumpida() const override;

    FrmVerificador& mVentana;
    RotacionOfertas mRotacion;
    // Every start of an idle mode counts one; a pass belongs to the start it was run for.
    int mInicios = 0;
    int mInicioEnCurso = 0;
    bool mOfertas = false;
    bool mRotando = false;
    // Publicidad() is drawing: its steps read settings, which lets the events in, among them
    // the end of the download.
    bool mDibujando = false;
    bool mRedibujar = false;
    QDateTime mUltimaDescarga;
    DescargaPublicidad mDescarga;
};
