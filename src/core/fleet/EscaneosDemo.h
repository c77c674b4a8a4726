#pragma once

#include <QDateTime>
#include <QString>

// A plausible week of scans for the demo's record, so that a newcomer sees a full report at
// once: opening hours with a midday and an evening peak, the demo's articles (a few far more
// than the rest), some codes the ERP does not know scanned again and again, and times with a
// tail, and two outages of the server. The week ends at the moment given, never later. The same
// every time for the same articles and moment.
class EscaneosDemo {
public:
    // Writes the seven days ending at `fin` into the record `ruta`, reading the articles, their
    // prices and the business name from the demo ERP `rutaErp`; the number of scans written,
    // or -1.
    static int Llenar(const QString& ruta, const QString& rutaErp, const QDateTime& fin,
                      QString* error = nullptr);
};
