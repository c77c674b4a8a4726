#include "ui/shopper/PestanaComprador.h"

#include "core/settings/Configuracion.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct Campo {
    const char* clave;
    const char* rotulo;
    // Null: a SI/NO box; otherwise a text field, with this hint while it is empty.
    const char* ejemplo = nullptr;
};

struct Grupo {
    const char* titulo;
    QList<Campo> campos;
};

const QList<Grupo>& grupos() {
    static const QList<Grupo> lista{
        {"Etiquetas de balanza",
         {{"Verificador_Balanza", "Leer etiquetas de balanza (prefijos 20 a 29)"},
          {"Verificador_BalanzaPrefijos", "Prefijos", "20-29"},
          {"Verificador_BalanzaPLU", "Código PLU (posición, largo)", "3,5"},
          {"Verificador_BalanzaBusqueda", "Buscar el PLU como (ID o BARRA)", "ID"},
          {"Verificador_BalanzaPatron", "Código buscado", "{PLU}"},
          {"Verificador_BalanzaValor", "La etiqueta lleva (IMPORTE o PESO)", "IMPORTE"},
          {"Verificador_BalanzaValorPos", "Valor (posición, largo, decimales)", "8,5,2"}}},
        {"Precio por unidad de medida",
         {{"Verificador_PrecioUnidad", "Mostrar el precio por kilo, litro o unidad"},
          {"Verificador_ColumnaContenido", "Columna del contenido", "vacío: se lee del texto"},
          {"Verificador_ColumnaUnidad", "Columna de la unidad", "vacío: se lee del texto"}}},
        {"Ofertas",
         {{"Verificador_AhorroOferta", "Mostrar el precio anterior y el ahorro de la oferta"}}},
        {"Precio hablado",
         {{"Verificador_Voz", "Decir la descripción y el precio en voz alta"},
          {"Verificador_VozNombre", "Voz", "es-419"},
          {"Verificador_VozVelocidad", "Velocidad (palabras por minuto)", "160"}}},
    };
    return lista;
}

} // namespace

PestanaComprador::PestanaComprador(QWidget* padre)
    : QWidget(padre) {
    setObjectName(QStringLiteral("PestanaComprador"));
    auto* columna = new QVBoxLayout(this);
    for (const Grupo& grupo : grupos()) {
        auto* caja = new QGroupBox(QString::fromUtf8(grupo.titulo));
        auto* formulario = new QFormLayout(caja);
        for (const Campo& campo : grupo.campos) {
            const QString clave = QLatin1String(campo.clave);
            const QString valor = Cfg(clave).trimmed();
            if (!campo.ejemplo) {
                auto* marca = new QCheckBox(QString::fromUtf8(campo.rotulo));
                marca->setObjectName(clave);
                marca->setChecked(EsSi(valor));
                formulario->addRow(marca);
                mMarcas.append(marca);
                mLeidos.insert(marca,
                               marca->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
            } else {
                auto* texto = new QLineEdit(valor);
                texto->setObjectName(clave);
                texto->setPlaceholderText(QString::fromUtf8(campo.ejemplo));
                formulario->addRow(QString::fromUtf8(campo.rotulo), texto);
                mTextos.append(texto);
                mLeidos.insert(texto, valor);
            }
        }
        columna->addWidget(caja);
    }
    columna->addStretch();
}

void PestanaComprador::Grabar() const {
    // Only what the operator changed: a key the store never set stays without a row.
    const auto grabar = [this](QWidget* control, const QString& valor) {
        if (valor != mLeidos.value(control))
            GrabaCfg(control->objectName(), valor);
    };
    for (QCheckBox* marca : mMarcas)
        grabar(marca, marca->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
    for (QLineEdit* texto : mTextos)
        grabar(texto, texto->text().trimmed());
}
