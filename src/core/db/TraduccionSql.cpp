#include "core/db/TraduccionSql.h"

#include "core/common/Comun.h"
#include "core/common/ErrorVerificador.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace TraduccionSql {

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

void reemplazar(QString& s, const QString& antes, const QString& despues) {
    s.replace(antes, despues, CI);
}

QString quitarAdmin(QString s) {
    reemplazar(s, QStringLiteral("@Admin_"), QString());
    return s;
}

// One synonym group: the object after a blank or an opening parenthesis, followed by a blank
// or a dot; after a comma (and, for MA_CUENTAS, a brace) only before a dot.
void aplicarGrupo(QString& s, const QString& objeto, const QString& sinonimo, bool conLlave) {
    reemplazar(s, u' ' + objeto + u' ', u' ' + sinonimo + u' ');
    reemplazar(s, u'(' + objeto + u' ', u'(' + sinonimo + u' ');
    reemplazar(s, u' ' + objeto + u'.', u' ' + sinonimo + u'.');
    reemplazar(s, u'(' + objeto + u'.', u'(' + sinonimo + u'.');
    reemplazar(s, u',' + objeto + u'.', u',' + sinonimo + u'.');
    if (conLlave)
        reemplazar(s, u'{' + objeto + u'.', u'{' + sinonimo + u'.');
}

bool contieneNombre(const QStringList& nombres, const QString& programa) {
    return nombres.contains(programa, CI);
}

// Script keywords, in the order the Oracle runner lists them.
const QStringList& palabrasScript() {
    static const QStringList palabras = {
        QStringLiteral("INSERT "),         QStringLiteral("DELETE "),  QStringLiteral("UPDATE "),
        QStringLiteral("CREATE "),         QStringLiteral("DROP "),    QStringLiteral("ALTER "),
        QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
        QStringLiteral("IF NOT EXIST"),    QStringLiteral("IF EXIST"), QStringLiteral("GRANT "),
    };
    return palabras;
}

// Smallest position at or after `desde` at which a keyword occurs; -1 when none.
qsizetype primeraPalabra(const QString& texto, qsizetype desde) {
    qsizetype menor = -1;
    for (const QString& palabra : palabrasScript()) {
        const qsizetype p = texto.indexOf(palabra, desde, CI);
        if (p >= 0 && (menor < 0 || p < menor))
            menor = p;
    }
    return menor;
}

QDate fechaValida(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QLocale local;
    const QStringList formatos = {
        local.dateFormat(QLocale::ShortFormat),
        QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("d/M/yyyy"),
        QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy/MM/dd"),
        QStringLiteral("yyyyMMdd"),
    };
    for (const QString& formato : formatos) {
        const QDate fecha = QDate::fromString(t, formato);
        if (fecha.isValid())
            return fecha;
    }
    return {};
}

// --- Our dialects -------------------------------------------------------------------------

// A piece of a statement: code, or one quoted literal with its apostrophes.
struct Tramo {
    QString texto;
    bool literal;
};

QList<Tramo> tramos(const QString& s) {
    QList<Tramo> resultado;
    QString actual;
    bool enLiteral = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!enLiteral) {
            if (c == u'\'') {
                if (!actual.isEmpty())
                    resultado.append({actual, false});
                actual = c;
                enLiteral = true;
            } else {
                actual += c;
            }
            continue;
        }
        actual += c;
        if (c == u'\'') {
            if (i + 1 < s.size() && s[i + 1] == u'\'') {
                actual += s[++i];
                continue;
            }
            resultado.append({actual, true});
            actual.clear();
            enLiteral = false;
        }
    }
    if (!actual.isEmpty())
        resultado.append({actual, enLiteral});
    return resultado;
}

QString unir(const QList<Tramo>& partes) {
    QString s;
    for (const Tramo& t : partes)
        s += t.texto;
    return s;
}

bool esLetra(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#';
}

// Where a script keyword starts in code outside literals, at a word boundary.
struct Corte {
    qsizetype posicion;
    bool separador; // a ";": the text between pieces, not part of either
};

QList<Corte> cortes(const QString& s) {
    QList<Corte> resultado;
    bool enLiteral = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'') {
            enLiteral = !enLiteral;
            continue;
        }
        if (enLiteral)
            continue;
        if (c == u';') {
            resultado.append({i, true});
            continue;
        }
        if (i > 0 && esLetra(s[i - 1]))
            continue;
        for (const QString& palabra : palabrasScript()) {
            if (QStringView(s).mid(i, palabra.size()).compare(palabra, CI) != 0)
                continue;
            const qsizetype fin = i + palabra.size();
            if (!palabra.endsWith(u' ') && fin < s.size() && esLetra(s[fin]))
                continue;
            resultado.append({i, false});
            break;
        }
    }
    return resultado;
}

// NormalizarScript applied to the code outside literals.
QString normalizarCodigo(const QString& texto) {
    QList<Tramo> partes = tramos(texto);
    for (Tramo& t : partes) {
        if (!t.literal)
            t.texto = NormalizarScript(t.texto);
    }
    return unir(partes);
}

QRegularExpression sinCaja(const char* patron) {
    return QRegularExpression(QLatin1String(patron), QRegularExpression::CaseInsensitiveOption);
}

const QRegularExpression kSinBloqueo = sinCaja("\\s*\\bwith\\s*\\(\\s*nolock\\s*\\)");
const QRegularExpression kTop =
    sinCaja("^(\\s*SELECT\\s+(?:DISTINCT\\s+)?)TOP\\s*\\(?\\s*(\\d+)\\s*\\)?\\s+");
const QRegularExpression kLen = sinCaja("\\bLEN\\s*\\(");
const QRegularExpression kIsNull = sinCaja("\\bISNULL\\s*\\(");
const QRegularExpression kGetDate = sinCaja("\\bgetdate\\s*\\(\\s*\\)");
const QRegularExpression kCorchetes = sinCaja("\\[([^\\]]*)\\]");
const QRegularExpression kComparacion = sinCaja("(=|<>|!=)\\s*$");
const QRegularExpression kUnicode = sinCaja("(^|[^\\w@#])N$");

QString traducirCodigo(QString codigo, Dialecto dialecto) {
    const bool pg = dialecto == Dialecto::PostgreSQL;
    codigo.replace(kSinBloqueo, QStringLiteral(" "));
    codigo.replace(kLen, QStringLiteral("LENGTH("));
    codigo.replace(kIsNull, pg ? QStringLiteral("COALESCE(") : QStringLiteral("IFNULL("));
    codigo.replace(kGetDate, pg ? QStringLiteral("LOCALTIMESTAMP")
                                : QStringLiteral("datetime('now','localtime')"));
    // PostgreSQL folds unquoted names to lower case; a bracketed name is the same name.
    QString salida;
    qsizetype desde = 0;
    auto it = kCorchetes.globalMatch(codigo);
    while (it.hasNext()) {
        const auto m = it.next();
        salida += codigo.mid(desde, m.capturedStart() - desde);
        const QString nombre = pg ? m.captured(1).toLower() : m.captured(1);
        salida += u'"' + nombre + u'"';
        desde = m.capturedEnd();
    }
    salida += codigo.mid(desde);
    return salida;
}

} // namespace

const QStringList& ProgramasSinSinonimoDeposito() {
    static const QStringList nombres = {QStringLiteral("INFSTOCK"),
                                        QStringLiteral("INFSTOCKDEPOSITO")};
    return nombres;
}

const QStringList& ProgramasSinSinonimoFamilias() {
    static const QStringList nombres = {QStringLiteral("INFFAMILIAS"),
                                        QStringLiteral("INFVENTASFAMILIA")};
    return nombres;
}

QString SS_TSinonimos(const QString& sentencia, bool esAdmin, bool confidencialidad,
                      const QString& programa) {
    // Only the statement's code is rewritten: a scanned code or a name inside a quoted
    // literal is data, whatever it spells.
    QList<Tramo> partes = tramos(sentencia);
    QString codigo;
    for (const Tramo& t : partes) {
        if (!t.literal)
            codigo += t.texto;
    }
    const auto enCodigo = [&](const auto& reescribir) {
        for (Tramo& t : partes) {
            if (!t.literal)
                reescribir(t.texto);
        }
    };
    const bool soloQuitarAdmin =
        esAdmin || (codigo.contains(QLatin1String("MV_ASIENTOS"), CI) && !confidencialidad);
    const bool marcaAdmin = codigo.contains(QLatin1String("@admin_"), CI);
    enCodigo([&](QString& s) {
        if (soloQuitarAdmin)
            return;
        aplicarGrupo(s, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"), true);
        if (marcaAdmin) {
            reemplazar(s, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
            reemplazar(s, QStringLiteral("SS_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
        }
        if (!contieneNombre(ProgramasSinSinonimoDeposito(), programa))
            aplicarGrupo(s, QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"),
                         false);
        aplicarGrupo(s, QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), false);
        if (!contieneNombre(ProgramasSinSinonimoFamilias(), programa))
            aplicarGrupo(s, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"),
                         false);
        aplicarGrupo(s, QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), false);
        aplicarGrupo(s, QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"),
                     false);
        aplicarGrupo(s, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"),
                     QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"), false);
    });
    enCodigo([](QString& s) { s = quitarAdmin(s); });
    return unir(partes);
}

QString QuitarAdmin(const QString& sentencia) {
    QList<Tramo> partes = tramos(sentencia);
    for (Tramo& t : partes) {
        if (!t.literal)
            t.texto = quitarAdmin(t.texto);
    }
    return unir(partes);
}

QString ORACLE_Dicc(const QString& sentencia, const QString& textoConexion) {
    if (!textoConexion.contains(QLatin1String("ORACLE"), CI))
        return sentencia;
    QString s = sentencia;
    if (ContarPalabras(s) < 2)
        return s.compare(QLatin1String("LEN"), CI) == 0 ? QStringLiteral("LENGTH") : s;

    // 1. Row limit.
    if (s.contains(QLatin1String("top "), CI)) {
        const qsizetype p = s.indexOf(QLatin1String("top"), 0, CI);
        const QString izquierda = s.left(p);
        const QString resto = s.mid(p + 3).trimmed();
        const qsizetype blanco = resto.indexOf(u' ');
        if (blanco < 0)
            throw ErrorVerificador(5, QStringLiteral("Llamada a procedimiento o argumento no "
                                                     "válido"));
        const QString n = resto.left(blanco);
        QString cuerpo = resto.mid(blanco + 1);
        QString cola1;
        QString cola2;
        const qsizetype grupo = s.indexOf(QLatin1String(" GROUP BY "), 0, CI);
        if (grupo >= 0) {
            cola1 = s.mid(grupo);
        } else {
            const qsizetype orden = s.indexOf(QLatin1String("ORDER BY "), 0, CI);
            if (orden >= 0)
                cola2 = s.mid(orden);
        }
        const QString condicion = s.contains(QLatin1String(" WHERE "), CI)
                                      ? QStringLiteral(" AND ROWNUM <= ") + n
                                      : QStringLiteral(" WHERE ROWNUM <= ") + n;
        if (!cola1.trimmed().isEmpty())
            reemplazar(cuerpo, cola1.trimmed(), QStringLiteral(" "));
        if (!cola2.trimmed().isEmpty())
            reemplazar(cuerpo, cola2.trimmed(), QStringLiteral(" "));
        s = izquierda + u' ' + cuerpo + u' ' + condicion + u' ' + cola1 + u' ' + cola2;
    }

    // 2. Length function.
    for (const char* len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
        reemplazar(s, QLatin1String(len), QStringLiteral(" LENGTH("));

    // 3. Quoted names.
    s.replace(u'[', u'"');
    s.replace(u']', u'"');

    // 4. Date literals.
    QString copia = s;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype abre = s.indexOf(u'\'', desde);
        if (abre < 0)
            break;
        const qsizetype cierra = s.indexOf(u'\'', abre + 1);
        if (cierra < 0)
            throw ErrorVerificador(5, QStringLiteral("Llamada a procedimiento o argumento no "
                                                     "válido"));
        const QString contenido = s.mid(abre + 1, cierra - abre - 1);
        const QDate fecha = fechaValida(contenido);
        if (fecha.isValid())
            reemplazar(copia, s.mid(abre, cierra - abre + 1),
                       QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral("','DD/MM/YYYY')"));
        desde = cierra + 1;
    }
    while (copia.contains(QLatin1String("TO_DATE(TO_DATE("), CI)) {
        reemplazar(copia, QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("));
        reemplazar(copia, QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"),
                   QStringLiteral("'DD/MM/YYYY')"));
    }
    s = copia;

    // 5, 6. Functions.
    reemplazar(s, QStringLiteral("Charindex"), QStringLiteral("InStr"));
    reemplazar(s, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    reemplazar(s, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));

    // 7. Empty-text comparisons, from the first WHERE on.
    for (const char* vacio : {"= ''", "=''"}) {
        const qsizetype donde = s.indexOf(QLatin1String("WHERE "), 0, CI);
        if (donde < 0)
            break;
        QString parte = s.mid(donde);
        reemplazar(parte, QLatin1String(vacio), QStringLiteral(" IS NULL "));
        s = s.left(donde) + parte;
    }

    // 8. Date style 103 inside TO_CHAR(.
    for (qsizetype p = s.indexOf(QLatin1String("103")); p >= 0;
         p = s.indexOf(QLatin1String("103"), p + 3)) {
        const qsizetype parentesis = s.lastIndexOf(u'(', p);
        if (parentesis >= 7 && s.mid(parentesis - 7, 8).compare(QLatin1String("TO_CHAR("), CI) == 0)
            s.replace(p, 3, QStringLiteral("'DD/MM/YYYY'"));
    }

    // 9, 10.
    reemplazar(s, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    reemplazar(s, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
    return s;
}

QString NormalizarScript(const QString& texto) {
    QString s = texto;
    const QString cr = QStringLiteral("\r");
    const QString crlf = QStringLiteral("\r\n");
    reemplazar(s, QStringLiteral("SET NOCOUNT ON"), QString());
    reemplazar(s, QStringLiteral("SET NOCOUNT OFF"), QString());
    reemplazar(s, QStringLiteral(" GO "), QStringLiteral(" "));
    reemplazar(s, crlf + QStringLiteral("GO "), QStringLiteral(" "));
    reemplazar(s, crlf + QStringLiteral("GO") + crlf, QStringLiteral(" "));
    reemplazar(s, cr, QStringLiteral(" "));
    reemplazar(s, crlf, QStringLiteral(" "));
    reemplazar(s, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION"));
    reemplazar(s, QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION"));
    reemplazar(s, QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT"));
    reemplazar(s, QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT"));
    reemplazar(s, QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK"));
    reemplazar(s, QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK"));
    return s;
}

QStringList DividirScriptOracle(const QString& textoNormalizado) {
    QStringList sentencias;
    QString texto = textoNormalizado;
    for (;;) {
        const qsizetype inicio = primeraPalabra(texto, 0);
        if (inicio < 0)
            break;
        const qsizetype siguiente = primeraPalabra(texto, inicio + 1);
        const qsizetype fin = siguiente < 0 ? texto.size() - 1 : siguiente - 1;
        sentencias.append(texto.mid(inicio, fin - inicio + 1).trimmed());
        texto = texto.mid(fin + 1);
    }
    return sentencias;
}

QString FiltrarSentenciaOracle(const QString& sentencia) {
    if (sentencia.contains(QLatin1String("SET NOCOUNT"), CI) ||
        sentencia.contains(QLatin1String("IF NOT EXIST"), CI))
        return QString();
    return sentencia;
}

QStringList DividirLote(const QString& texto, Dialecto dialecto) {
    if (dialecto != Dialecto::SQLite && dialecto != Dialecto::PostgreSQL)
        return {texto};
    const QString normalizado = normalizarCodigo(texto);
    QStringList piezas;
    qsizetype desde = 0;
    auto agregar = [&](qsizetype hasta) {
        const QString pieza = normalizado.mid(desde, hasta - desde).trimmed();
        if (!pieza.isEmpty())
            piezas.append(pieza);
    };
    for (const Corte& corte : cortes(normalizado)) {
        agregar(corte.posicion);
        desde = corte.separador ? corte.posicion + 1 : corte.posicion;
    }
    agregar(normalizado.size());
    return piezas;
}

QString TraducirDialecto(const QString& sentencia, Dialecto dialecto) {
    if (dialecto != Dialecto::SQLite && dialecto != Dialecto::PostgreSQL)
        return sentencia;
    QList<Tramo> partes = tramos(sentencia);
    QString limite;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        Tramo& t = partes[i];
        if (!t.literal) {
            if (i == 0) {
                const auto m = kTop.match(t.texto);
                if (m.hasMatch()) {
                    limite = m.captured(2);
                    t.texto = m.captured(1) + t.texto.mid(m.capturedEnd());
                }
            }
            t.texto = traducirCodigo(t.texto, dialecto);
            continue;
        }
        if (i == 0)
            continue;
        Tramo& antes = partes[i - 1];
        // N'...' is SQL Server's Unicode literal; both of ours are Unicode throughout.
        const auto unicode = kUnicode.match(antes.texto);
        if (unicode.hasMatch())
            antes.texto.chop(1);
        if (!kComparacion.match(antes.texto).hasMatch())
            continue;
        // SQL Server ignores trailing blanks when it compares texts.
        QString contenido = t.texto.mid(1, t.texto.size() - 2);
        while (contenido.endsWith(u' '))
            contenido.chop(1);
        t.texto = u'\'' + contenido + u'\'';
        if (dialecto == Dialecto::SQLite)
            t.texto += QStringLiteral(" COLLATE NOCASE");
    }
    QString s = unir(partes);
    if (!limite.isEmpty()) {
        s = s.trimmed();
        while (s.endsWith(u';'))
            s.chop(1);
        s += QStringLiteral(" LIMIT ") + limite;
    }
    return s;
}

} // namespace TraduccionSql
