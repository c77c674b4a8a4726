// Benchmarks of the price check: resolution of scanned codes of each kind against the floor of
// one primary-key read, statements per scan, and memory over many scans. Prints one JSON object.
//
//   verificador_bench (--demo DIR | --linea "MARKERS") --etiqueta NAME [--escaneos N]
//                     [--memoria N]

#include "Medicion.h"
#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/lookup/AjustesPrecio.h"
#include "core/lookup/ExisteArticulo.h"
#include "core/scan/AtencionEscaneo.h"
#include "core/settings/Configuracion.h"
#include "core/startup/InicioSistema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Tipo {
    QString nombre;
    QStringList codigos;
};

QStringList Muestra(const QString& sentencia, int cantidad) {
    QSqlQuery consulta(gDB().gCnn.baseDatos());
    consulta.setForwardOnly(true);
    QStringList valores;
    if (!consulta.exec(sentencia.arg(cantidad)))
        return valores;
    while (consulta.next())
        valores << consulta.value(0).toString().trimmed();
    return valores;
}

// Codes of every kind a scanner sends, drawn at random from the ERP.
QList<Tipo> CodigosPorTipo(int cantidad) {
    const QString azar = QStringLiteral(" ORDER BY random() LIMIT %1");
    const auto columna = [&](const QString& campo) {
        return Muestra(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE %1 IS NOT NULL AND "
                                      "%1 <> ''")
                               .arg(campo) +
                           azar,
                       cantidad);
    };
    const QStringList barras = columna(QStringLiteral("CodigoBarra"));
    QStringList cantidadPrefijo, inexistentes, negativas;
    for (const QString& barra : barras)
        cantidadPrefijo << QStringLiteral("3*") + barra;
    // A negative scale label: the minus and a 13-digit label that no article carries, so the
    // label is tried in every form before the kiosk gives up.
    auto* azarCodigos = QRandomGenerator::global();
    for (int i = 0; i < cantidad; ++i) {
        const QString digitos =
            QString::number(azarCodigos->bounded(100000000000LL, 999999999999LL));
        negativas << QStringLiteral("-2") + digitos;
        inexistentes << QStringLiteral("99") + digitos;
    }
    return {{QStringLiteral("identificador"), columna(QStringLiteral("IdArticulo"))},
            {QStringLiteral("barra_principal"), barras},
            {QStringLiteral("dun"), columna(QStringLiteral("CodigoBarraDUN"))},
            {QStringLiteral("barra_alternativa_4"), columna(QStringLiteral("CodigoBarra4"))},
            {QStringLiteral("prefijo_cantidad"), cantidadPrefijo},
            {QStringLiteral("etiqueta_negativa"), negativas},
            {QStringLiteral("inexistente"), inexistentes}};
}

double Microsegundos(const std::function<void()>& operacion) {
    QElapsedTimer reloj;
    reloj.start();
    operacion();
    return double(reloj.nsecsElapsed()) / 1000.0;
}

// One indexed read by primary key through the session, the least any lookup can cost.
void LecturaPorClave(const QString& id) {
    QString sentencia =
        QStringLiteral("SELECT IdArticulo FROM V_MA_ARTICULOS WHERE IdArticulo = '%1'").arg(id);
    Recordset recordset;
    gDB().AbrirRecordset(sentencia, recordset);
    if (!recordset.Eof())
        recordset.Campo(0);
    gDB().CierraRecordset(recordset);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.addOptions(
        {{QStringLiteral("demo"), QStringLiteral("demo folder"), QStringLiteral("dir")},
         {QStringLiteral("linea"), QStringLiteral("markers"), QStringLiteral("m")},
         {QStringLiteral("etiqueta"), QStringLiteral("name"), QStringLiteral("n")},
         {QStringLiteral("escaneos"), QStringLiteral("scans"), QStringLiteral("n"),
          QStringLiteral("1000")},
         {QStringLiteral("memoria"), QStringLiteral("scans"), QStringLiteral("n"),
          QStringLiteral("100000")}});
    opciones.process(app);
    const int escaneos = opciones.value(QStringLiteral("escaneos")).toInt();
    const int escaneosMemoria = opciones.value(QStringLiteral("memoria")).toInt();

    QString linea = opciones.value(QStringLiteral("linea"));
    if (opciones.isSet(QStringLiteral("demo"))) {
        const QString carpeta = opciones.value(QStringLiteral("demo"));
        qputenv("VERIFICADOR_CARPETA", carpeta.toUtf8());
        linea = DemoErp::lineaComandos(carpeta);
    }
    QString error;
    if (!ConectarSinVentanas(linea, error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 2;
    }
    const AjustesPrecio ajustes =
        AjustesPrecio::Leer([](const QString& clave) { return Cfg(clave); });
    const long memoriaInicial = MemoriaResidenteKb();

    QJsonObject resultado{{QStringLiteral("etiqueta"), opciones.value(QStringLiteral("etiqueta"))}};
    const QList<Tipo> tipos = CodigosPorTipo(escaneos);

    // The floor is read between the lookups, one read before each, so that both see the same
    // moments of a loaded machine; each kind is divided by the floor read beside it.
    Medicion piso;
    const QStringList ids = tipos.first().codigos;
    for (int i = 0; i < 100 && !ids.isEmpty(); ++i)
        LecturaPorClave(ids.at(i % ids.size()));

    QJsonObject porTipo;
    QStringList mezcla;
    for (const Tipo& tipo : tipos) {
        if (tipo.codigos.isEmpty())
            continue;
        Medicion medicion, pisoDelTipo;
        qint64 sentencias = 0;
        for (int i = 0; i < escaneos; ++i) {
            const QString id = ids.isEmpty() ? QString() : ids.at((i * 7) % ids.size());
            const double unPiso = Microsegundos([&] { LecturaPorClave(id); });
            pisoDelTipo.agregar(unPiso);
            piso.agregar(unPiso);
            QString codigo = tipo.codigos.at(i % tipo.codigos.size());
            Recordset recordset;
            const qint64 antes = gDB().SentenciasEnviadas();
            medicion.agregar(Microsegundos([&] { ExisteArticulo(gDB(), codigo, recordset); }));
            sentencias += gDB().SentenciasEnviadas() - antes;
        }
        QJsonObject fila = medicion.json();
        fila.insert(QStringLiteral("sentencias"), double(sentencias) / escaneos);
        fila.insert(QStringLiteral("veces_piso"), medicion.mediana() / pisoDelTipo.mediana());
        porTipo.insert(tipo.nombre, fila);
        mezcla << tipo.codigos;
    }
    resultado.insert(QStringLiteral("resolucion"), porTipo);
    resultado.insert(QStringLiteral("piso"), piso.json());

    // Whole price checks (resolution and display statement), as the screen makes them. The
    // memory is read again after a warm-up (caches filled), then at the end.
    Medicion consultas;
    AtencionEscaneo atencion;
    consultas.reservar(escaneosMemoria);
    const int calentamiento = std::min(1000, escaneosMemoria / 10);
    long memoriaCaliente = MemoriaResidenteKb();
    for (int i = 0; i < escaneosMemoria && !mezcla.isEmpty(); ++i) {
        const QString& codigo = mezcla.at(i % mezcla.size());
        consultas.agregar(Microsegundos([&] { atencion.Atender(gDB(), ajustes, codigo, 0); }));
        if (i + 1 == calentamiento)
            memoriaCaliente = MemoriaResidenteKb();
    }
    resultado.insert(QStringLiteral("consulta_completa"), consultas.json());
    resultado.insert(QStringLiteral("memoria"),
                     QJsonObject{{QStringLiteral("inicial_kb"), double(memoriaInicial)},
                                 {QStringLiteral("calentamiento"), double(calentamiento)},
                                 {QStringLiteral("tras_calentamiento_kb"), double(memoriaCaliente)},
                                 {QStringLiteral("final_kb"), double(MemoriaResidenteKb())},
                                 {QStringLiteral("escaneos"), double(escaneosMemoria)}});

    std::fputs(QJsonDocument(resultado).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
