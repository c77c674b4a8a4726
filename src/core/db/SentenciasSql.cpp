#include "core/db/SentenciasSql.h"

#include "core/common/Comun.h"

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// The number a value's leading characters spell (sign, digits, one decimal point); 0 when
// there are none.
double numeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    qsizetype fin = 0;
    if (fin < t.size() && (t[fin] == u'-' || t[fin] == u'+'))
        ++fin;
    bool punto = false;
    while (fin < t.size() && (t[fin].isDigit() || (t[fin] == u'.' && !punto))) {
        punto = punto || t[fin] == u'.';
        ++fin;
    }
    bool ok = false;
    const double numero = t.left(fin).toDouble(&ok);
    return ok ? numero : 0;
}

// A number as a statement writes it: decimal point, no exponent, no trailing zeros.
QString textoNumero(double numero) {
    QString texto = QString::number(numero, 'f', 10);
    while (texto.contains(u'.') && (texto.endsWith(u'0') || texto.endsWith(u'.')))
        texto.chop(1);
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

bool esNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A value of a type other than text, date or number, as the lookups write it: numbers as
// numbers, anything else as a literal, never as statement text.
QString valorLibre(const QVariant& valor) {
    if (esNumero(valor))
        return textoNumero(valor.toDouble());
    bool ok = false;
    const double numero = ValorTexto(valor).trimmed().toDouble(&ok);
    if (ok)
        return textoNumero(numero);
    return LiteralSql(ValorTexto(valor));
}

} // namespace

QString SentenciasSql::Valor(const QVariant& Valor, const QString& Delimitador) {
    const bool nulo = Valor.isNull() || !Valor.isValid();
    if (Delimitador.compare(QLatin1String("@"), CI) == 0)
        return textoNumero(nulo ? 0 : ValorNumerico(Valor));
    if (nulo)
        return QStringLiteral("NULL");
    if (Delimitador == QLatin1String("'"))
        return LiteralSql(ValorTexto(Valor));
    return valorLibre(Valor);
}

QString SentenciasSql::ValorDeTipo(int tipo, const QVariant& valor) {
    if (tipo == 7)
        return LiteralSql(ValorTexto(valor).trimmed()) + u' ';
    if (tipo == 3 || tipo == 4 || tipo == 5)
        return textoNumero(numeroInicial(ValorTexto(valor)));
    return valorLibre(valor);
}

QString SentenciasSql::ExisteEnTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                     const QString& Campo, int Tipodato, const QString& Condicion) {
    if (!Condicion.isEmpty())
        return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
               (Condicion.contains(QLatin1String(" WHERE "), CI) ? QStringLiteral(" ")
                                                                 : QStringLiteral(" WHERE ")) +
               Condicion;
    if (Tipodato == 8)
        return QStringLiteral("SELECT TOP 1  * FROM ") + Tabla +
               QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo +
               QStringLiteral(")) =") + LiteralSql(ValorTexto(ValorBuscado).trimmed());
    return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla +
           QStringLiteral(" with(nolock)  WHERE ") + Campo + QStringLiteral(" = ") +
           ValorDeTipo(Tipodato, ValorBuscado);
}

QString SentenciasSql::DatosTabla(const QString& Tabla, const QVariant& ValorBuscado,
                                  const QString& Campo, const QVariant& Tipodato,
                                  const QString& Condicion, bool UsaTrim) {
    const int tipo = Tipodato.toString() == QLatin1String("'") ? 8 : Tipodato.toInt();
    const QString valor = ValorTexto(ValorBuscado);
    const QString y = Condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ");
    const QString p =
        QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ");
    if (tipo == 8 && UsaTrim)
        return p + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
               LiteralSql(valor.trimmed()) + u' ' + y + Condicion;
    if (tipo == 8)
        return p + Campo + QStringLiteral(" =") + LiteralSql(valor) + u' ' + y + Condicion;
    return p + Campo + QStringLiteral(" = ") + ValorDeTipo(tipo, ValorBuscado) + y + Condicion;
}
