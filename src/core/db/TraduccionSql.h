#pragma once

#include "core/db/Dialecto.h"

#include <QString>
#include <QStringList>

// Rewriting of statements written in SQL Server's dialect: the synonym tables, the Oracle
// dictionary, the script splitter, and our own rules for SQLite and PostgreSQL. Plain text
// work; the session supplies its state.
namespace TraduccionSql {

// Executables of the ERP suite for which the deposit and family synonyms do not apply.
const QStringList& ProgramasSinSinonimoDeposito();
const QStringList& ProgramasSinSinonimoFamilias();

// Redirects the restricted ERP objects to their "SS_" synonyms and removes "@Admin_", both
// outside quoted literals only.
QString SS_TSinonimos(const QString& sentencia, bool esAdmin, bool confidencialidad,
                      const QString& programa);
// Removes every "@Admin_" outside quoted literals.
QString QuitarAdmin(const QString& sentencia);

// SQL Server constructs as Oracle writes them; unchanged unless `textoConexion` names ORACLE.
// Raises an error for a text it cannot take apart (no blank after the row count, an
// apostrophe without its closing one).
QString ORACLE_Dicc(const QString& sentencia, const QString& textoConexion);

// The script normalisation of the Oracle runner: SET NOCOUNT and GO lines out, carriage
// returns to blanks, transaction statements in their short forms.
QString NormalizarScript(const QString& texto);
// The statements of a normalised script, split where a script keyword starts. Text before the
// first keyword is dropped, as the Oracle runner does.
QStringList DividirScriptOracle(const QString& textoNormalizado);
// Blanks statements Oracle cannot run (SET NOCOUNT, IF NOT EXIST).
QString FiltrarSentenciaOracle(const QString& sentencia);

// A statement text as SQLite or PostgreSQL runs it, split into single statements: the script
// splitter applied outside quoted literals (a keyword inside a literal never splits), with
// text before the first keyword kept and ";" also separating. "SET TRANSACTION", "COMMIT"
// and "ROLLBACK" stand alone as transaction control. Other dialects get the text unchanged.
QStringList DividirLote(const QString& texto, Dialecto dialecto);
// One statement in the dialect of SQLite or PostgreSQL: with(nolock) removed, TOP n as a row
// limit, ISNULL, getDate(), LEN, [name]; a literal compared with = or <> loses its trailing
// blanks and, on SQLite, compares without regard to case, as SQL Server's default collation
// does. Other dialects get the text unchanged.
QString TraducirDialecto(const QString& sentencia, Dialecto dialecto);

} // namespace TraduccionSql
