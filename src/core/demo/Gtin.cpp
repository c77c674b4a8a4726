#include "core/demo/Gtin.h"

int DigitoControlGtin(const QString& digitos) {
    int suma = 0;
    int peso = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos.at(i);
        if (!c.isDigit())
            return -1;
        suma += c.digitValue() * peso;
        peso = 4 - peso;
    }
    return (10 - suma % 10) % 10;
}

QString CompletarGtin(const QString& digitos) {
    return digitos + QString::number(DigitoControlGtin(digitos));
}

QString Dun14(int indicador, const QString& ean13) {
    return CompletarGtin(QString::number(indicador) + ean13.left(12));
}
