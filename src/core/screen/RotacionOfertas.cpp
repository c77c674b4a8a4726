#include "core/screen/RotacionOfertas.h"
#include "core/fleet/MetricasKiosco.h"

#include "core/common/Comun.h"
#include "core/common/EjecutorPasos.h"
#include "core/db/DB_Dll.h"
#include "core/screen/LectorPasada.h"
#include "core/screen/TratamientoVerificador.h"

#include <QScopeGuard>

namespace {

const QString kRutina = QStringLiteral("PublicidadArticulo. ");

// The row a failed statement leaves: every read of it fails. What the display reads is read
// here, so that each failure is reported in turn and no article text is shown.
FilaPresentacion FilaFaltante(const LectorPasada& rs) {
    FilaPresentacion fila;
    fila.descripcionFallida = true;
    for (const char* campo : {"idarticulo", "descripcion", "CODIGOBARRA", "PrecioOferta"}) {
        try {
            rs.Campo(QLatin1String(campo));
        } catch (const ErrorVerificador& error) {
            fila.errores.append(error);
        }
    }
    return fila;
}

} // namespace

QString RotacionOfertas::Seleccion(const AjustesPrecio& ajustes, const QString& reanudarDesde) {
    if (reanudarDesde.isEmpty())
        return QString();
    const QString desde = FormatoCodigo(reanudarDesde, 25) + QLatin1Char('\'');
    return ajustes.mListaPrecios.trimmed().isEmpty()
               ? QStringLiteral(" where idarticulo > '") + desde
               : QStringLiteral(" where  a.idarticulo > '") + desde;
}

QString RotacionOfertas::Sentencia(const AjustesPrecio& ajustes, const QString& seleccion) {
    if (!seleccion.isEmpty())
        return PresentacionArticulo::SentenciaConSeleccion(ajustes, seleccion);
    // Without an offer class the pass finds nothing. The condition then compares the number 0:
    // SQLite ranks any text above any number, so '0' > 0 would hold there and show everything.
    QString oferta = PresentacionArticulo::ExpresionOferta(ajustes);
    if (oferta == QLatin1String("'0'"))
        oferta = QStringLiteral("0");
    return PresentacionArticulo::SentenciaConSeleccion(ajustes, QStringLiteral(" where ") + oferta +
                                                                    QStringLiteral("  > 0 "));
}

void RotacionOfertas::Pasada(DB_Dll& sesion, const AjustesPrecio& ajustes,
                             PantallaRotacion& pantalla) {
    MetricasKiosco::global().pasadaRotacion();
    const EjecutorPasos::AlFallar seguir = TratamientoVerificador::SiempreSeguir(kRutina);
    // The resume point as the pass started: a scan during the welcome wait moves it for the
    // next pass.
    const QString reanudarDesde = mReanudarDesde;
    EjecutorPasos::ejecutar({[&] { pantalla.MostrarFondo(QStringLiteral("Bienvenidos")); },
                             [&] { pantalla.Esperar(); }},
                            seguir);
    if (pantalla.Interrumpida())
        return;

    // The pass's statement, read range by range (see LectorPasada).
    LectorPasada rs(sesion, ajustes, reanudarDesde);
    rs.setInterrumpida([&] { return pantalla.Interrumpida(); });
    const auto cerrar = qScopeGuard([&] { rs.Cerrar(); });
    bool vacio = false;
    bool valida = false;
    EjecutorPasos::ejecutar({[&] {
                                 // The settings the statement is made of are checked first.
                                 Sentencia(ajustes, Seleccion(ajustes, reanudarDesde));
                                 valida = true;
                             },
                             [&] {
                                 if (valida)
                                     rs.Abrir();
                             },
                             // A failing test runs the rows: once, on the missing row.
                             [&] { vacio = rs.Eof(); }},
                            seguir);
    // The session lets events in after its statement: the idle mode may have been restarted.
    if (pantalla.Interrumpida())
        return;

    if (vacio)
        EjecutorPasos::ejecutar({[&] { pantalla.SinArticulos(); }, [&] { mReanudarDesde.clear(); }},
                                seguir);
    while (!vacio) {
        const bool abierto = rs.State() == Recordset::adStateOpen;
        FilaPresentacion fila;
        EjecutorPasos::ejecutar(
            {[&] { mUltimoPublicitado = ValorTexto(rs.Campo(QStringLiteral("IdArticulo"))); },
             [&] { mReanudarDesde.clear(); },
             [&] {
                 const PresentacionArticulo::Campo campo = [&](const QString& nombre) {
                     return rs.Campo(nombre);
                 };
                 fila = abierto ? PresentacionArticulo::Fila(campo, ajustes) : FilaFaltante(rs);
             },
             [&] {
                 // An amount the ERP cannot give is no price to advertise.
                 if (fila.precioNoUtilizable.isEmpty())
                     pantalla.MostrarArticulo(fila);
             }},
            seguir);
        if (pantalla.Interrumpida())
            return;
        // A failing closing test ends the rows.
        vacio = true;
        EjecutorPasos::ejecutar({[&] {
                                    rs.MoveNext();
                                    vacio = rs.Eof();
                                }},
                                seguir);
    }
    EjecutorPasos::ejecutar({[&] { pantalla.TerminarPasada(); }}, seguir);
}
