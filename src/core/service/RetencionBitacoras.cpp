#include "core/service/RetencionBitacoras.h"

#include "core/common/Comun.h"
#include "core/common/Reloj.h"
#include "core/service/EcoBitacora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

int RetencionBitacoras::DiasConservados() {
    const QString texto = AjusteEquipo(QStringLiteral("DiasBitacora")).trimmed();
    if (texto.isEmpty())
        return kDiasPorDefecto;
    bool leido = false;
    const int dias = texto.toInt(&leido);
    if (leido && dias >= 1 && dias <= 3650)
        return dias;
    EcoBitacora::Escribir(EcoBitacora::Prioridad::Aviso, reloj().ahora(),
                          QStringLiteral("Valor no válido de DiasBitacora en cn000pr.ini "
                                         "(\"%1\"): se usa %2")
                              .arg(texto)
                              .arg(kDiasPorDefecto));
    return kDiasPorDefecto;
}

QStringList RetencionBitacoras::BorrarDiariosViejos(const QString& carpeta, const QDate& hoy,
                                                    int dias) {
    static const QRegularExpression nombre(
        QStringLiteral("^VERIFICADOR_(\\d\\d-\\d\\d-\\d{4})\\.LOG$"),
        QRegularExpression::CaseInsensitiveOption);
    const QDate limite = hoy.addDays(-dias);
    QStringList borrados;
    const QDir dir(carpeta);
    for (const QString& archivo : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch partes = nombre.match(archivo);
        if (!partes.hasMatch())
            continue;
        const QDate dia = QDate::fromString(partes.captured(1), QStringLiteral("dd-MM-yyyy"));
        if (dia.isValid() && dia < limite && QFile::remove(dir.filePath(archivo)))
            borrados << archivo;
    }
    return borrados;
}

bool RetencionBitacoras::RotarSiExcede(const QString& ruta, qint64 limite) {
    const QFileInfo info(ruta);
    if (!info.isFile() || info.isSymLink() || info.size() < limite)
        return false;
    const QString anterior = ruta + QStringLiteral(".1");
    QFile::remove(anterior);
    return QFile::rename(ruta, anterior);
}
