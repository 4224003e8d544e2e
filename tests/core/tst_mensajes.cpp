/*
 * Tests how numbered messages are read from the errores_vb catalogue and shown through frmMsgBox.
 * It also covers how database and connection errors are turned into those messages. Each case
 * builds a Sesion, loads kFilas with preparar, queues the answer the box will give with
 * frmMsgBox::setNextAnswer before the call that shows it, and then inspects
 * frmMsgBox::mostrados(). Cases cover "@" substitution, the buttons and title taken from the row,
 * rows that cannot be shown, a broken catalogue, every entry of TablaErroresOracle, errors read
 * off gcnPrincipal, and failed connection opens. The last case scans the source tree for message
 * codes and requires a catalogue row for each one.
 */
#include "CoreFixture.h"

#include "core/Configuracion.h"
#include "core/EjecucionSql.h"
#include "core/Mensajes.h"

#include <QRegularExpression>
#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {
// Rows 9901 and 9903 carry two "@" marks and 9902 carries none. Row 9904 sets buttons 4, window
// type 32, default 256, help and captions. padres/hijos give parent 1 a child row so a delete of
// the parent fails. The GRANT lets the dunel_usuarios role use the new tables.
const char *const kFilas = R"sql(
    INSERT INTO owner_dunel.errores_vb (codigo_error, mensaje, boton, tipo_ventana, boton_default, titulo, help, sistema, captions) VALUES
      (9901, 'Uno @ dos @', 0, 64, 0, 'Prueba', NULL, 'ZUB', NULL),
      (9902, 'Sin marcas', 0, 64, 0, 'Prueba', NULL, 'ZUB', NULL),
      (9903, 'X @ Y @', 0, 64, 0, 'Prueba', NULL, 'ZUB', NULL),
      (9904, 'Pregunta @', 4, 32, 256, 'Prueba', 'ayuda', 'ZUB', 'Seguir,Volver');
    CREATE TABLE owner_dunel.padres (cod numeric(4) PRIMARY KEY, nombre varchar(10) NOT NULL, importe numeric(4,2));
    CREATE TABLE owner_dunel.hijos (cod numeric(4) PRIMARY KEY, padre numeric(4) REFERENCES owner_dunel.padres);
    INSERT INTO owner_dunel.padres VALUES (1, 'Uno', 1);
    INSERT INTO owner_dunel.hijos VALUES (10, 1);
    GRANT ALL ON ALL TABLES IN SCHEMA owner_dunel TO dunel_usuarios;
)sql";

} // namespace

// Numbered messages: the "@" placeholders, missing rows, the mapping of the database's errors,
// connection errors, and the catalogue rows every caller needs.
class tst_mensajes final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows are code, parameters and the exact text expected. For 9901 "Uno @ dos @" with {"A"},
    // only the first "@" is filled, giving "Uno A dos @". With three parameters, "C" finds no "@"
    // left and is dropped.
    void placeholders_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QVariantList>("parametros");
        QTest::addColumn<QString>("texto");
        QTest::newRow("one of two placeholders filled") << 9901 << QVariantList{"A"} << "Uno A dos @";
        QTest::newRow("both filled, extra dropped") << 9901 << QVariantList{"A", "B", "C"} << "Uno A dos B";
        // With no "@" in the row, the first parameter is appended after CRLF and the second is
        // unused.
        QTest::newRow("no placeholder: line break and the first") << 9902 << QVariantList{"A", "B"} << "Sin marcas\r\nA";
        // "p@q" fills the first mark, giving "X p@q Y @". "Z" then fills the earliest remaining
        // "@", which is the one inside "p@q", so the result is "X pZq Y @".
        QTest::newRow("a parameter's own @ takes the next") << 9903 << QVariantList{"p@q", "Z"} << "X pZq Y @";
        // A null QVariant becomes an empty string, which leaves two spaces between "Uno" and
        // "dos".
        QTest::newRow("null parameter is empty") << 9901 << QVariantList{QVariant(), "B"} << "Uno  dos B";
        // A date-time parameter is written as dd/MM/yyyy, and an int is written as plain digits.
        QTest::newRow("numbers and dates") << 9901 << QVariantList{12, QDateTime(QDate(2024, 3, 5), QTime(0, 0))}
                                           << "Uno 12 dos 05/03/2024";
        QTest::newRow("no parameters, no placeholder") << 9902 << QVariantList{} << "Sin marcas";
    }
    // The return value must be the queued answer. gsUltimoMensaje must hold the same text as the
    // box, and a positive code never sets the detail link.
    void placeholders()
    {
        QFETCH(int, codigo);
        QFETCH(QVariantList, parametros);
        QFETCH(QString, texto);
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(MostrarMensajePorCodigo(qint16(codigo), parametros)), 1);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, texto);
        QCOMPARE(gsUltimoMensaje, texto);
        QVERIFY(!frmMsgBox::mostrados().first().detalle);
    }

    // Row 9904's captions become the button labels, and boton_default 256 selects the second
    // label. tipo_ventana reaches the box unchanged as tipoMensaje.
    void rowDecidesTheBox()
    {
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        frmMsgBox::setNextAnswer(6);
        QCOMPARE(int(MostrarMensajePorCodigo(9904, QStringLiteral("¿seguro?"))), 6);
        auto visto = frmMsgBox::mostrados().last();
        QCOMPARE(visto.titulo, QStringLiteral("Prueba"));
        QCOMPARE(visto.botones, (QStringList{"Seguir", "Volver"}));
        QCOMPARE(visto.botonDefecto, QStringLiteral("Volver"));
        QCOMPARE(int(visto.tipoMensaje), 32);
        // Esc: the last button shown.
        frmMsgBox::setNextAnswer(0);
        // An answer of 0 (Esc) is returned as 7, not 0.
        QCOMPARE(int(MostrarMensajePorCodigo(9904, QStringLiteral("x"))), 7);
        // A negative code shows the same row with the detail link.
        frmMsgBox::setNextAnswer(1);
        // -9902 reads row 9902 by its absolute value and shows it with the detail link set.
        QCOMPARE(int(MostrarMensajePorCodigo(-9902)), 1);
        QVERIFY(frmMsgBox::mostrados().last().detalle);
        QCOMPARE(frmMsgBox::mostrados().last().mensaje, QStringLiteral("Sin marcas"));
    }

    // Row 9901 asked for without parameters still has "@" marks, so an "ERROR" box quotes the raw
    // row text and the call returns -1. An unknown code is quoted with its sign in a type-16 box.
    void rowsThatAreNotShown()
    {
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(MostrarMensajePorCodigo(9901)), -1);
        QCOMPARE(frmMsgBox::mostrados().last().mensaje, QStringLiteral("Falta definir Parámetros.\r\nVer el Mensaje: \r\nUno @ dos @"));
        QCOMPARE(frmMsgBox::mostrados().last().titulo, QStringLiteral("ERROR"));
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(MostrarMensajePorCodigo(-9999)), -1);
        QCOMPARE(frmMsgBox::mostrados().last().mensaje,
                 QStringLiteral("El código de error :-9999 no se encuentra cargado.\r\nError en tabla ERRORES"));
        QCOMPARE(int(frmMsgBox::mostrados().last().tipoMensaje), 16);
    }

    // Renaming the captions column makes the catalogue query itself fail. Exactly one box must
    // appear: the raw database error, titled "ERROR". The code must not ask the catalogue again
    // for that error's message, and the connection's error list must end empty.
    void catalogueFailureDoesNotAskItselfAgain()
    {
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        // execAsSuperuser returns an empty string on success and the error text otherwise.
        const QString error = s.db.execAsSuperuser(QStringLiteral("ALTER TABLE owner_dunel.errores_vb RENAME COLUMN captions TO captions_x"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        frmMsgBox::setNextAnswer(1);
        QCOMPARE(int(MostrarMensajePorCodigo(1)), -1);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QVERIFY2(frmMsgBox::mostrados().first().mensaje.contains(QLatin1String("ORA-00904")),
                 qPrintable(frmMsgBox::mostrados().first().mensaje));
        QCOMPARE(frmMsgBox::mostrados().first().titulo, QStringLiteral("ERROR"));
        QVERIFY(gcnPrincipal->Errors().isEmpty());
    }

    // One data row per TablaErroresOracle entry, named by its database number, so each mapping is
    // checked on its own.
    void everyMappedOracleError_data()
    {
        QTest::addColumn<int>("oracle");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("parametro");
        for (const MapeoErrorOracle &m : TablaErroresOracle())
            QTest::newRow(qPrintable(QString::number(m.errorOracle))) << int(m.errorOracle) << int(m.codigoMensaje) << m.parametro;
    }
    void everyMappedOracleError()
    {
        QFETCH(int, oracle);
        QFETCH(int, codigo);
        QFETCH(QString, parametro);
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        // Preset so the last check can prove that passing the number explicitly leaves
        // glErrorOracle untouched.
        glErrorOracle = 12345;
        frmMsgBox::setNextAnswer(1);
        ManejarErrorBaseDatos(gcnPrincipal, oracle);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        // The expected text is rebuilt the way the code fills one parameter: into the first "@",
        // or after CRLF when the row has none. A negative codigoMensaje means the box carries the
        // detail link.
        QString esperado = s.mensaje(qAbs(codigo));
        QVERIFY2(!esperado.isEmpty(), "the catalogue lacks the row");
        if (!parametro.isEmpty()) {
            const qsizetype i = esperado.indexOf(QLatin1Char('@'));
            if (i >= 0)
                esperado.replace(i, 1, parametro);
            else
                esperado += QStringLiteral("\r\n") + parametro;
        }
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, esperado);
        QCOMPARE(frmMsgBox::mostrados().first().detalle, codigo < 0);
        // A number given by the caller leaves glErrorOracle alone.
        QCOMPARE(glErrorOracle, 12345);
    }

    // Each statement fails on gcnPrincipal with the given native number. codigo is the catalogue
    // row it maps to, and a negative value means the detail link is shown.
    void errorsReadFromTheConnection_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<int>("oracle");
        QTest::addColumn<int>("codigo"); // 0: shown plainly
        QTest::newRow("1 unique") << "INSERT INTO OWNER_DUNEL.padres VALUES (1, 'Otro', NULL)" << 1 << 1;
        QTest::newRow("904 column") << "UPDATE OWNER_DUNEL.padres SET no_hay = 1" << 904 << 5;
        // Omitting nombre violates its NOT NULL constraint.
        QTest::newRow("1400 null") << "INSERT INTO OWNER_DUNEL.padres (cod) VALUES (5)" << 1400 << -2;
        // numeric(4,2) holds at most 99.99, so 12345 overflows the precision.
        QTest::newRow("1438 precision") << "UPDATE OWNER_DUNEL.padres SET importe = 12345" << 1438 << -403;
        // Parent 1 still has child row 10, so the delete is refused.
        QTest::newRow("2292 child") << "DELETE FROM OWNER_DUNEL.padres WHERE cod = 1" << 2292 << 3;
        // No row 77 exists, so SQL%NOTFOUND raises -20101. The connection reports it as positive
        // 20101.
        QTest::newRow("20101 stale record")
            << "BEGIN UPDATE OWNER_DUNEL.padres SET nombre = 'X' WHERE cod = 77; IF SQL%NOTFOUND THEN "
               "RAISE_APPLICATION_ERROR(-20101, 'Error: Registro Desactualizado.'); END IF; COMMIT; END;"
            << 20101 << 6;
        QTest::newRow("20113 with its parameter")
            << "BEGIN RAISE_APPLICATION_ERROR(-20113, 'horario'); END;" << 20113 << 169;
        QTest::newRow("942 unmapped") << "SELECT * FROM OWNER_DUNEL.no_hay" << 942 << 0;
        QTest::newRow("20102 unmapped") << "BEGIN RAISE_APPLICATION_ERROR(-20102, 'sin mapa'); END;" << 20102 << 0;
    }
    // Called with no arguments, ManejarErrorBaseDatos reads the error from gcnPrincipal, stores
    // its number in glErrorOracle and clears the list. That is why the second call shows nothing.
    void errorsReadFromTheConnection()
    {
        QFETCH(QString, sentencia);
        QFETCH(int, oracle);
        QFETCH(int, codigo);
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        QVERIFY(!gcnPrincipal->Execute(sentencia));
        const db::Error e = gcnPrincipal->Errors().Item(0);
        QCOMPARE(e.NativeError, oracle);
        frmMsgBox::setNextAnswer(1);
        ManejarErrorBaseDatos();
        QCOMPARE(glErrorOracle, oracle);
        QVERIFY(gcnPrincipal->Errors().isEmpty());
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        const auto visto = frmMsgBox::mostrados().first();
        if (codigo) {
            // Only the text before the first "@" is compared, since what follows depends on the
            // substituted parameter.
            QVERIFY(visto.mensaje.startsWith(s.mensaje(qAbs(codigo)).section(QLatin1Char('@'), 0, 0)));
            QCOMPARE(visto.detalle, codigo < 0);
        } else {
            // An unmapped error shows the provider's description followed by "\r Number: " and its
            // number.
            QCOMPARE(visto.mensaje, e.Description + QStringLiteral("\r Number: ") + QString::number(e.Number));
            QCOMPARE(visto.titulo, QStringLiteral("ERROR"));
        }
        // Without an error on the connection nothing more is shown.
        ManejarErrorBaseDatos();
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
    }

    // A number missing from TablaErroresOracle yields an internal-error text naming that number.
    void unmappedNumberGivenByTheCaller()
    {
        Sesion s;
        QVERIFY(s.preparar(kFilas));
        frmMsgBox::setNextAnswer(1);
        ManejarErrorBaseDatos(gcnPrincipal, 20102);
        QCOMPARE(frmMsgBox::mostrados().last().mensaje, QStringLiteral("Error Interno: El error 20102 no esta contemplado"));
    }

    void connectionErrors()
    {
        Sesion s(false);
        QVERIFY2(s.db.isValid(), qPrintable(s.db.error()));
        // A server that does not answer: nothing shown, errors cleared.
        QTemporaryDir nadie;
        QFile servicios(s.db.serviceFile());
        QVERIFY(servicios.open(QIODevice::Append | QIODevice::Text));
        servicios.write(QStringLiteral("\n[Apagado]\nhost=%1\nport=5432\ndbname=zub\n").arg(nadie.path()).toUtf8());
        servicios.close();
        db::Connection apagada;
        QVERIFY(!apagada.Open(QStringLiteral("Provider=MSDASQL;;DSN=Apagado;UID=ADMIN;PWD=x")));
        QCOMPARE(apagada.Errors().Item(0).NativeError, 1034);
        MostrarErrorConexion(&apagada);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        QVERIFY(apagada.Errors().isEmpty());

        // Any other error: the provider's text and the advice.
        db::Connection desconocida;
        // A DSN with no service entry fails with some other error. That error is shown with its
        // description, number and the advice to contact the administrator.
        QVERIFY(!desconocida.Open(QStringLiteral("Provider=MSDASQL;;DSN=NoExiste;UID=ADMIN;PWD=x")));
        const db::Error e = desconocida.Errors().Item(0);
        frmMsgBox::setNextAnswer(1);
        MostrarErrorConexion(&desconocida);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje,
                 e.Description + QStringLiteral("\r Number: ") + QString::number(e.Number)
                     + QStringLiteral("\r\rContactarse con el Administrador del Sistema."));
    }

    // Every numbered message the code base asks for has its row in the catalogue.
    void everyCodeInTheSourcesHasARow()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        QSet<int> codigos;
        const QString fuentes = QString::fromLocal8Bit(qgetenv("ZUB_SOURCE_DIR")) + QStringLiteral("/src");
        // The first pattern captures the signed first argument of MostrarMensajePorCodigo. The
        // second captures a literal third argument of GetParametroConfig. Codes are stored as
        // absolute values, so -403 and 403 count once.
        static const QRegularExpression llamada(QStringLiteral("MostrarMensajePorCodigo\\s*\\(\\s*(-?\\d+)"));
        static const QRegularExpression parametro(QStringLiteral("GetParametroConfig\\s*\\([^,;]+,[^,;]+,\\s*(-?\\d+)\\s*[,)]"));
        QDirIterator it(fuentes, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        int archivos = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(f.readAll());
            ++archivos;
            for (const QRegularExpression *re : {&llamada, &parametro}) {
                auto m = re->globalMatch(texto);
                while (m.hasNext())
                    codigos.insert(qAbs(m.next().captured(1).toInt()));
            }
        }
        // These two checks stop the test from passing vacuously when ZUB_SOURCE_DIR is wrong or
        // the patterns match nothing.
        QVERIFY(archivos > 10);
        QVERIFY(codigos.contains(59));
        // Codes reached only through TablaErroresOracle or ParametrosDeInicio are added too. A
        // startup parameter with codigoMensaje 0 has no message and is skipped.
        for (const MapeoErrorOracle &m : TablaErroresOracle())
            codigos.insert(qAbs(m.codigoMensaje));
        for (const ParametroInicio &p : ParametrosDeInicio()) {
            if (p.codigoMensaje)
                codigos.insert(p.codigoMensaje);
        }
        QStringList faltan;
        for (int codigo : std::as_const(codigos)) {
            if (s.mensaje(codigo).isEmpty())
                faltan << QString::number(codigo);
        }
        QVERIFY2(faltan.isEmpty(), qPrintable(QStringLiteral("codes without a row: ") + faltan.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(tst_mensajes)
#include "tst_mensajes.moc"
