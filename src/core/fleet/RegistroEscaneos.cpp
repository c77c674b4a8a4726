#include "core/fleet/RegistroEscaneos.h"

#include "core/common/Rutas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QVariant Opcional(const std::optional<double>& valor) {
    return valor ? QVariant(*valor) : QVariant(QMetaType::fromType<double>());
}

// The file the record opened: a file removed or replaced since is made again.
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
};

bool MismaIdentidad(const QString& ruta, const Identidad& identidad) {
    struct stat datos {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode) &&
           datos.st_dev == identidad.dispositivo && datos.st_ino == identidad.nodo;
}

// Makes sure `ruta` is a regular file, creating it when missing, without ever following a
// symbolic link (a link planted in the program folder would have the record written into
// another file); SQLite's companion files must not be links either. Empty when it may be
// opened; otherwise why not.
QString PrepararArchivo(const QString& ruta, Identidad& identidad) {
    for (const char* sufijo : {"-wal", "-shm", "-journal"}) {
        struct stat datos {};
        if (::lstat(QFile::encodeName(ruta + QLatin1String(sufijo)).constData(), &datos) == 0 &&
            !S_ISREG(datos.st_mode))
            return ruta + QLatin1String(sufijo) +
                   QStringLiteral(" no es un archivo común (¿un enlace simbólico?)");
    }
    const int descriptor = ::open(QFile::encodeName(ruta).constData(),
                                  O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno == ELOOP
                   ? ruta + QStringLiteral(" es un enlace simbólico")
                   : ruta + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    struct stat datos {};
    const bool comun = ::fstat(descriptor, &datos) == 0 && S_ISREG(datos.st_mode);
    ::close(descriptor);
    if (!comun)
        return ruta + QStringLiteral(" no es un archivo común");
    identidad = {datos.st_dev, datos.st_ino};
    return QString();
}

} // namespace

// Prices an older record kept as formatted text become amounts where they read as one; the
// others keep their text. Empty when done, otherwise why not.
static QString convertirPrecios(QSqlDatabase& base) {
    QSqlQuery q(base);
    QList<std::pair<qint64, double>> leidos;
    if (!q.exec(QStringLiteral("SELECT id, precio FROM escaneos WHERE importe IS NULL AND "
                               "precio IS NOT NULL AND precio <> ''")))
        return q.lastError().text();
    while (q.next())
        if (const auto importe = RegistroEscaneos::importeDeTexto(q.value(1).toString()))
            leidos.append({q.value(0).toLongLong(), *importe});
    q.finish();
    if (leidos.isEmpty())
        return QString();
    if (!base.transaction())
        return base.lastError().text();
    q.prepare(QStringLiteral("UPDATE escaneos SET importe = ?, precio = NULL WHERE id = ?"));
    for (const auto& [id, importe] : leidos) {
        q.addBindValue(importe);
        q.addBindValue(id);
        if (!q.exec()) {
            const QString texto = q.lastError().text();
            base.rollback();
            return texto;
        }
    }
    return base.commit() ? QString() : base.lastError().text();
}

QString RegistroEscaneos::rutaPorDefecto() {
    return CarpetaPrograma() + QStringLiteral("escaneos.db");
}

const QString RegistroEscaneos::kClaveComercio = QStringLiteral("comercio");

QStringList RegistroEscaneos::esquema() {
    // `precio` holds what an older record kept as text and could not be read as an amount;
    // every other price is `importe`.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS escaneos ("
                       " id INTEGER PRIMARY KEY,"
                       " momento TEXT NOT NULL,"
                       " codigo TEXT NOT NULL,"
                       " normalizado TEXT,"
                       " resultado TEXT NOT NULL,"
                       " articulo TEXT,"
                       " precio TEXT,"
                       " con_imagen INTEGER NOT NULL DEFAULT 0,"
                       " resolucion_ms REAL,"
                       " pintado_ms REAL,"
                       " gtin TEXT,"
                       " lote TEXT,"
                       " vencimiento TEXT,"
                       " descripcion TEXT,"
                       " codigo_barras TEXT,"
                       " importe REAL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS escaneos_momento ON escaneos(momento)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS servicio (id INTEGER PRIMARY KEY,"
                       " momento TEXT NOT NULL, fuera INTEGER NOT NULL, causa TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS servicio_momento ON servicio(momento)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS datos (clave TEXT PRIMARY KEY, valor TEXT)")};
}

std::optional<double> RegistroEscaneos::importeDeTexto(const QString& texto) {
    // The symbol and blanks go; of the separators left, the last one followed by one or two
    // digits is the decimal one, the others group thousands.
    QString numero;
    for (const QChar c : texto)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') ||
            (c == QLatin1Char('-') && numero.isEmpty()))
            numero += c;
        else if (!c.isSpace() && c != QLatin1Char('$') && !c.isLetter())
            return std::nullopt;
    const qsizetype decimal =
        std::max(numero.lastIndexOf(QLatin1Char(',')), numero.lastIndexOf(QLatin1Char('.')));
    const qsizetype decimales = decimal < 0 ? 0 : numero.size() - decimal - 1;
    QString entero = decimal >= 0 && decimales <= 2 ? numero.left(decimal) : numero;
    const QString fraccion = decimal >= 0 && decimales <= 2 ? numero.mid(decimal + 1) : QString();
    // Thousands come in groups of three.
    const QStringList grupos = entero.split(QRegularExpression(QStringLiteral("[.,]")));
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos.at(i).size() != 3)
            return std::nullopt;
    entero = grupos.join(QString());
    if (entero.isEmpty() || entero == QLatin1String("-") ||
        (decimal >= 0 && decimales <= 2 && fraccion.isEmpty()))
        return std::nullopt;
    bool bien = false;
    const double valor =
        (entero + (fraccion.isEmpty() ? QString() : QLatin1Char('.') + fraccion)).toDouble(&bien);
    return bien ? std::optional<double>(valor) : std::nullopt;
}

QString RegistroEscaneos::textoMomento(const QDateTime& momento) {
    return momento.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

RegistroEscaneos::RegistroEscaneos(const QString& ruta, int diasRetencion, int loteMaximo,
                                   int esperaMs, int reintentoMs, AvisoPerdida alPerder)
    : mRuta(ruta)
    , mDias(diasRetencion > 0 ? diasRetencion : kDiasPorDefecto)
    , mLote(qMax(1, loteMaximo))
    , mEsperaMs(qMax(1, esperaMs))
    , mReintentoMs(qMax(0, reintentoMs))
    , mAlPerder(std::move(alPerder)) {
    std::unique_lock bloqueo(mMutex);
    mHilo = std::thread([this] { trabajar(); });
    // The thread says whether the file opened before the first scan can be queued.
    mEscrito.wait(bloqueo, [this] { return mAbierto.load() || !mError.isEmpty(); });
}

RegistroEscaneos::~RegistroEscaneos() {
    {
        std::lock_guard bloqueo(mMutex);
        mTerminar = true;
    }
    mHayTrabajo.notify_all();
    if (mHilo.joinable())
        mHilo.join();
}

QString RegistroEscaneos::error() const {
    std::lock_guard bloqueo(mMutex);
    return mError;
}

QString RegistroEscaneos::causa() const {
    std::lock_guard bloqueo(mMutex);
    return mCausa;
}

void RegistroEscaneos::anotar(const Escaneo& escaneo) {
    bool lleno = false;
    {
        std::lock_guard bloqueo(mMutex);
        mPendientes.push_back(escaneo);
        ++mAnotados;
        lleno = qsizetype(mPendientes.size()) >= mLote;
    }
    if (lleno)
        mHayTrabajo.notify_all();
}

void RegistroEscaneos::anotarServicio(const QDateTime& momento, bool fuera, const QString& causa) {
    std::lock_guard bloqueo(mMutex);
    mServicioPendiente.push_back({momento, fuera, causa});
}

void RegistroEscaneos::anotarComercio(const QString& nombre) {
    std::lock_guard bloqueo(mMutex);
    mComercioPendiente = nombre;
}

qint64 RegistroEscaneos::volcar(int plazoMs) {
    std::unique_lock bloqueo(mMutex);
    const qint64 hasta = mAnotados;
    mVolcarYa = true;
    mHayTrabajo.notify_all();
    mEscrito.wait_for(bloqueo, std::chrono::milliseconds(qMax(0, plazoMs)),
                      [&] { return mResueltos.load() >= hasta; });
    return qMax<qint64>(0, hasta - mResueltos.load());
}

void RegistroEscaneos::trabajar() {
    const QString nombre =
        QStringLiteral("escaneos-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A scan waiting for its write, and since when it has failed (-1: not tried yet).
    struct Pendiente {
        Escaneo escaneo;
        qint64 desdeMs = -1;
    };
    std::deque<Pendiente> cola;
    std::deque<CambioServicio> colaServicio;
    std::optional<QString> comercio;
    QElapsedTimer reloj;
    reloj.start();
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        // Short, so that the end of the program never waits long on a lock; a longer lock is
        // outlasted by the retries.
        base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        Identidad identidad;
        bool abierta = false;
        const auto abrir = [&]() -> QString {
            base.close();
            const QString problema = PrepararArchivo(mRuta, identidad);
            if (!problema.isEmpty())
                return problema;
            base.setDatabaseName(mRuta);
            if (!base.open())
                return base.lastError().text();
            if (!MismaIdentidad(mRuta, identidad)) {
                base.close();
                return mRuta + QStringLiteral(" cambió mientras se abría");
            }
            QSqlQuery q(base);
            // A rollback journal, not WAL: WAL maps a shared-memory file, and a page of it that
            // cannot be written (a full disk, a file made immutable) kills the process with
            // SIGBUS, taking the pending scans with it. A journal fails as a write does.
            QStringList sentencias{QStringLiteral("PRAGMA journal_mode=DELETE"),
                                   QStringLiteral("PRAGMA synchronous=FULL")};
            // An older record gains the columns it lacks; its rows stay.
            QStringList columnas;
            if (q.exec(QStringLiteral("PRAGMA table_info(escaneos)")))
                while (q.next())
                    columnas << q.value(1).toString().toLower();
            q.finish();
            for (const auto& [columna, tipo] :
                 {std::pair{"gtin", "TEXT"}, std::pair{"lote", "TEXT"},
                  std::pair{"vencimiento", "TEXT"}, std::pair{"descripcion", "TEXT"},
                  std::pair{"codigo_barras", "TEXT"}, std::pair{"importe", "REAL"}})
                if (!columnas.isEmpty() && !columnas.contains(QLatin1String(columna)))
                    sentencias << QStringLiteral("ALTER TABLE escaneos ADD COLUMN %1 %2")
                                      .arg(QLatin1String(columna), QLatin1String(tipo));
            QStringList columnasServicio;
            if (q.exec(QStringLiteral("PRAGMA table_info(servicio)")))
                while (q.next())
                    columnasServicio << q.value(1).toString().toLower();
            q.finish();
            if (!columnasServicio.isEmpty() && !columnasServicio.contains(QLatin1String("causa")))
                sentencias << QStringLiteral("ALTER TABLE servicio ADD COLUMN causa TEXT");
            sentencias << esquema();
            for (const QString& sentencia : sentencias) {
                if (!q.exec(sentencia)) {
                    const QString texto = q.lastError().text();
                    q.finish();
                    base.close();
                    return texto;
                }
            }
            return convertirPrecios(base);
        };
        QDate podadoEl;
        const auto podar = [&] {
            const QDate hoy = QDate::currentDate();
            if (!abierta || podadoEl == hoy)
                return;
            podadoEl = hoy;
            QSqlQuery q(base);
            q.prepare(QStringLiteral("DELETE FROM escaneos WHERE momento < ?"));
            const QString limite = textoMomento(QDateTime(hoy.addDays(-mDias), QTime(0, 0)));
            q.addBindValue(limite);
            q.exec();
            q.prepare(QStringLiteral("DELETE FROM servicio WHERE momento < ?"));
            q.addBindValue(limite);
            q.exec();
        };
        // Writes the whole queue in one transaction; empty when done, otherwise why not.
        const auto escribir = [&](bool puedeAbrir) -> QString {
            if (!abierta || !MismaIdentidad(mRuta, identidad)) {
                // Not open yet, failed before, or removed or replaced since: opened (made) again.
                if (!puedeAbrir)
                    return mCausa.isEmpty() ? QStringLiteral("registro cerrado") : mCausa;
                const QString problema = abrir();
                abierta = problema.isEmpty();
                if (!abierta)
                    return problema;
                podadoEl = QDate();
                podar();
            }
            QSqlQuery insertar(base);
            insertar.prepare(QStringLiteral(
                "INSERT INTO escaneos (momento, codigo, normalizado, resultado, articulo, importe,"
                " con_imagen, resolucion_ms, pintado_ms, gtin, lote, vencimiento, descripcion,"
                " codigo_barras) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
            if (!base.transaction())
                return base.lastError().text();
            // The cause is taken before the rollback, which may replace it.
            const auto deshacer = [&](const QString& causa) {
                base.rollback();
                return causa;
            };
            for (const Pendiente& p : cola) {
                const Escaneo& e = p.escaneo;
                insertar.addBindValue(textoMomento(e.momento));
                insertar.addBindValue(e.codigo);
                insertar.addBindValue(e.normalizado);
                insertar.addBindValue(Escaneo::nombre(e.resultado));
                insertar.addBindValue(e.articulo);
                insertar.addBindValue(Opcional(e.importe));
                insertar.addBindValue(e.conImagen ? 1 : 0);
                insertar.addBindValue(Opcional(e.resolucionMs));
                insertar.addBindValue(Opcional(e.pintadoMs));
                for (const QString& texto :
                     {e.gtin, e.lote,
                      e.vencimiento ? e.vencimiento->toString(Qt::ISODate) : QString(),
                      e.descripcion, e.codigoBarras})
                    insertar.addBindValue(texto.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                          : QVariant(texto));
                if (!insertar.exec())
                    return deshacer(insertar.lastError().text());
            }
            QSqlQuery servicio(base);
            servicio.prepare(
                QStringLiteral("INSERT INTO servicio (momento, fuera, causa) VALUES (?,?,?)"));
            for (const CambioServicio& cambio : colaServicio) {
                servicio.addBindValue(textoMomento(cambio.momento));
                servicio.addBindValue(cambio.fuera ? 1 : 0);
                servicio.addBindValue(cambio.causa.isEmpty()
                                          ? QVariant(QMetaType::fromType<QString>())
                                          : QVariant(cambio.causa));
                if (!servicio.exec())
                    return deshacer(servicio.lastError().text());
            }
            if (comercio) {
                QSqlQuery dato(base);
                dato.prepare(QStringLiteral("INSERT OR REPLACE INTO datos (clave, valor) VALUES "
                                            "(?,?)"));
                dato.addBindValue(kClaveComercio);
                dato.addBindValue(*comercio);
                if (!dato.exec())
                    return deshacer(dato.lastError().text());
            }
            if (!base.commit())
                return deshacer(base.lastError().text());
            return QString();
        };

        {
            const QString problema = abrir();
            abierta = problema.isEmpty();
            std::lock_guard bloqueo(mMutex);
            if (abierta)
                mAbierto = true;
            else
                mError = mCausa = problema;
        }
        mEscrito.notify_all();
        podar();
        int fallos = 0;
        for (;;) {
            bool terminar = false;
            {
                std::unique_lock bloqueo(mMutex);
                // After a failure the next try waits longer each time, up to five seconds.
                const int espera = fallos == 0 ? mEsperaMs : qMin(5000, 250 << qMin(fallos, 5));
                mHayTrabajo.wait_for(bloqueo, std::chrono::milliseconds(espera), [&] {
                    return mTerminar || mVolcarYa || qsizetype(mPendientes.size()) >= mLote;
                });
                for (const Escaneo& e : mPendientes)
                    cola.push_back({e, -1});
                mPendientes.clear();
                colaServicio.insert(colaServicio.end(), mServicioPendiente.begin(),
                                    mServicioPendiente.end());
                mServicioPendiente.clear();
                if (mComercioPendiente)
                    comercio = std::exchange(mComercioPendiente, std::nullopt);
                mVolcarYa = false;
                terminar = mTerminar;
            }
            if (!cola.empty() || !colaServicio.empty() || comercio) {
                // The last try at the end does not open the file again: the exit never waits.
                const QString problema = escribir(!terminar || abierta);
                qint64 resueltos = 0;
                qint64 perdidos = 0;
                if (problema.isEmpty()) {
                    resueltos = qint64(cola.size());
                    mConfirmados += resueltos;
                    cola.clear();
                    colaServicio.clear();
                    comercio.reset();
                    fallos = 0;
                } else {
                    ++fallos;
                    // SQLite's connection may be left in any state: the next try opens it anew.
                    abierta = false;
                    const qint64 ahora = reloj.elapsed();
                    for (Pendiente& p : cola)
                        if (p.desdeMs < 0)
                            p.desdeMs = ahora;
                    while (!cola.empty() &&
                           (terminar || ahora - cola.front().desdeMs >= mReintentoMs ||
                            qsizetype(cola.size()) > kPendientesMaximos)) {
                        cola.pop_front();
                        ++perdidos;
                    }
                }
                {
                    std::lock_guard bloqueo(mMutex);
                    mCausa = problema;
                }
                if (perdidos > 0) {
                    mPerdidos += perdidos;
                    resueltos += perdidos;
                    if (mAlPerder)
                        mAlPerder(perdidos, problema);
                }
                mResueltos += resueltos;
            }
            mEscrito.notify_all();
            if (terminar)
                break;
            podar();
        }
        {
            std::lock_guard bloqueo(mMutex);
            mAbierto = false;
        }
        mEscrito.notify_all();
        base.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}
