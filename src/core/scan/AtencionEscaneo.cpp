#include "core/scan/AtencionEscaneo.h"

#include "core/common/Comun.h"
#include "core/common/Reloj.h"
#include "core/db/DB_Dll.h"
#include "core/db/Reconexion.h"
#include "core/db/Recordset.h"

#include <QElapsedTimer>

namespace {

// The routines the daily log names a failing step by, as it always did.
const QString kRutinaResolucion = QStringLiteral("OptenerPrecio. ");
const QString kRutinaPresentacion = QStringLiteral("PublicidadArticulo. ");

} // namespace

void AtencionEscaneo::LeerAjustes(const std::function<QString(const QString&)>& cfg) {
    mComplementos = Complementos::Leer(cfg);
}

ResultadoEscaneo AtencionEscaneo::Atender(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                          const QString& codigo, int espera) {
    ResultadoEscaneo resultado;
    resultado.codigo = codigo;
    resultado.momento = reloj().ahora();
    // What the resolution refuses or ignores is this scan's to tell.
    mComplementos.FijarTraza(
        [&resultado](const QString& linea) { resultado.notas.trazas << linea; });
    struct Fin {
        Complementos& complementos;
        ~Fin() {
            complementos.TerminarEscaneo();
            complementos.FijarTraza({});
        }
    } fin{mComplementos};

    // The scan's reads see one state of the ERP, and nothing else runs between them.
    const LecturaAgrupada lectura(sesion.gCnn);
    QString resuelto = codigo;
    Recordset articulo;
    const qint64 sentencias = sesion.SentenciasEnviadas();
    const qint64 esperas = Reconexion::EsperasIniciadas();
    QElapsedTimer tiempo;
    tiempo.start();
    try {
        const bool encontrado = mResolucion ? mResolucion(sesion, resuelto, articulo)
                                            : mComplementos.Resolver(sesion, resuelto, articulo);
        resultado.desenlace = encontrado ? ResultadoEscaneo::Desenlace::Encontrado
                                         : ResultadoEscaneo::Desenlace::Inexistente;
        resultado.normalizado = resuelto;
        if (encontrado)
            resultado.idArticulo = ValorTexto(articulo.Campo(QStringLiteral("IdArticulo")));
        sesion.CierraRecordset(articulo);
    } catch (const ErrorVerificador& error) {
        resultado.desenlace = ResultadoEscaneo::Desenlace::Error;
        resultado.notas.fallas << NotasEscaneo::Falla{kRutinaResolucion, error};
    }
    resultado.resolucionMs = double(tiempo.nsecsElapsed()) / 1e6;
    resultado.sentencias = sesion.SentenciasEnviadas() - sentencias;
    resultado.gs1 = mComplementos.gs1Escaneo();
    resultado.lectura = mComplementos.invalidoEscaneo() ? ResultadoEscaneo::Lectura::Invalida
                        : resultado.gs1                 ? ResultadoEscaneo::Lectura::Gs1
                        : mComplementos.etiquetaEscaneo()
                            ? ResultadoEscaneo::Lectura::EtiquetaBalanza
                            : ResultadoEscaneo::Lectura::Comun;

    // An outage was waited out meanwhile: by the time the kiosk is back the shopper has long
    // gone, so the code is not shown.
    if (Reconexion::EsperasIniciadas() != esperas) {
        resultado.interrumpido = true;
        resultado.desenlace = ResultadoEscaneo::Desenlace::Error;
        resultado.notas.trazas << QStringLiteral("Codigo descartado fuera de servicio: ") + codigo;
    } else if (resultado.desenlace != ResultadoEscaneo::Desenlace::Error) {
        // Not found: the rows are asked for the text as scanned, as the screen always did.
        Presentar(sesion, ajustes,
                  resultado.desenlace == ResultadoEscaneo::Desenlace::Encontrado
                      ? resultado.idArticulo
                      : codigo,
                  espera, resultado);
    }
    if (auto fallido = mComplementos.TomarAjusteFallido())
        resultado.notas.ajusteFallido = std::move(fallido);
    return resultado;
}

void AtencionEscaneo::Presentar(DB_Dll& sesion, const AjustesPrecio& ajustes, const QString& codigo,
                                int espera, ResultadoEscaneo& resultado) {
    const PresentacionArticulo presentacion =
        PresentacionArticulo::Consultar(sesion, ajustes, codigo);
    for (const ErrorVerificador& error : presentacion.errores)
        resultado.notas.fallas << NotasEscaneo::Falla{kRutinaPresentacion, error};
    resultado.notas.preciosNoUtilizables += presentacion.preciosNoUtilizables;
    QList<PantallaEscaneo>& pantallas = resultado.pantallas;
    if (presentacion.filas.isEmpty()) {
        PantallaEscaneo vacia;
        vacia.vista.fondo = QStringLiteral("Sin_Imagen");
        pantallas << vacia;
    }
    for (const FilaPresentacion& fila : presentacion.filas)
        pantallas << PantallaDeFila(sesion, ajustes, fila, espera, true, resultado.notas);
    // As the rows left the description label: empty after them.
    if (presentacion.inexistente) {
        PantallaEscaneo inexistente;
        inexistente.vista = VistaPantalla::Inexistente();
        inexistente.segundos = espera;
        pantallas << inexistente;
    }
    pantallas << PantallaEscaneo{};
}

PantallaEscaneo AtencionEscaneo::Pantalla(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                          const FilaPresentacion& fila, int espera,
                                          NotasEscaneo& notas) {
    PantallaEscaneo pantalla = PantallaDeFila(sesion, ajustes, fila, espera, false, notas);
    if (auto fallido = mComplementos.TomarAjusteFallido())
        notas.ajusteFallido = std::move(fallido);
    return pantalla;
}

PantallaEscaneo AtencionEscaneo::PantallaDeFila(DB_Dll& sesion, const AjustesPrecio& ajustes,
                                                const FilaPresentacion& fila, int espera,
                                                bool deEscaneo, NotasEscaneo& notas) {
    PantallaEscaneo pantalla;
    pantalla.fila = fila;
    pantalla.segundos = espera;
    try {
        pantalla.detalle = mComplementos.Detalle(sesion, fila, ajustes.mSimbolo, deEscaneo);
    } catch (const ErrorVerificador& error) {
        // The article stays on the screen as the ERP gives it.
        notas.trazas << QStringLiteral("Detalle para el cliente omitido. ") + error.descripcion();
    }
    // A picture that cannot be shown: the article is shown as one without picture.
    const bool conImagen =
        fila.conImagen() && (!mImagenUtilizable || mImagenUtilizable(fila.imagen));
    pantalla.vista = VistaPantalla::Articulo(fila, pantalla.detalle, conImagen);
    // The ERP's price, unless the scan is a label whose total the till itself charges.
    pantalla.importe =
        pantalla.detalle.etiqueta ? pantalla.detalle.etiqueta->importeTotal : fila.importe;
    return pantalla;
}
