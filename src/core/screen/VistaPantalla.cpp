#include "core/screen/VistaPantalla.h"

#include "core/lookup/PresentacionArticulo.h"

VistaPantalla VistaPantalla::Vacia() {
    return VistaPantalla();
}

VistaPantalla VistaPantalla::Articulo(const FilaPresentacion& fila, const DetalleComprador& detalle,
                                      bool conImagen) {
    VistaPantalla vista;
    vista.estado = Estado::Articulo;
    vista.fondo = conImagen ? QStringLiteral("Con_Imagen") : QStringLiteral("Sin_Imagen");
    vista.area = conImagen ? Area::Articulo : Area::Oculta;
    vista.imagen = conImagen ? fila.imagen : QString();
    // A description that could not be read shows none (the not-found display follows the
    // row's). A label shows CR LF as two breaks; the lookup's text keeps its CR LF.
    if (!fila.descripcionFallida)
        vista.descripcion = fila.descripcion;
    vista.descripcion.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    vista.codigo = fila.codigo;
    vista.precio = !detalle.precio.isEmpty() ? detalle.precio
                   : detalle.etiqueta        ? detalle.etiqueta->total
                                             : fila.precio;
    if (detalle.etiqueta)
        vista.peso = detalle.etiqueta->peso;
    vista.precioPorUnidad = detalle.precioPorUnidad;
    vista.ahorro = detalle.ahorro;
    vista.vencimiento = detalle.vencimiento;
    vista.lote = detalle.lote;
    vista.vencido = detalle.vencido;
    return vista;
}

VistaPantalla VistaPantalla::Inexistente() {
    VistaPantalla vista;
    vista.estado = Estado::Inexistente;
    vista.fondo = QStringLiteral("Sin_Imagen");
    vista.descripcion = PresentacionArticulo::descripcionInexistente();
    vista.codigo = PresentacionArticulo::codigoInexistente();
    return vista;
}

VistaPantalla VistaPantalla::Publicidad(Area area, const QString& nombre) {
    VistaPantalla vista;
    vista.estado = Estado::Publicidad;
    vista.area = area;
    vista.nombre = nombre;
    return vista;
}

VistaPantalla VistaPantalla::FueraDeServicio() {
    VistaPantalla vista;
    vista.estado = Estado::FueraDeServicio;
    vista.descripcion = textoFueraDeServicio();
    return vista;
}
