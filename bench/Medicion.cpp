#include "Medicion.h"

#include <QFile>
#include <unistd.h>

long MemoriaResidenteKb() {
    QFile estado(QStringLiteral("/proc/self/statm"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = estado.readAll().split(' ');
    if (campos.size() < 2)
        return 0;
    return campos.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}
