// A probe outside the program: types codes into the kiosk under an X server (Xvfb) the way a
// scanner does (XTest), and clocks from the Enter key to the first change of the screen above
// the code box (what a shopper would see): the X server reports each drawing on its screen
// (DAMAGE), and the screen read back at that moment confirms that it changed. Between scans
// it waits a random time, so that scans land at random moments of the offer rotation; after
// each it clicks, which ends the display wait. Prints one JSON object.
//
//   verificador_sonda_pantalla --codigos FILE --etiqueta NAME [--escaneos N]
//                              [--pausa-max-ms N] [--limite-ms N]

#include "Medicion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// The screen above the code box (the box's own echo of the typed code is not the answer).
struct Zona {
    int x = 0, y = 0, ancho = 0, alto = 0;
};

// Reads the region through shared memory: a few milliseconds for the whole screen, so that
// the poll's own cost stays small beside what it measures.
class Captura {
public:
    Captura(Display* x, Window raiz, const Zona& r)
        : mX(x)
        , mRaiz(raiz)
        , mZona(r) {
        const int pantalla = DefaultScreen(x);
        mImagen =
            XShmCreateImage(x, DefaultVisual(x, pantalla), unsigned(DefaultDepth(x, pantalla)),
                            ZPixmap, nullptr, &mSegmento, unsigned(r.ancho), unsigned(r.alto));
        mSegmento.shmid =
            shmget(IPC_PRIVATE, size_t(mImagen->bytes_per_line) * size_t(mImagen->height),
                   IPC_CREAT | 0600);
        mSegmento.shmaddr = mImagen->data = static_cast<char*>(shmat(mSegmento.shmid, nullptr, 0));
        mSegmento.readOnly = False;
        XShmAttach(x, &mSegmento);
        XSync(x, False);
        shmctl(mSegmento.shmid, IPC_RMID, nullptr);
    }
    ~Captura() {
        XShmDetach(mX, &mSegmento);
        XDestroyImage(mImagen);
        shmdt(mSegmento.shmaddr);
    }
    QByteArray Leer() {
        XShmGetImage(mX, mRaiz, mImagen, mZona.x, mZona.y, AllPlanes);
        return QByteArray(mImagen->data, qsizetype(mImagen->bytes_per_line) * mImagen->height);
    }
    bool IgualA(const QByteArray& antes) {
        XShmGetImage(mX, mRaiz, mImagen, mZona.x, mZona.y, AllPlanes);
        return std::memcmp(mImagen->data, antes.constData(), size_t(antes.size())) == 0;
    }

private:
    Display* mX;
    Window mRaiz;
    Zona mZona;
    XShmSegmentInfo mSegmento{};
    XImage* mImagen = nullptr;
};

// The X server's reports of drawing on its screen above `alto` rows.
class Danos {
public:
    Danos(Display* x, Window raiz, int alto)
        : mX(x)
        , mAlto(alto) {
        int error = 0;
        if (XDamageQueryExtension(x, &mEvento, &error))
            mDano = XDamageCreate(x, raiz, XDamageReportRawRectangles);
    }
    ~Danos() {
        if (mDano)
            XDamageDestroy(mX, mDano);
    }
    bool valido() const { return mDano != 0; }
    // Forgets the reports received so far.
    void Descartar() {
        XSync(mX, False);
        while (XPending(mX)) {
            XEvent evento;
            XNextEvent(mX, &evento);
        }
    }
    // Waits up to `ms` for a report of drawing in the zone; false when none came.
    bool Esperar(qint64 ms) {
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            while (XPending(mX)) {
                XEvent evento;
                XNextEvent(mX, &evento);
                if (evento.type == mEvento + XDamageNotify &&
                    reinterpret_cast<const XDamageNotifyEvent&>(evento).area.y < mAlto)
                    return true;
            }
            const qint64 resta = ms - reloj.elapsed();
            pollfd conexion{ConnectionNumber(mX), POLLIN, 0};
            if (resta <= 0 || poll(&conexion, 1, int(resta)) <= 0)
                return false;
        }
    }

private:
    Display* mX;
    int mAlto;
    int mEvento = 0;
    Damage mDano = 0;
};

void Tecla(Display* x, KeySym simbolo) {
    const KeyCode codigo = XKeysymToKeycode(x, simbolo);
    XTestFakeKeyEvent(x, codigo, True, 0);
    XTestFakeKeyEvent(x, codigo, False, 0);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.addOptions(
        {{QStringLiteral("codigos"), QStringLiteral("file of codes"), QStringLiteral("f")},
         {QStringLiteral("etiqueta"), QStringLiteral("name"), QStringLiteral("n")},
         {QStringLiteral("escaneos"), QStringLiteral("scans"), QStringLiteral("n"),
          QStringLiteral("200")},
         {QStringLiteral("pausa-max-ms"), QStringLiteral("longest pause"), QStringLiteral("ms"),
          QStringLiteral("1500")},
         {QStringLiteral("limite-ms"), QStringLiteral("give up a scan after"), QStringLiteral("ms"),
          QStringLiteral("10000")},
         {QStringLiteral("detalle"), QStringLiteral("each scan's time on standard error")}});
    opciones.process(app);
    QFile archivo(opciones.value(QStringLiteral("codigos")));
    if (!archivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no codes\n");
        return 2;
    }
    const QStringList codigos =
        QString::fromUtf8(archivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    Display* x = XOpenDisplay(nullptr);
    if (!x || codigos.isEmpty()) {
        std::fprintf(stderr, "no X display or no codes\n");
        return 2;
    }
    const Window raiz = DefaultRootWindow(x);
    const int anchoPantalla = DisplayWidth(x, DefaultScreen(x));
    const int altoPantalla = DisplayHeight(x, DefaultScreen(x));
    // The code box lies in the bottom 56 of 1080 rows (5.2 %).
    const Zona arriba{0, 0, anchoPantalla, altoPantalla * 1024 / 1080};
    const int escaneos = opciones.value(QStringLiteral("escaneos")).toInt();
    const int pausaMax = opciones.value(QStringLiteral("pausa-max-ms")).toInt();
    const qint64 limite = opciones.value(QStringLiteral("limite-ms")).toLongLong();
    const bool detalle = opciones.isSet(QStringLiteral("detalle"));
    auto* azar = QRandomGenerator::global();
    Medicion medicion;
    int perdidos = 0;
    // The capture lets go of its shared memory while the display is still open.
    {
        Captura captura(x, raiz, arriba);
        Danos danos(x, raiz, arriba.alto);
        if (!danos.valido()) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            return 2;
        }
        for (int i = 0; i < escaneos; ++i) {
            QThread::msleep(azar->bounded(pausaMax + 1));
            const QString codigo = codigos.at(i % codigos.size()).trimmed();
            for (const QChar c : codigo)
                Tecla(x, XStringToKeysym(QByteArray(1, char(c.toLatin1())).constData()));
            XSync(x, False);
            const QByteArray antes = captura.Leer();
            danos.Descartar();
            QElapsedTimer reloj;
            Tecla(x, XK_Return);
            XSync(x, False);
            reloj.start();
            bool cambio = false;
            double ms = 0;
            // Each drawing reported over the zone is checked against the screen before Enter.
            while (!cambio && danos.Esperar(limite - reloj.elapsed())) {
                ms = double(reloj.nsecsElapsed()) / 1e6;
                cambio = !captura.IgualA(antes);
            }
            if (!cambio)
                ms = double(reloj.nsecsElapsed()) / 1e6;
            if (detalle)
                std::fprintf(stderr, "%d %s %.3f\n", i, qPrintable(codigo), ms);
            if (cambio)
                medicion.agregar(ms * 1000.0);
            else
                ++perdidos;
            // A click ends the display wait; the rotation goes on.
            XTestFakeButtonEvent(x, 1, True, 0);
            XTestFakeButtonEvent(x, 1, False, 0);
            XSync(x, False);
        }
    }
    XCloseDisplay(x);
    QJsonObject resultado{{QStringLiteral("etiqueta"), opciones.value(QStringLiteral("etiqueta"))},
                          {QStringLiteral("sonda_x11"), medicion.json()},
                          {QStringLiteral("sin_cambio"), perdidos}};
    std::fputs(QJsonDocument(resultado).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
