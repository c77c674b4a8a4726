#pragma once

// The articles of the demo store: believable Spanish descriptions, presentations, barcodes and
// prices, each article computed from its number alone, so that any number of them (up to
// several million) is produced in a stream without keeping a list, and the same number always
// gives the same article.

#include <QRgb>
#include <QString>
#include <array>

struct ArticuloDemo {
    // How the article's picture draws it.
    enum class Forma { Botella, Caja, Lata, Bolsa, Frasco, Paquete, Bandeja, Granel };

    QString idArticulo;
    QString descripcion;
    QString presentacion;
    QString rubro;
    QString marca;
    QString producto;
    // Empty texts are stored as Null.
    QString codigoBarra;
    QString codigoBarraDun;
    std::array<QString, 4> codigosAlternativos;
    QString idUnidad;
    QString unidadDun;
    std::array<QString, 4> unidadesAlternativas;
    // Precio, Precio1 (retail), Precio2 (wholesale), Precio3 (members), Precio4 (offer; 0 when
    // the article has none).
    std::array<double, 5> precios{};
    Forma forma = Forma::Caja;
    QRgb color = 0;
    // File name of the article's picture ("<id>.jpg" or "<id>.bmp"), empty without picture.
    QString imagen;
};

class CatalogoDemo {
public:
    // Articles that get a picture at most: pictures are drawn one by one, and a store with a
    // million articles must still be created in seconds.
    static constexpr qint64 kMaximoImagenes = 400;
    // The price class of the offers: its column is "Precio4".
    static constexpr int kClaseOferta = 4;

    // Digits of the scale code (PLU) on the labels of the weighed articles: the article
    // number, so that the articles numbered up to 9999 can be weighed.
    static constexpr int kDigitosPlu = 4;

    explicit CatalogoDemo(qint64 cantidad);

    // How a scale code becomes the article's identifier: the pattern of the setting
    // "Verificador_BalanzaPatron" ("1{PLU:4}" for up to 9999 articles, "10{PLU:4}" up to
    // 99999, ...).
    QString patronBalanza() const;

    qint64 cantidad() const { return mCantidad; }
    // Article `numero`, 1 to cantidad(). Identifiers all have the same width, so that their
    // text order is their number order.
    ArticuloDemo articulo(qint64 numero) const;

private:
    qint64 mCantidad;
    qint64 mBaseIdentificador;
};
