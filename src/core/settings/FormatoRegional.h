#pragma once

#include <QString>

// The regional format of amounts. The workstation key `Regional` (a locale name such as
// "es_AR") becomes the program's default locale, so prices read the same whatever locale the
// session was started with; empty keeps the session's. An unknown name keeps the session's:
// `aviso` gets the line that says so, naming the format used; without `aviso` it goes to the
// error log and standard error. Returns the name applied, empty when none.
QString AplicarFormatoRegional(QString* aviso = nullptr);
