#pragma once

#include <QSqlDatabase>
#include <QTemporaryDir>

// A demo ERP created in a temporary folder, removed with the object. Its ERP and statistics
// databases can be opened with plain SQL; `usarComoCarpetaPrograma` makes it the program
// folder (VERIFICADOR_CARPETA) while the object lives. The shopper's details are off unless
// asked for: the screen and the check are then as they always were.
class DemoTemporal {
public:
    explicit DemoTemporal(qint64 articulos = 40, bool imagenes = true,
                          bool detallesComprador = false);
    ~DemoTemporal();

    DemoTemporal(const DemoTemporal&) = delete;
    DemoTemporal& operator=(const DemoTemporal&) = delete;

    // Ends with `/`.
    QString carpeta() const;
    QString rutaErp() const;
    QString rutaEstadisticas() const;

    // A connection of its own to the ERP (or the statistics) file, open; closed and removed
    // with the object.
    QSqlDatabase erp();
    QSqlDatabase estadisticas();

    void usarComoCarpetaPrograma();

    // The program's start-up on this demo (it must be the program folder): its command line,
    // then IniciarSistema. True when the main session is open.
    bool iniciarPrograma() const;

private:
    QSqlDatabase abrir(const QString& ruta);

    QTemporaryDir mDir;
    QStringList mConexiones;
    bool mCarpetaPrograma = false;
    QByteArray mCarpetaAnterior;
};
