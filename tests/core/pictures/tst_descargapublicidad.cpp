#include "core/db/DB_Dll.h"
#include "core/demo/DemoErp.h"
#include "core/pictures/DescargaPublicidad.h"
#include "core/screen/TratamientoVerificador.h"
#include "support/core/DemoTemporal.h"
#include "support/core/OperadorGuionado.h"
#include "support/core/ProxyHttpPrueba.h"
#include "support/core/Prueba.h"
#include "support/core/ServidorHttpPrueba.h"

#include <QDirIterator>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Respuesta = ServidorHttpPrueba::Respuesta;
Q_DECLARE_METATYPE(Respuesta)
using Arbol = QMap<QString, QByteArray>;

class TstDescargaPublicidad : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> mRaiz;
    std::unique_ptr<ServidorHttpPrueba> mProveedor;
    std::unique_ptr<ServidorHttpPrueba> mClientes;
    QString mPrograma;
    QString mCarpeta;
    QStringList mTrazas;

    // Path of the vendor server's folder for this program.
    static QByteArray RutaProveedor(const QByteArray& nombre) {
        return "/imgpublicidad/" + QCoreApplication::applicationName().toUtf8() + '/' + nombre;
    }

    // Writes the workstation file with both servers plus `extra` lines of [Verificador].
    void Ajustes(const QStringList& extra = {}, bool servidores = true) {
        QStringList lineas = {"[Verificador]"};
        if (servidores) {
            lineas << "ServidorPublicidad=" + mProveedor->direccion()
                   << "ServidorArchivosClientes=" + mClientes->direccion();
        }
        lineas << extra;
        Escribir(mPrograma + "/cn000pr.ini", lineas.join("\r\n").toUtf8() + "\r\n");
    }

    static void Escribir(const QString& ruta, const QByteArray& contenido) {
        QFile archivo(ruta);
        QVERIFY2(archivo.open(QIODevice::WriteOnly), qPrintable(ruta));
        archivo.write(contenido);
    }

    static QByteArray Leer(const QString& ruta) {
        QFile archivo(ruta);
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
    }

    // Every file under the test's root, hidden ones included, with its contents.
    Arbol Contenido() const {
        Arbol arbol;
        QDirIterator it(mRaiz->path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            arbol.insert(QDir(mRaiz->path()).relativeFilePath(ruta), Leer(ruta));
        }
        return arbol;
    }

    static QString EnCarpeta(const QString& nombre) {
        return "programa/IMAGENES/IMAGENES_PUBLICIDAD/" + nombre;
    }

    bool Descargar(const QString& codigoCuenta, DescargaPublicidad* descarga = nullptr) {
        DescargaPublicidad propia([this](const QString& linea) { mTrazas.append(linea); });
        return (descarga ? *descarga : propia).descargar(codigoCuenta, mCarpeta);
    }

private slots:
    void init() {
        mRaiz = std::make_unique<QTemporaryDir>();
        QVERIFY(mRaiz->isValid());
        mPrograma = mRaiz->filePath("programa");
        mCarpeta = mPrograma + "/IMAGENES/IMAGENES_PUBLICIDAD";
        QVERIFY(QDir().mkpath(mCarpeta));
        qputenv("VERIFICADOR_CARPETA", mPrograma.toUtf8());
        mProveedor = std::make_unique<ServidorHttpPrueba>();
        mClientes = std::make_unique<ServidorHttpPrueba>();
        mTrazas.clear();
        Ajustes();
    }
    void cleanup() { qunsetenv("VERIFICADOR_CARPETA"); }

    // The three-line list: fresh copies of both pictures, three lines counted, pictures the list
    // does not name kept, the list itself gone, whatever the line ends.
    void listaDeTresLineas_data() {
        QTest::addColumn<QByteArray>("lista");
        QTest::newRow("CR LF") << QByteArray("a.jpg\r\n\r\nb.png\r\n");
        QTest::newRow("LF") << QByteArray("a.jpg\n\nb.png\n");
        QTest::newRow("sin fin de linea") << QByteArray("a.jpg\r\n\r\nb.png");
    }
    void listaDeTresLineas() {
        QFETCH(QByteArray, lista);
        mProveedor->responder(RutaProveedor("lista.txt"), lista);
        mProveedor->responder(RutaProveedor("a.jpg"), "nueva a");
        mProveedor->responder(RutaProveedor("b.png"), "nueva b");
        Escribir(mCarpeta + "/a.jpg", "vieja a");
        Escribir(mCarpeta + "/otra.gif", "otra");
        Escribir(mCarpeta + "/" + DescargaPublicidad::kNombreLista, "lista vieja");

        DescargaPublicidad descarga;
        QVERIFY(Descargar("", &descarga));
        QCOMPARE(descarga.lineasLeidas(), 3);
        QCOMPARE(Contenido(), Arbol({{"programa/cn000pr.ini", Leer(mPrograma + "/cn000pr.ini")},
                                     {EnCarpeta("a.jpg"), "nueva a"},
                                     {EnCarpeta("b.png"), "nueva b"},
                                     {EnCarpeta("otra.gif"), "otra"}}));
        QCOMPARE(mProveedor->pedidos(),
                 QList<QByteArray>(
                     {RutaProveedor("lista.txt"), RutaProveedor("a.jpg"), RutaProveedor("b.png")}));
        QVERIFY(mClientes->pedidos().isEmpty());
        QVERIFY(mTrazas.isEmpty());
    }

    // Behind a proxy: the key's (which wins over the system's) or the system's configuration
    // from http_proxy; the server is reached through it. Without either, directly.
    void proxy_data() {
        QTest::addColumn<QString>("clave");   // {proxy}: the test proxy's address
        QTest::addColumn<QString>("entorno"); // http_proxy
        QTest::addColumn<bool>("porProxy");
        QTest::newRow("clave") << "Proxy={proxy}"
                               << "" << true;
        QTest::newRow("clave con esquema y usuario") << "PROXY=http://tienda:clave@{proxy}"
                                                     << "" << true;
        QTest::newRow("la clave gana al sistema") << "Proxy={proxy}"
                                                  << "http://127.0.0.1:1" << true;
        QTest::newRow("sistema") << ""
                                 << "http://{proxy}" << true;
        QTest::newRow("clave ilegible: sistema") << "Proxy=ftp://x"
                                                 << "http://{proxy}" << true;
        QTest::newRow("ninguno") << ""
                                 << "" << false;
        QTest::newRow("servidor en no_proxy") << ""
                                              << "http://{proxy}|127.0.0.1" << false;
    }
    void proxy() {
        QFETCH(QString, clave);
        QFETCH(QString, entorno);
        QFETCH(bool, porProxy);
        ProxyHttpPrueba intermediario;
        const QByteArray anterior = qgetenv("http_proxy");
        // "http_proxy|no_proxy"
        const QString sinProxy = entorno.section(QLatin1Char('|'), 1);
        entorno = entorno.section(QLatin1Char('|'), 0, 0);
        if (entorno.isEmpty())
            qunsetenv("http_proxy");
        else
            qputenv("http_proxy", entorno.replace("{proxy}", intermediario.direccion()).toUtf8());
        if (sinProxy.isEmpty())
            qunsetenv("no_proxy");
        else
            qputenv("no_proxy", sinProxy.toUtf8());
        Ajustes(clave.isEmpty() ? QStringList{}
                                : QStringList{clave.replace("{proxy}", intermediario.direccion())});
        mProveedor->responder(RutaProveedor("lista.txt"), "a.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), "por el proxy");

        const bool descargada = Descargar("");
        qputenv("http_proxy", anterior);
        if (anterior.isNull())
            qunsetenv("http_proxy");
        qunsetenv("no_proxy");
        QVERIFY(descargada);
        QCOMPARE(Leer(mCarpeta + "/a.jpg"), QByteArray("por el proxy"));
        QCOMPARE(mProveedor->pedidos(),
                 QList<QByteArray>({RutaProveedor("lista.txt"), RutaProveedor("a.jpg")}));
        const QByteArray servidor = mProveedor->direccion().toUtf8();
        QCOMPARE(intermediario.pedidos(),
                 porProxy ? QList<QByteArray>({servidor + RutaProveedor("lista.txt"),
                                               servidor + RutaProveedor("a.jpg")})
                          : QList<QByteArray>());
        QCOMPARE(mTrazas.filter("Proxy").size(), clave.contains("ftp") ? 1 : 0);
    }

    // A listed picture the server lacks: its old copy is deleted first and not replaced.
    void imagenFaltante() {
        mProveedor->responder(RutaProveedor("lista.txt"), "falta.jpg\r\na.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), "nueva a");
        Escribir(mCarpeta + "/falta.jpg", "vieja");

        QVERIFY(Descargar(""));
        QVERIFY(!QFile::exists(mCarpeta + "/falta.jpg"));
        QCOMPARE(Leer(mCarpeta + "/a.jpg"), QByteArray("nueva a"));
        QCOMPARE(QDir(mCarpeta).entryList(QDir::Files | QDir::Hidden), QStringList({"a.jpg"}));
    }

    // The list cannot be had: error, no picture asked for or touched; only the old list copy
    // goes.
    void listaNoDescargada_data() {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::newRow("404") << Respuesta{404, "no hay", {}, false, 0};
        QTest::newRow("500") << Respuesta{500, "a.jpg\r\n", {}, false, 0};
        QTest::newRow("lenta") << Respuesta{200, "a.jpg\r\nb.png\r\n", {}, false, 300};
    }
    void listaNoDescargada() {
        QFETCH(Respuesta, respuesta);
        Ajustes({"TiempoDescarga=1"});
        mProveedor->responder(RutaProveedor("lista.txt"), respuesta);
        mProveedor->setRespuestaPorDefecto(Respuesta{200, "nueva", {}, false, 0});
        Escribir(mCarpeta + "/a.jpg", "vieja a");
        Escribir(mCarpeta + "/" + DescargaPublicidad::kNombreLista, "lista vieja");
        const Arbol antes = Contenido();

        QVERIFY(!Descargar(""));
        Arbol esperado = antes;
        esperado.remove(EnCarpeta(DescargaPublicidad::kNombreLista));
        QCOMPARE(Contenido(), esperado);
        QCOMPARE(mProveedor->pedidos(), QList<QByteArray>({RutaProveedor("lista.txt")}));
    }

    // A picture that trickles in slower than the time limit is abandoned; the next one still
    // comes.
    void imagenLenta() {
        Ajustes({"TiempoDescarga=1"});
        mProveedor->responder(RutaProveedor("lista.txt"), "lenta.jpg\r\nb.png\r\n");
        mProveedor->responder(RutaProveedor("lenta.jpg"),
                              Respuesta{200, QByteArray(100, 'x'), {}, false, 200});
        mProveedor->responder(RutaProveedor("b.png"), "nueva b");
        Escribir(mCarpeta + "/lenta.jpg", "vieja");

        QVERIFY(Descargar(""));
        QCOMPARE(Contenido(), Arbol({{"programa/cn000pr.ini", Leer(mPrograma + "/cn000pr.ini")},
                                     {EnCarpeta("b.png"), "nueva b"}}));
    }

    // Without the folder nothing is asked of the server, nothing is written and nothing traced.
    void carpetaInexistente() {
        mProveedor->responder(RutaProveedor("lista.txt"), "a.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), "nueva a");
        QVERIFY(QDir(mCarpeta).removeRecursively());
        const Arbol antes = Contenido();

        QVERIFY(!Descargar(""));
        QCOMPARE(Contenido(), antes);
        QVERIFY(!QFileInfo::exists(mCarpeta));
        QVERIFY(mProveedor->pedidos().isEmpty());
        QVERIFY(mTrazas.isEmpty());
    }

    // An account code selects the customer-files server's folder of the trimmed code; the
    // vendor's server is not asked.
    void cuentaDeCliente_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QByteArray>("ruta");
        QTest::newRow("con blancos") << "  C123  " << QByteArray("/Clientes/C123/PUBLICIDAD/");
        QTest::newRow("blanco interior") << "AB 12" << QByteArray("/Clientes/AB%2012/PUBLICIDAD/");
        QTest::newRow("barra") << "../x" << QByteArray("/Clientes/..%2Fx/PUBLICIDAD/");
    }
    void cuentaDeCliente() {
        QFETCH(QString, codigo);
        QFETCH(QByteArray, ruta);
        mClientes->responder(ruta + "Imagenes_publicidad_Descargar.txt", "c.jpg\r\n");
        mClientes->responder(ruta + "c.jpg", "del cliente");
        mProveedor->setRespuestaPorDefecto(Respuesta{200, "c.jpg\r\n", {}, false, 0});

        DescargaPublicidad descarga;
        QVERIFY(Descargar(codigo, &descarga));
        QCOMPARE(descarga.lineasLeidas(), 1);
        QCOMPARE(Leer(mCarpeta + "/c.jpg"), QByteArray("del cliente"));
        QCOMPARE(mClientes->pedidos(),
                 QList<QByteArray>({ruta + "Imagenes_publicidad_Descargar.txt", ruta + "c.jpg"}));
        QVERIFY(mProveedor->pedidos().isEmpty());
    }

    // A blank-only account code is no code: the vendor's server.
    void cuentaEnBlanco() {
        mProveedor->responder(RutaProveedor("lista.txt"), "a.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), "del proveedor");
        QVERIFY(Descargar("   "));
        QCOMPARE(Leer(mCarpeta + "/a.jpg"), QByteArray("del proveedor"));
        QVERIFY(mClientes->pedidos().isEmpty());
    }

    // Names are carried into the URL encoded and onto the disk as they are.
    void nombresConBlancosYAcentos_data() {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QByteArray>("pedido");
        QTest::newRow("blanco") << QByteArray("mi foto.jpg") << QByteArray("mi%20foto.jpg");
        QTest::newRow("blanco final") << QByteArray("foto.jpg ") << QByteArray("foto.jpg%20");
        QTest::newRow("acentos") << QByteArray("ñandú.png") << QByteArray("%C3%B1and%C3%BA.png");
        QTest::newRow("numeral") << QByteArray("oferta#1.gif") << QByteArray("oferta%231.gif");
        QTest::newRow("sin extension") << QByteArray("logopng") << QByteArray("logopng");
    }
    void nombresConBlancosYAcentos() {
        QFETCH(QByteArray, linea);
        QFETCH(QByteArray, pedido);
        mProveedor->responder(RutaProveedor("lista.txt"), linea + "\r\n");
        mProveedor->responder(RutaProveedor(pedido), "imagen");

        QVERIFY(Descargar(""));
        QCOMPARE(mProveedor->pedidos(),
                 QList<QByteArray>({RutaProveedor("lista.txt"), RutaProveedor(pedido)}));
        QCOMPARE(Leer(mCarpeta + '/' + QString::fromUtf8(linea)), QByteArray("imagen"));
    }

    // A line that is not a plain file name is skipped and traced; nothing is asked for it and
    // nothing is written anywhere but the folder.
    void lineasInseguras_data() {
        QTest::addColumn<QByteArray>("linea");
        QTest::newRow("subir") << QByteArray("../x.jpg");
        QTest::newRow("subcarpeta") << QByteArray("a/b.jpg");
        QTest::newRow("punto punto") << QByteArray("..");
        QTest::newRow("punto") << QByteArray(".");
        QTest::newRow("ruta absoluta") << QByteArray("/ABSOLUTA/fuera.jpg");
        QTest::newRow("barra invertida") << QByteArray("..\\x.jpg");
        QTest::newRow("tabulador") << QByteArray("a\tb.jpg");
        QTest::newRow("nulo") << QByteArray("a\0b.jpg", 7);
        QTest::newRow("suprimir") << QByteArray("a\x7f.jpg");
        QTest::newRow("control unicode") << QByteArray("a\xc2\x85.jpg");
        QTest::newRow("utf8 invalido") << QByteArray("\xff\xfe.jpg");
        QTest::newRow("256 bytes") << QByteArray(252, 'n') + ".jpg";
    }
    void lineasInseguras() {
        QFETCH(QByteArray, linea);
        linea.replace("/ABSOLUTA", mRaiz->path().toUtf8());
        mProveedor->responder(RutaProveedor("lista.txt"), linea + "\r\nok.jpg\r\n");
        mProveedor->setRespuestaPorDefecto(Respuesta{200, "trampa", {}, false, 0});
        const Arbol antes = Contenido();

        DescargaPublicidad descarga([this](const QString& t) { mTrazas.append(t); });
        QVERIFY(Descargar("", &descarga));
        QCOMPARE(descarga.lineasLeidas(), 2);
        Arbol esperado = antes;
        esperado.insert(EnCarpeta("ok.jpg"), "trampa");
        QCOMPARE(Contenido(), esperado);
        QCOMPARE(mProveedor->pedidos(),
                 QList<QByteArray>({RutaProveedor("lista.txt"), RutaProveedor("ok.jpg")}));
        QCOMPARE(mTrazas.size(), 1);
        QVERIFY2(mTrazas[0].startsWith("Línea 1 de la lista de publicidad descartada"),
                 qPrintable(mTrazas[0]));
        for (const QChar c : mTrazas[0])
            QVERIFY(c.category() != QChar::Other_Control);
    }

    void nombreSeguro_data() {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<bool>("seguro");
        QTest::newRow("simple") << QByteArray("a.jpg") << true;
        QTest::newRow("255 bytes") << QByteArray(251, 'n') + ".jpg" << true;
        QTest::newRow("256 bytes") << QByteArray(252, 'n') + ".jpg" << false;
        QTest::newRow("tres puntos") << QByteArray("...") << true;
        QTest::newRow("oculto") << QByteArray(".a.jpg") << true;
        QTest::newRow("unidad") << QByteArray("C:x.jpg") << true;
        QTest::newRow("vacio") << QByteArray() << false;
        QTest::newRow("punto punto") << QByteArray("..") << false;
        QTest::newRow("retorno") << QByteArray("a\r") << false;
    }
    void nombreSeguro() {
        QFETCH(QByteArray, linea);
        QFETCH(bool, seguro);
        QCOMPARE(DescargaPublicidad::EsNombreArchivoSeguro(linea), seguro);
    }

    // Pictures above TamanoMaximoImagen megabytes are not kept, with or without a declared
    // length; one of exactly the limit is.
    void tamanoMaximo() {
        Ajustes({"TamanoMaximoImagen=1"});
        const QByteArray limite(1024 * 1024, 'x');
        mProveedor->responder(RutaProveedor("lista.txt"),
                              "grande.jpg\r\ngrande2.jpg\r\njusta.jpg\r\n");
        mProveedor->responder(RutaProveedor("grande.jpg"), limite + "y");
        mProveedor->responder(RutaProveedor("grande2.jpg"),
                              Respuesta{200, limite + "y", {}, true, 0});
        mProveedor->responder(RutaProveedor("justa.jpg"), Respuesta{200, limite, {}, true, 0});
        Escribir(mCarpeta + "/grande.jpg", "vieja");

        QVERIFY(Descargar(""));
        QCOMPARE(QDir(mCarpeta).entryList(QDir::Files | QDir::Hidden), QStringList({"justa.jpg"}));
        QCOMPARE(Leer(mCarpeta + "/justa.jpg"), limite);
        QCOMPARE(mTrazas.size(), 2);
        QVERIFY(mTrazas[0].contains("grande.jpg") && mTrazas[1].contains("grande2.jpg"));
    }

    // A redirect is followed within the same scheme only: the https address (this same server)
    // is never even connected to.
    void redirecciones_data() {
        QTest::addColumn<QByteArray>("destino");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("misma direccion") << QByteArray("/otra/a.jpg") << true;
        QTest::newRow("direccion completa") << QByteArray("http://PUERTO/otra/a.jpg") << true;
        QTest::newRow("otro esquema") << QByteArray("https://PUERTO/otra/a.jpg") << false;
    }
    void redirecciones() {
        QFETCH(QByteArray, destino);
        QFETCH(bool, guardada);
        destino.replace("PUERTO", mProveedor->direccion().mid(7).toUtf8());
        Ajustes({"TiempoDescarga=2"});
        mProveedor->responder(RutaProveedor("lista.txt"), "a.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), Respuesta{302, "", destino, false, 0});
        mProveedor->responder("/otra/a.jpg", "redirigida");

        QVERIFY(Descargar(""));
        QCOMPARE(QFile::exists(mCarpeta + "/a.jpg"), guardada);
        if (guardada)
            QCOMPARE(Leer(mCarpeta + "/a.jpg"), QByteArray("redirigida"));
        QCOMPARE(mProveedor->pedidos().contains("/otra/a.jpg"), guardada);
        QCOMPARE(mProveedor->saludosTls(), 0);
    }

    // With no usable server address nothing is done and a trace line says why.
    void sinServidor_data() {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("traza");
        QTest::newRow("sin archivo de equipo") << QStringList() << ""
                                               << "falta ServidorPublicidad";
        QTest::newRow("vacio") << QStringList({"ServidorPublicidad= "}) << ""
                               << "falta ServidorPublicidad";
        QTest::newRow("cliente sin servidor")
            << QStringList({"ServidorPublicidad=http://127.0.0.1:1"}) << "C1"
            << "falta ServidorArchivosClientes";
        QTest::newRow("otro esquema") << QStringList({"ServidorPublicidad=ftp://127.0.0.1"}) << ""
                                      << "ServidorPublicidad no es una dirección http o https";
        QTest::newRow("sin esquema") << QStringList({"ServidorPublicidad=127.0.0.1"}) << ""
                                     << "ServidorPublicidad no es una dirección http o https";
    }
    void sinServidor() {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, codigo);
        QFETCH(QString, traza);
        if (ajustes.isEmpty())
            QVERIFY(QFile::remove(mPrograma + "/cn000pr.ini"));
        else
            Ajustes(ajustes, false);
        Escribir(mCarpeta + "/" + DescargaPublicidad::kNombreLista, "lista vieja");
        const Arbol antes = Contenido();

        QVERIFY(Descargar(codigo));
        QCOMPARE(Contenido(), antes);
        QCOMPARE(mTrazas.size(), 1);
        QVERIFY2(mTrazas[0].contains(traza), qPrintable(mTrazas[0]));
    }

    // Unreadable limits take their defaults, traced once each; the download still runs.
    void limitesIlegibles() {
        Ajustes({"TiempoDescarga=pronto", "TamanoMaximoImagen=0"});
        mProveedor->responder(RutaProveedor("lista.txt"), "a.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), "nueva a");

        QVERIFY(Descargar(""));
        QCOMPARE(Leer(mCarpeta + "/a.jpg"), QByteArray("nueva a"));
        QCOMPARE(mTrazas.size(), 2);
        QVERIFY(mTrazas[0].contains("TiempoDescarga") && mTrazas[0].contains("30"));
        QVERIFY(mTrazas[1].contains("TamanoMaximoImagen") && mTrazas[1].contains("20"));
    }

    // The start-up download on the demo: the account code as the statistics database holds it
    // (blanks and all) chooses the customer folder; an unsafe line lands in the daily log; a
    // list the server lacks sets the error.
    // The refresh runs behind the caller and has one deadline for the whole of it: pictures
    // the server never answers are given up together, what arrived stays, nothing half-written
    // is left.
    void plazoTotal() {
        Ajustes({"TiempoDescarga=30", "TiempoTotalDescarga=2"});
        mProveedor->responder(RutaProveedor("lista.txt"), "a.jpg\r\nmudo1.jpg\r\nmudo2.jpg\r\n");
        mProveedor->responder(RutaProveedor("a.jpg"), "nueva a");
        Respuesta mudo;
        mudo.mudo = true;
        mProveedor->setRespuestaPorDefecto(mudo);
        Escribir(mCarpeta + "/mudo2.jpg", "vieja");

        DescargaPublicidad descarga([this](const QString& linea) { mTrazas.append(linea); });
        bool terminada = false;
        bool lista = false;
        connect(&descarga, &DescargaPublicidad::terminada, this, [&](bool obtenida) {
            terminada = true;
            lista = obtenida;
        });
        descarga.iniciar("", mCarpeta);
        QVERIFY(descarga.enCurso());
        QVERIFY(!terminada);
        QTRY_VERIFY_WITH_TIMEOUT(terminada, 25000);
        QVERIFY(lista);
        QVERIFY(!descarga.enCurso());
        QCOMPARE(
            mTrazas,
            QStringList{"Descarga de publicidad interrumpida: superó TiempoTotalDescarga (2 s)"});
        QCOMPARE(Leer(mCarpeta + "/a.jpg"), QByteArray("nueva a"));
        QCOMPARE(Leer(mCarpeta + "/mudo2.jpg"), QByteArray("vieja"));
        QVERIFY(QDir(mCarpeta)
                    .entryList({"mudo1*", ".descarga-*", "Imagenes_publicidad*"},
                               QDir::Files | QDir::Hidden)
                    .isEmpty());
        QCOMPARE(mProveedor->pedidos().last(), RutaProveedor("mudo1.jpg"));
    }

    void descargaDeArranque_data() {
        QTest::addColumn<bool>("conLista");
        QTest::newRow("con lista") << true;
        QTest::newRow("sin lista") << false;
    }
    void descargaDeArranque() {
        QFETCH(bool, conLista);
        DemoTemporal demo(20, false);
        demo.usarComoCarpetaPrograma();
        QSettings(demo.carpeta() + DemoErp::kArchivoEquipo, QSettings::IniFormat)
            .setValue("Verificador/ServidorArchivosClientes", mClientes->direccion());
        QSqlQuery sql(demo.estadisticas());
        QVERIFY(
            sql.exec("UPDATE TA_CONFIGURACION SET VALOR = ' C9 ' WHERE CLAVE = 'FTP_CODIGOCTA'"));
        QCOMPARE(sql.numRowsAffected(), 1);
        const QString carpeta = demo.carpeta() + DemoErp::kCarpetaPublicidad;
        QVERIFY(QDir().mkpath(carpeta));
        if (conLista)
            mClientes->responder("/Clientes/C9/PUBLICIDAD/Imagenes_publicidad_Descargar.txt",
                                 "ok.jpg\r\n../fuera.jpg\r\n");
        mClientes->responder("/Clientes/C9/PUBLICIDAD/ok.jpg", "imagen");

        DB_Dll& sesion = gDB();
        sesion.gServidor = "sqlite";
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = DemoErp::kArchivoErp;
        sesion.OpenServerADODB(false, 3, QString(), false, false);
        QVERIFY(sesion.gOpenFlag);

        OperadorGuionado operador;
        QString ruta;
        bool huboError = false;
        QString cuenta;
        DescargarImagenesPublicidad(ruta, huboError, cuenta);
        sesion.gCnn.Close();
        gDBEstadisticas().gCnn.Close();

        QVERIFY(operador.mensajes().isEmpty());
        QCOMPARE(cuenta, QStringLiteral(" C9 "));
        QCOMPARE(huboError, !conLista);
        QCOMPARE(QFile::exists(carpeta + "ok.jpg"), conLista);
        QVERIFY(!QFile::exists(demo.carpeta() + "IMAGENES/fuera.jpg"));
        QVERIFY(!QFile::exists(carpeta + DescargaPublicidad::kNombreLista));
        QVERIFY(mProveedor->pedidos().isEmpty());
        const QByteArray log = Leer(TratamientoVerificador::RutaArchivo(QDate::currentDate()));
        QCOMPARE(log.contains("Línea 2 de la lista de publicidad descartada, no es un nombre de "
                              "archivo: ../fuera.jpg"),
                 conLista);
    }
};

PRUEBA_SIN_VENTANAS(TstDescargaPublicidad)
#include "tst_descargapublicidad.moc"
