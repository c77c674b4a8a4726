#pragma once

#include "support/core/ErrorCapturado.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Where failures nobody answers are said, caught for a test: standard error goes to a file and
// the temporary folder (TEMP, TMP) is one of the test's own while the object lives.
class FallasAvisadas {
public:
    FallasAvisadas();
    ~FallasAvisadas();

    FallasAvisadas(const FallasAvisadas&) = delete;
    FallasAvisadas& operator=(const FallasAvisadas&) = delete;

    // What was written to standard error so far.
    QString salidaError() const;
    // The log of the temporary folder (the user's own folder inside it).
    QString logTemporal() const;

private:
    QTemporaryDir mDir;
    ErrorCapturado mError;
    QByteArray mTemp, mTmp;
    bool mHabiaTemp = false, mHabiaTmp = false;
};
