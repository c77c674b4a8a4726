#include "core/startup/CamposSentencia.h"

#include "core/common/Comun.h"

ListaCampos gCampos;

void AgregarCampo(const QString& columna, QString& valor, const QString& delimitador,
                  bool nuevaLista) {
    if (nuevaLista)
        gCampos.clear();
    valor.remove(QLatin1Char('\''));
    QString texto;
    if (valor.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        texto = QStringLiteral("Null");
    else if (delimitador == QLatin1String("'"))
        texto = LiteralSql(valor);
    else
        // Any other delimiter marks a number: only a number may stand unquoted in a statement.
        texto = QString::number(ValorNumerico(valor), 'g', 15);
    gCampos.append({columna, texto});
}

void ArmarInsert(QString& sentencia, const ListaCampos& campos, bool limpiar) {
    QStringList columnas;
    QStringList valores;
    for (const CampoSentencia& campo : campos) {
        columnas << campo.columna;
        valores << campo.valor;
    }
    sentencia += QLatin1Char('(') + columnas.join(QLatin1Char(',')) + QLatin1Char(')') +
                 QStringLiteral(" VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
    if (limpiar)
        gCampos.clear();
}

void ArmarSentencia(QStringList& script, const QString& tabla) {
    QString sentencia = QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' ');
    ArmarInsert(sentencia, gCampos, true);
    script << sentencia << QString();
}
