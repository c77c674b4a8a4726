#include "core/demo/CatalogoDemo.h"

#include "core/demo/Gtin.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace {

using Forma = ArticuloDemo::Forma;

struct Presentacion {
    const char* texto;
    double precio;
};

struct Linea {
    const char* rubro;
    const char* producto;
    QStringList variantes;
    std::vector<Presentacion> presentaciones;
    Forma forma;
    QStringList marcas;
};

const QStringList kLacteos{"La Pradera", "Valle Verde", "Tambo Real", "Serrana"};
const QStringList kAlmacen{"Don Ernesto", "La Abundancia", "Campo Dorado", "Molinos del Sur",
                           "Buena Mesa"};
const QStringList kBebidas{"Cumbre", "Fresquita", "Manantial", "Río Claro"};
const QStringList kVinos{"Bodega Los Álamos", "Finca La Rosalía", "Viñas del Cerro"};
const QStringList kLimpieza{"Brillex", "Limpiol", "Aroma Hogar", "Espumín"};
const QStringList kPerfumeria{"Suavia", "Dermalis", "Frescor"};
const QStringList kFiambres{"Granja San José", "El Ahumadero"};
const QStringList kCongelados{"Glaciar", "Frío Sur"};
const QStringList kPanaderia{"Horno de Barro", "Panificadora Central"};
const QStringList kMascotas{"Can Feliz", "Michi"};

// Packaged goods, by department.
const std::vector<Linea>& lineas() {
    static const std::vector<Linea> todas{
        {"Lácteos",
         "Leche entera",
         {"", "larga vida"},
         {{"Sachet 1 L", 1150}, {"Caja 1 L", 1390}},
         Forma::Caja,
         kLacteos},
        {"Lácteos",
         "Leche descremada",
         {"", "larga vida"},
         {{"Caja 1 L", 1390}},
         Forma::Caja,
         kLacteos},
        {"Lácteos",
         "Yogur bebible",
         {"frutilla", "vainilla", "durazno"},
         {{"Botella 1 L", 1890}, {"Botella 200 g", 590}},
         Forma::Botella,
         kLacteos},
        {"Lácteos",
         "Yogur firme",
         {"natural", "frutilla"},
         {{"Pote 190 g", 650}},
         Forma::Frasco,
         kLacteos},
        {"Lácteos",
         "Queso rallado",
         {"", "reggianito"},
         {{"Sobre 150 g", 2350}},
         Forma::Bolsa,
         kLacteos},
        {"Lácteos", "Manteca", {""}, {{"Pan 200 g", 2100}}, Forma::Paquete, kLacteos},
        {"Lácteos",
         "Dulce de leche",
         {"clásico", "repostero"},
         {{"Pote 400 g", 1850}},
         Forma::Frasco,
         kLacteos},
        {"Lácteos", "Crema de leche", {""}, {{"Pote 200 ml", 1450}}, Forma::Frasco, kLacteos},
        {"Almacén",
         "Aceite de girasol",
         {""},
         {{"Botella 900 ml", 2150}, {"Botella 1,5 L", 3290}},
         Forma::Botella,
         kAlmacen},
        {"Almacén",
         "Aceite de oliva extra virgen",
         {""},
         {{"Botella 500 ml", 6900}},
         Forma::Botella,
         kAlmacen},
        {"Almacén",
         "Arroz",
         {"largo fino", "doble carolina", "integral"},
         {{"Paquete 1 kg", 1450}},
         Forma::Bolsa,
         kAlmacen},
        {"Almacén",
         "Fideos",
         {"tirabuzón", "spaghetti", "mostachol", "moñito"},
         {{"Paquete 500 g", 990}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén",
         "Harina de trigo",
         {"000", "0000", "leudante"},
         {{"Paquete 1 kg", 890}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén",
         "Azúcar",
         {"común", "impalpable"},
         {{"Paquete 1 kg", 1190}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén",
         "Yerba mate",
         {"con palo", "suave", "despalada"},
         {{"Paquete 500 g", 2390}, {"Paquete 1 kg", 4490}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén",
         "Café molido",
         {"torrado", "intenso"},
         {{"Paquete 250 g", 3990}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén",
         "Té en saquitos",
         {"común", "verde", "manzanilla"},
         {{"Caja x 25 u", 890}},
         Forma::Caja,
         kAlmacen},
        {"Almacén",
         "Galletitas",
         {"de agua", "dulces surtidas", "rellenas de chocolate"},
         {{"Paquete 300 g", 1190}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén", "Tomate triturado", {""}, {{"Caja 520 g", 990}}, Forma::Caja, kAlmacen},
        {"Almacén", "Arvejas", {"secas remojadas"}, {{"Lata 350 g", 890}}, Forma::Lata, kAlmacen},
        {"Almacén",
         "Atún",
         {"al natural", "en aceite"},
         {{"Lata 170 g", 2490}},
         Forma::Lata,
         kAlmacen},
        {"Almacén",
         "Mayonesa",
         {"clásica", "light"},
         {{"Doypack 500 g", 2190}, {"Frasco 250 g", 1390}},
         Forma::Frasco,
         kAlmacen},
        {"Almacén",
         "Sal fina",
         {"común", "entrefina"},
         {{"Paquete 500 g", 690}},
         Forma::Paquete,
         kAlmacen},
        {"Almacén",
         "Mermelada",
         {"de durazno", "de frutilla", "de ciruela"},
         {{"Frasco 454 g", 2590}},
         Forma::Frasco,
         kAlmacen},
        {"Bebidas",
         "Gaseosa",
         {"cola", "lima limón", "naranja", "pomelo"},
         {{"Botella 500 ml", 1150}, {"Botella 1,5 L", 2190}, {"Botella 2,25 L", 2890}},
         Forma::Botella,
         kBebidas},
        {"Bebidas",
         "Agua mineral",
         {"sin gas", "con gas"},
         {{"Botella 500 ml", 690}, {"Bidón 6,25 L", 2990}},
         Forma::Botella,
         kBebidas},
        {"Bebidas",
         "Jugo",
         {"de naranja", "de manzana", "multifruta"},
         {{"Caja 1 L", 1390}},
         Forma::Caja,
         kBebidas},
        {"Bebidas",
         "Cerveza",
         {"rubia", "negra", "roja"},
         {{"Lata 473 ml", 1490}, {"Botella 1 L", 2690}},
         Forma::Lata,
         kBebidas},
        {"Bebidas",
         "Agua saborizada",
         {"pomelo", "manzana", "limón"},
         {{"Botella 1,5 L", 1590}},
         Forma::Botella,
         kBebidas},
        {"Bodega",
         "Vino tinto",
         {"Malbec", "Cabernet Sauvignon", "Merlot"},
         {{"Botella 750 ml", 4890}},
         Forma::Botella,
         kVinos},
        {"Bodega",
         "Vino blanco",
         {"Torrontés", "Chardonnay"},
         {{"Botella 750 ml", 4590}},
         Forma::Botella,
         kVinos},
        {"Limpieza",
         "Detergente",
         {"limón", "aloe vera"},
         {{"Botella 500 ml", 1290}, {"Botella 750 ml", 1790}},
         Forma::Botella,
         kLimpieza},
        {"Limpieza",
         "Lavandina",
         {"común", "en gel"},
         {{"Botella 1 L", 990}, {"Botella 2 L", 1690}},
         Forma::Botella,
         kLimpieza},
        {"Limpieza",
         "Jabón líquido para ropa",
         {"baja espuma", "matic"},
         {{"Botella 3 L", 7900}},
         Forma::Botella,
         kLimpieza},
        {"Limpieza",
         "Suavizante",
         {"clásico", "lavanda"},
         {{"Doypack 900 ml", 2290}},
         Forma::Bolsa,
         kLimpieza},
        {"Limpieza",
         "Limpiador de pisos",
         {"lavanda", "marina", "pino"},
         {{"Botella 900 ml", 1390}},
         Forma::Botella,
         kLimpieza},
        {"Limpieza",
         "Papel higiénico",
         {"hoja simple", "hoja doble"},
         {{"Paquete x 4 rollos 30 m", 2190}},
         Forma::Paquete,
         kLimpieza},
        {"Limpieza", "Rollo de cocina", {""}, {{"Paquete x 3 u", 2490}}, Forma::Paquete, kLimpieza},
        {"Perfumería",
         "Shampoo",
         {"cabello normal", "anticaspa", "rulos"},
         {{"Botella 400 ml", 3290}},
         Forma::Botella,
         kPerfumeria},
        {"Perfumería",
         "Acondicionador",
         {"cabello normal", "reparación"},
         {{"Botella 400 ml", 3390}},
         Forma::Botella,
         kPerfumeria},
        {"Perfumería",
         "Jabón de tocador",
         {"avena", "glicerina", "coco"},
         {{"Pack x 3 u 90 g", 1990}},
         Forma::Caja,
         kPerfumeria},
        {"Perfumería",
         "Pasta dental",
         {"blanqueadora", "triple acción"},
         {{"Tubo 90 g", 1790}},
         Forma::Caja,
         kPerfumeria},
        {"Perfumería",
         "Desodorante",
         {"hombre", "mujer"},
         {{"Aerosol 150 ml", 2690}},
         Forma::Lata,
         kPerfumeria},
        {"Fiambrería",
         "Jamón cocido",
         {"natural"},
         {{"Feteado 200 g", 3190}},
         Forma::Bandeja,
         kFiambres},
        {"Fiambrería",
         "Salame",
         {"tipo milán", "tandilero"},
         {{"Pieza 250 g", 3990}},
         Forma::Bandeja,
         kFiambres},
        {"Fiambrería",
         "Queso de máquina",
         {""},
         {{"Feteado 200 g", 2890}},
         Forma::Bandeja,
         kFiambres},
        {"Fiambrería",
         "Salchichas",
         {"tipo viena"},
         {{"Paquete x 6 u", 1690}},
         Forma::Paquete,
         kFiambres},
        {"Congelados",
         "Hamburguesas",
         {"de carne", "de pollo"},
         {{"Caja x 4 u", 3490}},
         Forma::Caja,
         kCongelados},
        {"Congelados",
         "Papas prefritas",
         {"bastón", "noisette"},
         {{"Bolsa 1 kg", 3890}},
         Forma::Bolsa,
         kCongelados},
        {"Congelados",
         "Helado",
         {"dulce de leche", "chocolate", "frutilla"},
         {{"Pote 1 kg", 5990}},
         Forma::Frasco,
         kCongelados},
        {"Congelados",
         "Medallones de merluza",
         {""},
         {{"Caja x 4 u", 4290}},
         Forma::Caja,
         kCongelados},
        {"Congelados",
         "Vegetales congelados",
         {"espinaca", "choclo", "mix primavera"},
         {{"Bolsa 500 g", 2190}},
         Forma::Bolsa,
         kCongelados},
        {"Panadería",
         "Pan lactal",
         {"blanco", "integral", "con semillas"},
         {{"Paquete 550 g", 2390}},
         Forma::Paquete,
         kPanaderia},
        {"Panadería", "Pan rallado", {""}, {{"Paquete 500 g", 1190}}, Forma::Paquete, kPanaderia},
        {"Panadería",
         "Tostadas",
         {"de arroz", "clásicas"},
         {{"Paquete 200 g", 1390}},
         Forma::Paquete,
         kPanaderia},
        {"Panadería",
         "Budín",
         {"de vainilla", "marmolado", "de limón"},
         {{"Unidad 250 g", 1690}},
         Forma::Paquete,
         kPanaderia},
        {"Mascotas",
         "Alimento para perros",
         {"adultos", "cachorros"},
         {{"Bolsa 3 kg", 8900}, {"Bolsa 15 kg", 34900}},
         Forma::Bolsa,
         kMascotas},
        {"Mascotas",
         "Alimento para gatos",
         {"adultos", "castrados"},
         {{"Bolsa 1 kg", 4200}},
         Forma::Bolsa,
         kMascotas},
        {"Mascotas", "Piedras sanitarias", {""}, {{"Bolsa 4 kg", 2990}}, Forma::Bolsa, kMascotas},
    };
    return todas;
}

// Fruit and vegetables, sold by the kilo: no brand and no barcode (the scale uses the
// identifier).
const std::vector<Linea>& granel() {
    static const std::vector<Linea> todas{
        {"Verdulería", "Banana", {"Ecuador"}, {{"x kg", 1290}}, Forma::Granel, {}},
        {"Verdulería", "Manzana", {"roja", "verde"}, {{"x kg", 1690}}, Forma::Granel, {}},
        {"Verdulería", "Naranja", {"de jugo", "de mesa"}, {{"x kg", 990}}, Forma::Granel, {}},
        {"Verdulería", "Tomate", {"redondo", "perita"}, {{"x kg", 1890}}, Forma::Granel, {}},
        {"Verdulería", "Papa", {"negra", "blanca"}, {{"x kg", 790}}, Forma::Granel, {}},
        {"Verdulería", "Cebolla", {""}, {{"x kg", 890}}, Forma::Granel, {}},
        {"Verdulería", "Zanahoria", {""}, {{"x kg", 790}}, Forma::Granel, {}},
        {"Verdulería", "Limón", {""}, {{"x kg", 1190}}, Forma::Granel, {}},
    };
    return todas;
}

const QStringList kQuesos{"Tambo Real", "La Quesera del Valle"};

// Deli, cheese, meat and bakery weighed at the counter's scale and sold by the kilo: their
// labels carry the article number as the scale code (PLU).
const std::vector<Linea>& mostrador() {
    static const std::vector<Linea> todas{
        {"Fiambrería",
         "Jamón cocido",
         {"natural", "feteado"},
         {{"x kg", 12990}},
         Forma::Bandeja,
         kFiambres},
        {"Fiambrería",
         "Salame",
         {"tandilero", "tipo milán"},
         {{"x kg", 15990}},
         Forma::Bandeja,
         kFiambres},
        {"Fiambrería",
         "Mortadela",
         {"con pistacho", ""},
         {{"x kg", 6990}},
         Forma::Bandeja,
         kFiambres},
        {"Quesería", "Queso cremoso", {""}, {{"x kg", 8990}}, Forma::Bandeja, kQuesos},
        {"Quesería", "Queso pategrás", {""}, {{"x kg", 13990}}, Forma::Bandeja, kQuesos},
        {"Quesería", "Queso reggianito", {""}, {{"x kg", 17990}}, Forma::Bandeja, kQuesos},
        {"Carnicería", "Asado de tira", {""}, {{"x kg", 8990}}, Forma::Bandeja, {}},
        {"Carnicería", "Nalga", {""}, {{"x kg", 10990}}, Forma::Bandeja, {}},
        {"Carnicería", "Carne picada", {"común", "especial"}, {{"x kg", 6490}}, Forma::Bandeja, {}},
        {"Carnicería", "Pollo entero", {""}, {{"x kg", 3490}}, Forma::Bandeja, {}},
        {"Panadería", "Pan francés", {""}, {{"x kg", 2490}}, Forma::Bandeja, {}},
        {"Panadería", "Bizcochos de grasa", {""}, {{"x kg", 5990}}, Forma::Bandeja, {}},
    };
    return todas;
}

// Brand colours: the pictures paint each brand in its own colour.
constexpr QRgb kColores[] = {0xc62828, 0x1565c0, 0x2e7d32, 0xef6c00, 0x6a1b9a, 0x00838f,
                             0xad1457, 0x4e342e, 0xf9a825, 0x283593, 0x558b2f, 0xd84315};

// A well-mixed 64-bit value from the article number and a stream number.
quint64 mezcla(quint64 x, quint64 flujo) {
    x += 0x9e3779b97f4a7c15ULL * (flujo + 1);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

template <typename Lista> const auto& elegir(const Lista& lista, quint64 azar) {
    return lista[qsizetype(azar % quint64(std::size(lista)))];
}

// A shelf price: "..9,90" above a hundred, rounded to fifty cents below.
double precioDeGondola(double precio) {
    if (precio < 100)
        return std::max(0.5, std::round(precio * 2) / 2);
    return std::round(precio / 10) * 10 - 0.10;
}

// Nine digits, different for every value below 10^9 and unrelated for neighbouring values, so
// that no two articles share a barcode and codes look like real ones: a four-round Feistel
// permutation of 30 bits, walked until it lands below 10^9.
QString nueveDigitos(qint64 valor) {
    constexpr quint32 kModulo = 1000000000;
    constexpr quint32 kMitad = (1u << 15) - 1;
    quint32 x = quint32(valor % kModulo);
    do {
        quint32 izquierda = x >> 15;
        quint32 derecha = x & kMitad;
        for (quint64 ronda = 0; ronda < 4; ++ronda) {
            const quint32 nueva = izquierda ^ quint32(mezcla(derecha, 100 + ronda) & kMitad);
            izquierda = derecha;
            derecha = nueva;
        }
        x = (izquierda << 15) | derecha;
    } while (x >= kModulo);
    return QStringLiteral("%1").arg(x, 9, 10, QLatin1Char('0'));
}

QString ean13(qint64 valor) {
    return CompletarGtin(QStringLiteral("779") + nueveDigitos(valor));
}

// Identifier widths: the smallest power of ten above the count, at least 10000.
qint64 baseIdentificador(qint64 cantidad) {
    qint64 base = 10000;
    while (base <= cantidad)
        base *= 10;
    return base;
}

} // namespace

CatalogoDemo::CatalogoDemo(qint64 cantidad)
    : mCantidad(cantidad)
    , mBaseIdentificador(baseIdentificador(cantidad)) {}

QString CatalogoDemo::patronBalanza() const {
    // The identifier is the base (a one and zeros) plus the number: the PLU takes the last
    // kDigitosPlu digits.
    const QString base = QString::number(mBaseIdentificador);
    return base.left(base.size() - kDigitosPlu) + QStringLiteral("{PLU:%1}").arg(kDigitosPlu);
}

ArticuloDemo CatalogoDemo::articulo(qint64 numero) const {
    ArticuloDemo a;
    a.idArticulo = QString::number(mBaseIdentificador + numero);

    // One article in 25 is fruit or vegetables by the kilo, another deli, cheese, meat or
    // bread weighed at the counter.
    const bool esGranel = numero % 25 == 0;
    const bool esMostrador = numero % 25 == 13;
    const Linea& linea = esGranel      ? elegir(granel(), mezcla(numero, 0))
                         : esMostrador ? elegir(mostrador(), mezcla(numero, 0))
                                       : elegir(lineas(), mezcla(numero, 0));
    const QString& variante = elegir(linea.variantes, mezcla(numero, 1));
    const Presentacion& presentacion = elegir(linea.presentaciones, mezcla(numero, 2));
    a.rubro = QString::fromUtf8(linea.rubro);
    a.producto = QString::fromUtf8(linea.producto);
    a.marca = linea.marcas.isEmpty() ? QString() : elegir(linea.marcas, mezcla(numero, 3));
    a.descripcion = QStringList{a.producto, variante, a.marca}.join(QLatin1Char(' ')).simplified();
    a.presentacion = QString::fromUtf8(presentacion.texto);
    a.forma = linea.forma;
    a.color = elegir(kColores, mezcla(numero, 4));

    // Brands and shops price the same product differently, within a fifth either way.
    const double variacion = 0.8 + double(mezcla(numero, 5) % 41) / 100.0;
    const double publico = precioDeGondola(presentacion.precio * variacion);
    a.precios = {publico, publico, precioDeGondola(publico * 0.88), precioDeGondola(publico * 0.95),
                 0.0};
    // One article in ten is on offer, 15 to 30 % off.
    if (numero % 10 == 3) {
        const double descuento = 0.70 + double(mezcla(numero, 6) % 16) / 100.0;
        a.precios[kClaseOferta] = std::min(precioDeGondola(publico * descuento), publico - 0.5);
    }

    if (esGranel || esMostrador) {
        a.idUnidad = QStringLiteral("KG");
    } else {
        a.idUnidad = QStringLiteral("UNI");
        a.codigoBarra = ean13(numero);
        // Most articles travel in boxes that carry a DUN-14 of their own.
        if (numero % 4 != 0) {
            a.codigoBarraDun = Dun14(1 + int(numero % 3), a.codigoBarra);
            if (numero % 8 != 1)
                a.unidadDun = QStringLiteral("CAJ");
        }
        // Alternative barcodes (former codes, packs, displays): one on a fifth of the articles,
        // two, three or four on a few.
        const int resto = int(numero % 20);
        const int alternativos = (resto == 2 || resto == 7 || resto == 12 || resto == 17) ? 1
                                 : resto == 5                                             ? 2
                                 : resto == 11                                            ? 3
                                 : resto == 19                                            ? 4
                                                                                          : 0;
        static const char* const kUnidades[] = {"UNI", "PAQ", "DSP", "CAJ"};
        for (int k = 0; k < alternativos; ++k) {
            a.codigosAlternativos[k] = ean13(qint64(k + 1) * 100000000 + numero);
            if (mezcla(numero, 7 + k) % 2)
                a.unidadesAlternativas[k] = QString::fromLatin1(kUnidades[k]);
        }
    }

    // About half the articles have a picture, a few of them as bitmaps.
    if (numero % 2 == 1 && numero <= 2 * kMaximoImagenes)
        a.imagen =
            a.idArticulo + (numero % 32 == 7 ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
    return a;
}
