#include "core/service/EcoBitacora.h"

#include <QRegularExpression>
#include <cstdio>

QString EcoBitacora::SinClaves(const QString& linea) {
    static const QRegularExpression clave(
        QStringLiteral("(\\b(?:pwd|passwd|password|clave\\w*)\\s*=\\s*)[^;\\s]+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString limpia = linea;
    limpia.replace(clave, QStringLiteral("\\1***"));
    return limpia;
}

void EcoBitacora::Escribir(const QString& linea) {
    const QByteArray texto = (QStringLiteral("verificador: ") + SinClaves(linea)).toUtf8();
    std::fprintf(stderr, "%s\n", texto.constData());
    std::fflush(stderr);
}
