#pragma once

// The 2D labels of the demo store (docs/gs1.md): GS1 codes of a few demo articles carrying a
// lot and an expiry, one of them long expired, as a 2D scanner reads them. Computed from the
// demo catalogue, so that they resolve in a demo of any size.

#include <QList>
#include <QString>

struct EtiquetaGs1Demo {
    // The symbol ("GS1 DataMatrix", "GS1 QR", "QR con GS1 Digital Link",
    // "GS1 DataBar Expanded").
    QString simbolo;
    // What is encoded, as Zint takes it: element strings with their AIs in brackets
    // ("[01]...[17]...[10]..."), a Digital Link as the URI.
    QString datos;
    // What a scanner sends for it (AIM identifier, GS between the fields), and what
    // --consultar takes.
    QString escaneado;
    // The demo article it belongs to, its expiry ("dd/MM/yyyy") and lot.
    qint64 numeroArticulo = 0;
    QString vencimiento;
    QString lote;
};

class EtiquetasGs1Demo {
public:
    static QList<EtiquetaGs1Demo> Todas();
};
