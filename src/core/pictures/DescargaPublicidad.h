#pragma once

#include "core/pictures/DescargadorWeb.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

// Refreshes the advertising folder from a web server: downloads the server's list of picture
// names, then every picture it names, replacing older copies. The vendor's image server keeps
// one folder per program; with a customer account code the customer-files server's folder of
// that account is used instead. Server addresses, the time limit of one download, the time
// limit of the whole refresh and the size limit of one picture come from the workstation file.
// The work runs in the background of the event loop, one download at a time.
class DescargaPublicidad : public QObject {
    Q_OBJECT

public:
    // Receives the lines worth a trace in the daily log.
    using Traza = std::function<void(const QString&)>;

    static const QString kNombreLista;

    explicit DescargaPublicidad(Traza traza = {}, QObject* parent = nullptr);
    ~DescargaPublicidad() override;

    // Starts the refresh into `carpeta` (the advertising folder) and returns at once;
    // `terminada` tells its end. A refresh still running is abandoned first.
    void iniciar(const QString& codigoCuenta, const QString& carpeta);
    // The same, waiting for the end. Returns false only when the list could not be downloaded;
    // every other failure is skipped. Without a configured server nothing is done and a trace
    // line says why.
    bool descargar(const QString& codigoCuenta, const QString& carpeta);
    bool enCurso() const { return mEnCurso; }
    // The last refresh could not download its list or ran out of time: worth another try.
    bool incompleta() const { return mIncompleta; }

    // Lines of the last list read, empty lines included.
    int lineasLeidas() const { return mLineas; }

    // The list's lines as read, without their ends (CR LF, and for lists written elsewhere CR
    // or LF alone). A final line end does not start one more line.
    static QList<QByteArray> LineasLista(const QByteArray& texto);
    // True when a list line can stand as a file name inside the advertising folder: valid UTF-8,
    // at most 255 bytes, no separator, not "." or "..", no control character.
    static bool EsNombreArchivoSeguro(const QByteArray& linea);

signals:
    // Once per refresh, when every download ended or the whole refresh ran out of time;
    // `listaObtenida` is false when the list could not be downloaded.
    void terminada(bool listaObtenida);

private:
    void trazar(const QString& texto) const;
    // The server's folder for this account code, or an empty URL (traced) when none is set.
    QUrl carpetaServidor(const QString& codigoCuenta) const;
    // A positive number from the workstation file; the default when the value is no such number.
    double ajusteNumerico(const QString& clave, double porDefecto) const;
    QUrl enServidor(const QString& nombre) const;
    void listaDescargada(DescargadorWeb::Resultado resultado);
    // Starts the next picture of the list, or ends the refresh after the last.
    void siguienteImagen();
    void finalizar(bool listaObtenida);

    Traza mTraza;
    int mLineas = 0;
    int mNumeroLinea = 0;
    bool mEnCurso = false;
    bool mListaObtenida = false;
    bool mIncompleta = false;
    QUrl mUrlLista;
    std::unique_ptr<DescargadorWeb> mDescargador;
    QTimer mPlazo;
    QUrl mServidor;
    QString mDestino;
    QList<QByteArray> mPendientes;
};

// The start-up download: the customer account code ("FTP_CODIGOCTA" of the statistics
// database, reconnected first) goes to `CodigoCuenta`, the pictures to the advertising folder;
// `HuboError` is set when the list could not be downloaded. `RutaDestino` is not used. Lines
// worth a trace go to the daily log.
void DescargarImagenesPublicidad(QString& RutaDestino, bool& HuboError, QString& CodigoCuenta);
// The same in the background of the event loop: the account code is read now, the pictures
// arrive later; `descarga` tells the end.
void IniciarDescargaImagenesPublicidad(DescargaPublicidad& descarga);
