#include "ui/config/DialogoComunQt.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

namespace {

DialogoComunQt gDialogoQt;
DialogoComun* gDialogo = &gDialogoQt;

} // namespace

DialogoComun& dialogoComun() {
    return *gDialogo;
}

DialogoComun* instalarDialogoComun(DialogoComun* nuevo) {
    DialogoComun* anterior = gDialogo == &gDialogoQt ? nullptr : gDialogo;
    gDialogo = nuevo ? nuevo : &gDialogoQt;
    return anterior;
}

std::optional<DialogoComun::Fuente> DialogoComunQt::elegirFuente(QWidget* padre,
                                                                 const QFont& inicial) {
    QFontDialog dialogo(inicial, padre);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont elegida = dialogo.selectedFont();
    return Fuente{elegida.family(), float(elegida.pointSizeF()), elegida.bold(), elegida.italic()};
}

std::optional<QColor> DialogoComunQt::elegirColor(QWidget* padre, const QColor& inicial) {
    QColorDialog dialogo(inicial, padre);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.selectedColor();
}

std::optional<QString> DialogoComunQt::elegirArchivo(QWidget* padre, const QString& titulo,
                                                     const QString& filtro) {
    QFileDialog dialogo(padre, titulo, QString(), FiltroQt(filtro));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogo.selectedFiles().first();
}

QString DialogoComunQt::FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        const QStringList patrones = partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filtros << partes[i] + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filtros.join(QStringLiteral(";;"));
}
