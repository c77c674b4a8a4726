#pragma once

#include <QString>
#include <QUrl>

// Downloads one URL into one local file, synchronously: the caller's thread keeps processing
// events until the transfer ends. No cache and no proxy take part, so every download reaches the
// server. A download that takes longer than its time limit, answers with anything but success,
// is redirected to another scheme or grows beyond the size limit leaves no file behind.
class DescargadorWeb {
public:
    enum class Resultado { Completa, Fallida, Excedida };

    DescargadorWeb(int segundosLimite, qint64 bytesLimite);

    // Completa when the whole body arrived and now lies at `archivo`, replacing any older copy;
    // Excedida when the body was larger than the size limit. The body goes to a hidden file of
    // the same folder first, so a missing folder fails before anything is asked of the server.
    Resultado descargar(const QUrl& url, const QString& archivo) const;

private:
    int mSegundosLimite;
    qint64 mBytesLimite;
};
