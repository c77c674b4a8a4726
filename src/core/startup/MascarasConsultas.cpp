#include "core/startup/MascarasConsultas.h"

#include "core/common/ErrorVerificador.h"

#include <QFile>

AjustesConsultas& ajustesConsultas() {
    static AjustesConsultas ajustes;
    return ajustes;
}

namespace {

struct Mascara {
    const char* nombre;
    const char* origen;
    const char* columnas;
};

const Mascara kMascaras[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

// A fixed-width field: the text in the single-byte code page, cut or padded with blanks.
QByteArray campo(const QString& texto, int largo) {
    return texto.trimmed().toLatin1().left(largo).leftJustified(largo, ' ');
}

[[noreturn]] void fallaArchivo(const QFile& archivo) {
    throw ErrorVerificador(75, QStringLiteral("No se pudo escribir el archivo ") +
                                   archivo.fileName() + QStringLiteral(": ") +
                                   archivo.errorString());
}

} // namespace

void RegistrarMascarasConsultas() {
    QFile archivo(ajustesConsultas().gRutaMascaraConsultas);
    if (!archivo.open(QIODevice::ReadWrite))
        fallaArchivo(archivo);
    // The first record goes after the last whole record already in the file.
    archivo.seek(archivo.size() / kLargoMascara * kLargoMascara);
    QByteArray registros;
    for (const Mascara& mascara : kMascaras) {
        registros += campo(QLatin1String(mascara.nombre), 100);
        registros += campo(QLatin1String(mascara.origen), 100);
        registros += campo(QLatin1String(mascara.columnas), 500);
        registros += QByteArray(500, ' ');
        registros += "\r\n";
    }
    if (archivo.write(registros) != registros.size() || !archivo.flush())
        fallaArchivo(archivo);
}
