#include "core/common/ErrorVerificador.h"
#include "core/startup/MascarasConsultas.h"
#include "support/core/ContenidoArchivo.h"
#include "support/core/Prueba.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The text at [desde, desde + largo) must be `texto` followed only by blanks.
void verificarCampo(const QByteArray& registro, int desde, int largo, const QByteArray& texto) {
    const QByteArray campo = registro.mid(desde, largo);
    QCOMPARE(campo.size(), largo);
    QCOMPARE(campo.left(texto.size()), texto);
    QCOMPARE(campo.mid(texto.size()), QByteArray(largo - texto.size(), ' '));
}

} // namespace

class TstMascarasConsultas : public QObject {
    Q_OBJECT

    QTemporaryDir mCarpeta;
    QString mRuta;

private slots:
    void init() {
        mRuta = mCarpeta.filePath(QStringLiteral("consultas.tlv"));
        QFile::remove(mRuta);
        ajustesConsultas().gRutaMascaraConsultas = mRuta;
    }

    void registros_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("origen");
        QTest::addColumn<QByteArray>("columnas");
        QTest::newRow("1") << 0 << QByteArray("ARTICULOS") << QByteArray("V_MA_ARTICULOS")
                           << QByteArray("|DESCRIPCION|IDARTICULO|");
        QTest::newRow("2") << 1 << QByteArray("CLIENTES") << QByteArray("VT_CLIENTES")
                           << QByteArray("|RAZON_SOCIAL|CODIGO|CONTACTO|");
        QTest::newRow("3") << 2 << QByteArray("PROVEEDORES") << QByteArray("VT_PROVEEDORES")
                           << QByteArray("|RAZON_SOCIAL|CODIGO|");
        QTest::newRow("4") << 3 << QByteArray("CONTACTOS") << QByteArray("MA_CONTACTOS")
                           << QByteArray("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|");
        QTest::newRow("5") << 4 << QByteArray("VENDEDORES") << QByteArray("V_TA_VENDEDORES")
                           << QByteArray("|NOMBRE|IDVENDEDOR|");
        QTest::newRow("6") << 5 << QByteArray("TECNICOS") << QByteArray("V_TA_TECNICOS")
                           << QByteArray("|NOMBRE|IDTECNICO|");
        QTest::newRow("7") << 6 << QByteArray("MANTENIMIENTOS") << QByteArray("V_MA_MANTENIMIENTOS")
                           << QByteArray("|DESCRIPCION|CODIGO|");
        QTest::newRow("8") << 7 << QByteArray("CUENTAS") << QByteArray("MA_CUENTAS")
                           << QByteArray("|DESCRIPCION|CODIGO|");
        QTest::newRow("9") << 8 << QByteArray("TAREAS") << QByteArray("V_TA_Tareas")
                           << QByteArray("|Descripcion|IdTarea|");
        QTest::newRow("10") << 9 << QByteArray("UnidadNegocio") << QByteArray("V_TA_UnidadNegocio")
                            << QByteArray("|Descripcion|Codigo|");
        QTest::newRow("11") << 10 << QByteArray("DEPOSITO") << QByteArray("V_TA_DEPOSITO")
                            << QByteArray("|Descripcion|IdDeposito|");
    }
    void registros() {
        QFETCH(int, numero);
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, origen);
        QFETCH(QByteArray, columnas);
        RegistrarMascarasConsultas();
        const QByteArray contenido = ContenidoArchivo(mRuta);
        QCOMPARE(contenido.size(), 11 * 1202);
        const QByteArray registro = contenido.mid(numero * 1202, 1202);
        verificarCampo(registro, 0, 100, nombre);
        verificarCampo(registro, 100, 100, origen);
        verificarCampo(registro, 200, 500, columnas);
        verificarCampo(registro, 700, 500, QByteArray());
        QCOMPARE(registro.mid(1200), QByteArray("\r\n"));
    }

    void seAgreganTrasElUltimoRegistroEntero() {
        // One whole foreign record and a torn one: the masks start where the torn one starts.
        const QByteArray ajeno = QByteArray(1200, 'x') + "\r\n";
        {
            QFile archivo(mRuta);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write(ajeno + QByteArray(300, 'y'));
        }
        RegistrarMascarasConsultas();
        const QByteArray contenido = ContenidoArchivo(mRuta);
        QCOMPARE(contenido.size(), 12 * 1202);
        QCOMPARE(contenido.left(1202), ajeno);
        QVERIFY(contenido.mid(1202).startsWith("ARTICULOS "));
    }

    void sinPermisoFalla() {
        ajustesConsultas().gRutaMascaraConsultas =
            mCarpeta.filePath(QStringLiteral("no/existe/consultas.tlv"));
        QVERIFY_THROWS_EXCEPTION(ErrorVerificador, RegistrarMascarasConsultas());
    }
};

PRUEBA_SIN_VENTANAS(TstMascarasConsultas)
#include "tst_mascarasconsultas.moc"
