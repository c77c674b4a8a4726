#pragma once

// The database product a connection talks to, which decides how statements written in SQL
// Server's dialect are rewritten before they are sent.
enum class Dialecto { SqlServer, Oracle, SQLite, PostgreSQL };
