#pragma once

// The configuration dialog's tab of what the kiosk tells the shopper beyond the price: weighed
// goods' scale labels, the price per unit, the saving of an offer and the spoken price. Each
// control edits one `TA_CONFIGURACION` key and carries the key as its name, so that tests find
// it; the keys are read when the tab is made, and `Grabar` writes those the operator changed.

#include <QHash>
#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;

class PestanaComprador : public QWidget {
    Q_OBJECT

public:
    explicit PestanaComprador(QWidget* padre = nullptr);

    static QString titulo() { return QStringLiteral("Cliente"); }
    void Grabar() const;

private:
    QList<QCheckBox*> mMarcas;
    QList<QLineEdit*> mTextos;
    // The value each control showed when the tab was made, as it would be written.
    QHash<const QWidget*, QString> mLeidos;
};
