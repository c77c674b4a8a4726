#include "core/settings/FormatoRegional.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"
#include "core/db/TratamientoErrores.h"

#include <QLocale>

QString AplicarFormatoRegional(QString* aviso) {
    const QString nombre = AjusteEquipo(QStringLiteral("Regional")).trimmed();
    if (nombre.isEmpty())
        return QString();
    const QLocale regional(nombre);
    // An unknown name gives the C locale back.
    const bool esC = nombre.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
                     nombre.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0;
    if (regional.language() == QLocale::C && !esC) {
        const QString texto = QStringLiteral("Valor no válido de Regional en cn000pr.ini "
                                             "(\"%1\"): se usa el formato de la sesión (%2)")
                                  .arg(nombre, QLocale().name());
        if (aviso)
            *aviso = texto;
        else
            AvisarFalla(ErrorVerificador(5, texto), QStringLiteral("AplicarFormatoRegional"));
        return QString();
    }
    QLocale::setDefault(regional);
    return regional.name();
}
