#include "core/screen/RecursosPantalla.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/common/Rutas.h"
#include "core/screen/ValoresPantalla.h"

#include <QHash>
#include <limits>

QString RecursosPantalla::ArchivoFondo(const QString& clave, const QString& medidas) {
    static const QHash<QString, QString> archivos = {
        {QStringLiteral("Logo"), QStringLiteral("FDO_LOGO")},
        {QStringLiteral("Bienvenidos"), QStringLiteral("FDO_BIENVENIDOS")},
        {QStringLiteral("Sin_Imagen"), QStringLiteral("FDO_SIN_IMAGEN")},
        {QStringLiteral("Con_Imagen"), QStringLiteral("FDO_CON_IMAGEN")},
    };
    const QString nombre = archivos.value(clave);
    if (nombre.isEmpty())
        return {};
    const bool grande = medidas == QLatin1String("1920x1080");
    return nombre + (grande ? QString() : QStringLiteral("_1280x1024")) + QStringLiteral(".jpg");
}

QString RecursosPantalla::RutaFondo(const QString& rutaBase, const QString& rutaImagenes,
                                    const QString& clave, const QString& medidas) {
    const QString archivo = ArchivoFondo(clave, medidas);
    if (rutaImagenes.isEmpty() || archivo.isEmpty())
        return {};
    return RutaLocal(rutaBase + NormalizarRuta(rutaImagenes) + archivo);
}

QString RecursosPantalla::ResolverRuta(const QString& ruta) {
    if (ruta.size() <= 2)
        return {};
    const bool absoluta = ruta.startsWith(QLatin1String("\\\\")) ||
                          ruta.startsWith(QLatin1Char('/')) || ruta.at(1) == QLatin1Char(':');
    const qsizetype punto = ruta.indexOf(QLatin1Char('.'));
    if (punto >= 1) {
        QString archivo = ruta;
        archivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return absoluta ? archivo : NormalizarRuta(CarpetaPrograma()) + archivo;
    }
    return absoluta ? NormalizarRuta(ruta) : NormalizarRuta(CarpetaPrograma() + ruta);
}

RecursosPantalla::Skin RecursosPantalla::SkinDe(int estilo) {
    const QString carpeta = NormalizarRuta(CarpetaPrograma());
    switch (estilo) {
    case 1:
        return {carpeta + QStringLiteral("Styles\\Vista.cjstyles"), QString(), 1};
    case 2:
        return {carpeta + QStringLiteral("Styles\\WinXP.Luna.cjstyles"), QString(), 2};
    case 3:
        return {carpeta + QStringLiteral("Styles\\WinXP.Royale.cjstyles"), QString(), 3};
    case 4:
        return {carpeta + QStringLiteral("Styles\\iTunes"), QStringLiteral("Normalitunes.ini"), 4};
    default:
        return {carpeta + QStringLiteral("Styles\\Office2007.cjstyles"), QString(), 5};
    }
}

qint16 RecursosPantalla::LeerEstilo() {
    const QString texto =
        LeerIni(QStringLiteral("cn000pr.ini"), IdentidadSesion() + QStringLiteral("Styles"),
                QStringLiteral("Styles"), QStringLiteral("1"));
    const qint32 numero = ValoresPantalla::EnteroLargo(texto);
    if (numero > std::numeric_limits<qint16>::max() || numero < std::numeric_limits<qint16>::min())
        throw ErrorVerificador(6, QStringLiteral("Desbordamiento"));
    return qint16(numero);
}
