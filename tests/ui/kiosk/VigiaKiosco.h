#pragma once

// What the long-running kiosk tests share: what the ERP holds for each article, read with
// plain SQL, to tell a right display from a wrong one; and a watcher of the kiosk screen that
// keeps every article display it sees and scans codes the way the scanner types them.

#include "core/lookup/Formatos.h"
#include "core/lookup/PresentacionArticulo.h"
#include "ui/kiosk/FrmVerificador.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

// The three article labels as they stood together.
struct VistaArticulo {
    QString descripcion, codigo, precio;
    bool operator==(const VistaArticulo&) const = default;
    QString texto() const {
        return descripcion + QStringLiteral(" | ") + codigo + QStringLiteral(" | ") + precio;
    }
};

// The articles of a demo ERP with what each must show (price list "1", sale price class 1,
// offer class 4, symbol "$"; with scale labels read, an article sold by the kilo shows its
// price per kilo), and the codes that reach them.
class ArticulosErp {
public:
    explicit ArticulosErp(QSqlDatabase erp) {
        QSqlQuery balanza(erp);
        const bool porKilo =
            balanza.exec(
                "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'VERIFICADOR_BALANZA'") &&
            balanza.next() && balanza.value(0).toString().trimmed() == QLatin1String("SI");
        QSqlQuery q(erp);
        if (!q.exec("SELECT a.IdArticulo, a.Descripcion, a.Presentacion, a.CodigoBarra, "
                    "a.CodigoBarra1, a.CodigoBarra2, a.CodigoBarra3, a.CodigoBarra4, b.Precio1, "
                    "b.Precio4, a.IdUnidad FROM V_MA_ARTICULOS a INNER JOIN v_ma_precios b ON "
                    "b.idarticulo = a.IdArticulo AND b.idlista = '1' ORDER BY a.IdArticulo"))
            throw std::runtime_error("the ERP's articles cannot be read");
        while (q.next()) {
            Articulo articulo;
            articulo.id = q.value(0).toString().trimmed();
            articulo.descripcion = q.value(1).toString().trimmed();
            articulo.presentacion = q.value(2).toString().trimmed();
            QString codigo;
            for (int columna = 3; columna <= 7 && codigo.isEmpty(); ++columna)
                codigo = q.value(columna).toString().trimmed();
            articulo.codigoBarra = q.value(3).toString().trimmed();
            articulo.codigo = QStringLiteral("Cod: ") + (codigo.isEmpty() ? articulo.id : codigo);
            const double oferta = q.value(9).toDouble();
            articulo.oferta = oferta > 0;
            articulo.precio =
                QStringLiteral("$ ") + FmtMoneda(articulo.oferta ? oferta : q.value(8).toDouble());
            if (porKilo && q.value(10).toString().trimmed().toUpper() == QLatin1String("KG"))
                articulo.precio += QStringLiteral(" el kg");
            if (mPorCodigo.contains(articulo.codigo))
                throw std::runtime_error("two articles show the same code");
            mPorCodigo.insert(articulo.codigo, mArticulos.size());
            mArticulos << articulo;
        }
    }

    struct Articulo {
        QString id, descripcion, presentacion, codigoBarra, codigo, precio;
        bool oferta = false;
    };
    const QList<Articulo>& articulos() const { return mArticulos; }

    // The code labels of the offers, in rotation order.
    QStringList ofertas() const {
        QStringList codigos;
        for (const Articulo& articulo : mArticulos) {
            if (articulo.oferta)
                codigos << articulo.codigo;
        }
        return codigos;
    }

    // Codes to scan, of every kind: identifiers, main barcodes and codes of no article, with the
    // display each must give.
    QList<std::pair<QString, VistaArticulo>> escaneos() const {
        QList<std::pair<QString, VistaArticulo>> lista;
        for (qsizetype i = 0; i < mArticulos.size(); ++i) {
            const Articulo& articulo = mArticulos[i];
            const QString codigo =
                i % 2 && !articulo.codigoBarra.isEmpty() ? articulo.codigoBarra : articulo.id;
            lista.append({codigo, {QString(), articulo.codigo, articulo.precio}});
            if (i % 10 == 9)
                lista.append({QStringLiteral("99999%1").arg(i), inexistente()});
        }
        return lista;
    }

    static VistaArticulo inexistente() {
        return {PresentacionArticulo::descripcionInexistente(),
                PresentacionArticulo::codigoInexistente(), QString()};
    }

    // Empty when `vista` is what the ERP holds for the article its code label names (or the
    // not-found display); otherwise what is wrong. The description is the article's, with its
    // presentation on a second line, or after a blank when the article has a picture.
    QString error(const VistaArticulo& vista) const {
        if (vista == inexistente())
            return {};
        const auto i = mPorCodigo.constFind(vista.codigo);
        if (i == mPorCodigo.constEnd())
            return QStringLiteral("no article shows ") + vista.texto();
        const Articulo& a = mArticulos[*i];
        const QStringList descripciones = a.presentacion.isEmpty()
                                              ? QStringList{a.descripcion}
                                              : QStringList{a.descripcion + u'\n' + a.presentacion,
                                                            a.descripcion + u' ' + a.presentacion};
        if (!descripciones.contains(vista.descripcion) || vista.precio != a.precio)
            return QStringLiteral("wrong article: ") + vista.texto() +
                   QStringLiteral(", the ERP holds ") + a.descripcion + QStringLiteral(" | ") +
                   a.codigo + QStringLiteral(" | ") + a.precio;
        return {};
    }
    // The same for the display of a scanned code that must give `esperada` (its description
    // is checked against the article).
    QString error(const VistaArticulo& vista, const VistaArticulo& esperada) const {
        if (vista.codigo != esperada.codigo || vista.precio != esperada.precio)
            return QStringLiteral("expected ") + esperada.texto() + QStringLiteral(", shown ") +
                   vista.texto();
        return error(vista);
    }

private:
    QList<Articulo> mArticulos;
    QHash<QString, qsizetype> mPorCodigo;
};

// Watches the kiosk screen at every turn of the event loop. Each article display of the idle
// mode (the three labels, when the code label is set) is counted once while it stands and
// checked against the ERP; nothing piles up, so that a long run keeps it small. Runs `alGirar`
// at every turn (not while a scan runs, nor inside itself).
class VigiaKiosco : public QObject {
public:
    VigiaKiosco(FrmVerificador& ventana, const ArticulosErp& articulos)
        : mVentana(ventana)
        , mArticulos(articulos) {
        // Two timers: Qt does not fire a timer again inside its own handler, and the scans that
        // `alGirar` makes must still be watched.
        connect(&mObservar, &QTimer::timeout, this, [this] { Observar(); });
        connect(&mActuar, &QTimer::timeout, this, [this] {
            if (alGirar && !mGirando && !mEscaneando) {
                mGirando = true;
                alGirar();
                mGirando = false;
            }
        });
        mObservar.start(0);
        mActuar.start(0);
    }

    std::function<void()> alGirar;

    // Displays of the idle mode, and scans made.
    qsizetype pasos() const { return mPasos; }
    qsizetype escaneos() const { return mEscaneos; }
    // The first wrong displays, of the idle mode and of the scans.
    const QStringList& errores() const { return mErrores; }
    // The code labels the idle mode showed since `marcar()`.
    const QSet<QString>& codigosDesdeMarca() const { return mCodigos; }
    void marcar() { mCodigos.clear(); }

    // Types `codigo` and Enter into the code box; what the display shows during its wait must
    // be `esperada`. The code label of a display standing before is emptied first (the scan
    // empties it afterwards anyway), so that a scan of the article already shown is told from
    // no display at all.
    void Escanear(const QString& codigo, const VistaArticulo& esperada) {
        mEscaneando = true;
        mVistaEscaneo = {};
        mVentana.lblCodigo->clear();
        QTest::keyClicks(mVentana.txtCodigo, codigo);
        QTest::keyClick(mVentana.txtCodigo, Qt::Key_Return);
        mEscaneando = false;
        ++mEscaneos;
        Anotar(codigo, mArticulos.error(mVistaEscaneo, esperada));
    }

private:
    VistaArticulo actual() const {
        return {mVentana.lblDescArticulo->text(), mVentana.lblCodigo->text(),
                mVentana.lblPrecioArticulo->text()};
    }
    void Observar() {
        const VistaArticulo vista = actual();
        if (mEscaneando) {
            if (!vista.codigo.isEmpty())
                mVistaEscaneo = vista;
        } else if (vista.codigo.isEmpty()) {
            mUltima = {};
        } else if (vista != mUltima) {
            mUltima = vista;
            ++mPasos;
            mCodigos.insert(vista.codigo);
            Anotar(QStringLiteral("rotation"), mArticulos.error(vista));
        }
    }
    void Anotar(const QString& donde, const QString& error) {
        if (!error.isEmpty() && mErrores.size() < 10)
            mErrores << donde + QStringLiteral(": ") + error;
    }

    FrmVerificador& mVentana;
    const ArticulosErp& mArticulos;
    QTimer mObservar, mActuar;
    VistaArticulo mUltima, mVistaEscaneo;
    qsizetype mPasos = 0;
    qsizetype mEscaneos = 0;
    QStringList mErrores;
    QSet<QString> mCodigos;
    bool mEscaneando = false;
    bool mGirando = false;
};
