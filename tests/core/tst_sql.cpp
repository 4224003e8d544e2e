/*
 * Tests the statement and query helpers against a prueba table of three rows and two stored
 * procedures. Each case builds a Sesion, loads kFixture, and sets globals such as
 * gbSeguimientoSql, glTimeoutSql and gsIdTareaActual. It then reads back what the helpers wrote:
 * the box list from frmMsgBox::mostrados(), glErrorOracle, and the log folders under gsCarpetaBase
 * + "LogsFiles" through s.log and s.archivos. Failures are expected to show a catalogue message,
 * log the statement and reset the mouse pointer, and a later success resets glErrorOracle to 0.
 * The loaders, single-value helpers, row lock and stored-procedure descriptors are each driven
 * through their success and failure paths.
 */
#include "CoreFixture.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "core/Logs.h"
#include "platform/ui/MousePointer.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {
// Row 1 has fijo 'S'. Row 2 has a lowercase 'n' and a NULL importe. Row 3 has an apostrophe in its
// name and a NULL fijo. duplicar returns the input length and doubles the INOUT text. registrar
// always inserts cod 99, so a second call hits the primary key.
const char *const kFixture = R"sql(
    CREATE TABLE owner_dunel.prueba (cod numeric(4) PRIMARY KEY, nombre varchar(30) NOT NULL, importe numeric(5,2),
                                     fijo varchar(1));
    INSERT INTO owner_dunel.prueba VALUES (1, 'Uno', 1.5, 'S'), (2, 'Dos', NULL, 'n'), (3, 'O''Brien', 3, NULL);
    CREATE PROCEDURE owner_dunel.duplicar(INOUT p_texto varchar, OUT p_largo int) LANGUAGE plpgsql AS $$
    BEGIN p_largo := length(p_texto); p_texto := p_texto || p_texto; END $$;
    CREATE PROCEDURE owner_dunel.registrar(p_nombre varchar) LANGUAGE plpgsql AS $$
    BEGIN INSERT INTO owner_dunel.prueba (cod, nombre) VALUES (99, p_nombre); END $$;
    GRANT ALL ON ALL TABLES IN SCHEMA owner_dunel TO dunel_usuarios;
    GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA owner_dunel TO dunel_usuarios;
)sql";

// kDuplicado repeats primary key 1 and is expected to fail with native 1. kNulo omits the NOT NULL
// nombre and is expected to fail with 1400. kSilencio is what the error log writes after the
// number when no box is shown.
const QString kDuplicado = QStringLiteral("INSERT INTO OWNER_DUNEL.prueba VALUES (1, 'Otro', NULL, NULL)");
const QString kNulo = QStringLiteral("INSERT INTO OWNER_DUNEL.prueba (cod) VALUES (50)");
const QString kSilencio = QStringLiteral(" .Error que no Muestra Cartel.");
} // namespace

// Statement execution: the show-flag and expected-error table, the logs and the trace; loaders and
// their ordering; templates and single values; the row lock; stored-procedure descriptors.
class tst_sql final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Example row three: the show flag is false and error 1 is expected, but kNulo raises 1400.
    // The mismatch means catalogue row 2 is shown with the detail link, and the caller's flag is
    // set to true.
    void showFlagAndExpectedError_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<int>("mostrar");   // -1 omitted, 0 false, 1 true
        QTest::addColumn<int>("esperado");  // -99 not given
        QTest::addColumn<int>("codigoMostrado"); // 0: silent
        QTest::addColumn<bool>("mostrarDespues");
        QTest::addColumn<int>("oracle");

        // Omitting the flag (a null pointer) means the error is shown.
        QTest::newRow("omitted: shown") << kDuplicado << -1 << -99 << 1 << true << 1;
        QTest::newRow("false, expected 1, error 1: silent") << kDuplicado << 0 << 1 << 0 << false << 1;
        QTest::newRow("false, expected 1, error 1400: shown, flag turns true") << kNulo << 0 << 1 << -2 << true << 1400;
        QTest::newRow("false, no expected error: silent") << kNulo << 0 << -99 << 0 << false << 1400;
        // An expected error of -1 silences any error while the flag is false, but not when the
        // flag is true.
        QTest::newRow("false, expected -1: silent") << kDuplicado << 0 << -1 << 0 << false << 1;
        QTest::newRow("true, expected -1: shown") << kDuplicado << 1 << -1 << 1 << true << 1;
        QTest::newRow("true, expected the same error: shown") << kDuplicado << 1 << 1 << 1 << true << 1;
    }
    void showFlagAndExpectedError()
    {
        QFETCH(QString, sentencia);
        QFETCH(int, mostrar);
        QFETCH(int, esperado);
        QFETCH(int, codigoMostrado);
        QFETCH(bool, mostrarDespues);
        QFETCH(int, oracle);
        Sesion s;
        QVERIFY(s.preparar(kFixture));

        // The flag goes in by pointer because EjecutarSQL may rewrite it; nullptr stands for the
        // omitted argument.
        bool bandera = mostrar == 1;
        const std::optional<qint32> error = esperado == -99 ? std::nullopt : std::optional<qint32>(esperado);
        if (codigoMostrado)
            frmMsgBox::setNextAnswer(1);
        const bool ok = EjecutarSQL(sentencia, mostrar == -1 ? nullptr : &bandera, error);
        QVERIFY(!ok);
        QCOMPARE(glErrorOracle, oracle);
        QVERIFY(gcnPrincipal->Errors().isEmpty());
        // Every failure, shown or not, fills gsDetalleErrorSql and writes a record to "Errores
        // Sql".
        QVERIFY(!gsDetalleErrorSql.isEmpty());
        const QString log = s.log(QStringLiteral("Errores Sql"));
        QVERIFY(log.contains(QStringLiteral("SQL      : ") + sentencia + QStringLiteral("\r\n")));
        // When shown, the record's Mensaje line holds the catalogue text. When silent, it holds
        // the native number plus kSilencio.
        if (codigoMostrado) {
            QCOMPARE(frmMsgBox::mostrados().size(), 1);
            QCOMPARE(frmMsgBox::mostrados().first().mensaje, s.mensaje(qAbs(codigoMostrado)));
            QCOMPARE(frmMsgBox::mostrados().first().detalle, codigoMostrado < 0);
            QVERIFY(log.contains(QStringLiteral("Mensaje  : ") + s.mensaje(qAbs(codigoMostrado)) + QStringLiteral("\r\n")));
        } else {
            QVERIFY(frmMsgBox::mostrados().isEmpty());
            QVERIFY(log.contains(QStringLiteral("Mensaje  : ") + QString::number(oracle) + kSilencio + QStringLiteral("\r\n")));
        }
        if (mostrar != -1)
            QCOMPARE(bandera, mostrarDespues);

        // Success resets the number.
        QVERIFY(EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 2")));
        QCOMPARE(glErrorOracle, 0);
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void errorLogRecordFormat()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        // The task name set here is expected on the record's "Tarea" line.
        gsIdTareaActual = QStringLiteral("USUARIOS");
        EjecutarSQL(kDuplicado, false);
        const QStringList archivos = s.archivos(QStringLiteral("Errores Sql"));
        QCOMPARE(archivos.size(), 1);
        static const QStringList dias = {"Lu", "Ma", "Mi", "Ju", "Vi", "Sa", "Do"};
        const QDateTime hoy = FechaServidor(false);
        // Files are named by the server date's weekday, with Qt's dayOfWeek running from 1 for
        // Monday. A Wednesday gives "MiZUBErrSql.log", so at most seven files rotate.
        QCOMPARE(archivos.first(), dias.at(hoy.date().dayOfWeek() - 1) + QStringLiteral("ZUBErrSql.log"));
        // A record is seven CRLF-terminated lines: version, timestamp, user, task, machine and
        // Windows user, statement, message. The eighth split element is therefore empty.
        const QStringList lineas = s.log(QStringLiteral("Errores Sql")).split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.at(0), QStringLiteral("Versión  : V.1.0.0"));
        QVERIFY(lineas.at(1).startsWith(QStringLiteral("Realizado: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")));
        QCOMPARE(lineas.at(2), QStringLiteral("Usuario  : ADMIN"));
        QCOMPARE(lineas.at(3), QStringLiteral("Tarea    : USUARIOS"));
        QCOMPARE(lineas.at(4), QStringLiteral("PC       : PC-PRUEBA  - Usuario Win    : prueba"));
        QCOMPARE(lineas.at(5), QStringLiteral("SQL      : ") + kDuplicado);
        QCOMPARE(lineas.at(6), QStringLiteral("Mensaje  : 1") + kSilencio);
        QCOMPARE(lineas.at(7), QString());
    }

    void weeklyFileAndMissingFolder()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        // A missing folder is created.
        QVERIFY(QDir(gsCarpetaBase + QStringLiteral("LogsFiles")).removeRecursively());
        EjecutarSQL(kDuplicado, false);
        QCOMPARE(s.archivos(QStringLiteral("Errores Sql")).size(), 1);
        // A file last written a week ago is emptied by the first record of the day; the second
        // record of the day is appended.
        const QString path = gsCarpetaBase + QStringLiteral("LogsFiles/Errores Sql/") + s.archivos(QStringLiteral("Errores Sql")).first();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Backdating the file by seven days makes it look like last week's file for the same
        // weekday. The next record starts it afresh, and the one after appends, so two headers
        // remain.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-7), QFileDevice::FileModificationTime));
        f.close();
        EjecutarSQL(kDuplicado, false);
        EjecutarSQL(kDuplicado, false);
        QCOMPARE(s.log(QStringLiteral("Errores Sql")).count(QStringLiteral("Versión  : ")), 2);

        // A log that cannot be written does not change the statement's outcome.
        QVERIFY(QDir(gsCarpetaBase + QStringLiteral("LogsFiles")).removeRecursively());
        // A plain file named LogsFiles makes folder creation fail. The statement must still return
        // false with native 1, and a later success must still pass.
        QFile bloqueo(gsCarpetaBase + QStringLiteral("LogsFiles"));
        QVERIFY(bloqueo.open(QIODevice::WriteOnly));
        bloqueo.close();
        QVERIFY(!EjecutarSQL(kDuplicado, false, 1));
        QCOMPARE(glErrorOracle, 1);
        QVERIFY(EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 2")));
    }

    void slowStatements()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        // With glTimeoutSql at 0, an update taking under a second is not logged but a 1.2 s sleep
        // is, recorded as "Tardó:1s" in whole seconds. With glTimeoutSql at 1, the same sleep adds
        // nothing to the log.
        glTimeoutSql = 0;
        QVERIFY(EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 1")));
        QVERIFY(s.log(QStringLiteral("Sql")).isEmpty());
        QVERIFY(EjecutarSQL(QStringLiteral("SELECT pg_sleep(1.2) FROM dual")));
        const QString log = s.log(QStringLiteral("Sql"));
        QVERIFY(log.contains(QStringLiteral("SQL  :SELECT pg_sleep(1.2) FROM dual\r\nTardó:1s\r\n\r\n")));
        QVERIFY(log.startsWith(QStringLiteral("Versión  : V.1.0.0\r\nRealizado el: ")));
        glTimeoutSql = 1;
        QVERIFY(EjecutarSQL(QStringLiteral("SELECT pg_sleep(1.2) FROM dual")));
        QCOMPARE(s.log(QStringLiteral("Sql")), log);
    }

    void traceMarksOnlyTheFailedStatement()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        gbSeguimientoSql = true;
        frmMsgBox::setNextAnswer(1);
        QVERIFY(!EjecutarSQL(kDuplicado));
        QVERIFY(EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 2")));
        RecordsetPtr rs;
        CargarRecordset(rs, QStringLiteral("SELECT cod FROM OWNER_DUNEL.prueba"), QStringLiteral("cod"));
        // Without per-user tracing the file is named only "SEG" plus the date.
        const QString archivo = QStringLiteral("SEG") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
        QCOMPARE(s.archivos(QStringLiteral("Seguimiento")), QStringList{archivo});
        const QStringList registros = s.log(QStringLiteral("Seguimiento")).split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
        // The message of the failure reads the catalogue first, which is traced too.
        QCOMPARE(registros.size(), 4);
        QVERIFY(registros.at(0).startsWith(QStringLiteral("ID: 1\r\n")));
        QVERIFY(registros.at(0).contains(QLatin1String(".Cargar_Recordset\r\n")));
        QVERIFY(registros.at(0).contains(QLatin1String("OWNER_DUNEL.errores_vb WHERE codigo_error=Abs(1)")));
        const QStringList fallido = registros.at(1).split(QStringLiteral("\r\n"));
        QCOMPARE(fallido.at(0), QStringLiteral("ID: 2"));
        QVERIFY(fallido.at(1).startsWith(QStringLiteral("ZUBV.1.0.0 ")));
        QVERIFY(fallido.at(1).endsWith(QStringLiteral(".EjecutarSQL")));
        QCOMPARE(fallido.at(2), QStringLiteral("PC:[PC-PRUEBA]USRWIN:[prueba]USR:[ADMIN]"));
        // Only the failed statement's text is prefixed with " ERROR:[message]", where the message
        // is the catalogue text for code 1.
        QCOMPARE(fallido.at(3), QStringLiteral(" ERROR:[") + s.mensaje(1) + QStringLiteral("]") + kDuplicado);
        // Only the failed statement carries the mark.
        QVERIFY(registros.at(2).startsWith(QStringLiteral("ID: 3\r\n")));
        QVERIFY(registros.at(2).endsWith(QStringLiteral("\r\nUPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 2")));
        // The traced text of CargarRecordset includes the ORDER BY it appended.
        QVERIFY(registros.at(3).endsWith(QStringLiteral(".CargarRecordset\r\nPC:[PC-PRUEBA]USRWIN:[prueba]USR:[ADMIN]\r\n"
                                                        "SELECT cod FROM OWNER_DUNEL.prueba ORDER BY cod  ASC")));
    }

    void extendedAndPerUserTrace()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        gbSeguimientoSql = true;
        gbSeguimientoPorUsuario = true;
        gbSeguimientoExtendido = true;
        QVERIFY(EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 2")));
        QVERIFY(GetValorConsulta(QStringLiteral("  select nombre FROM OWNER_DUNEL.prueba WHERE cod = 1"), QString()).isValid());
        const QString dia = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // Per-user tracing prefixes the user name to the file name. Extended tracing adds a
        // separate "_extendido" file.
        QCOMPARE(s.archivos(QStringLiteral("Seguimiento")),
                 (QStringList{QStringLiteral("ADMIN_SEG") + dia + QStringLiteral(".log"),
                              QStringLiteral("ADMIN_SEG") + dia + QStringLiteral("_extendido.log")}));
        QFile extendido(gsCarpetaBase + QStringLiteral("LogsFiles/Seguimiento/ADMIN_SEG") + dia + QStringLiteral("_extendido.log"));
        QVERIFY(extendido.open(QIODevice::ReadOnly));
        // The extended file receives the update followed by a "/" line. The query read through
        // GetValorConsulta does not appear there.
        QCOMPARE(QString::fromUtf8(extendido.readAll()),
                 QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = nombre WHERE cod = 2\r\n/\r\n"));
    }

    void passwordsNeverReachLogsOrTrace()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        gbSeguimientoSql = true;
        gbSeguimientoExtendido = true;
        // -1 puts every statement into the "Sql" timing log, so that log is checked for secrets as
        // well.
        glTimeoutSql = -1;
        QVERIFY(!EjecutarSQL(QStringLiteral("ALTER USER NADIE_AQUI IDENTIFIED BY RsecretoterceS"), false));
        QVERIFY(!EjecutarSQL(QStringLiteral("SET ROLE ROL_ZUB IDENTIFIED BY ABCDEF"), false));
        QVERIFY(!EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.no_hay SET c = '") + gsClaveBase + QStringLiteral("'"), false));
        // All three logs must have been written, and none may contain either password or
        // gsClaveBase.
        for (const QString &carpeta : {QStringLiteral("Errores Sql"), QStringLiteral("Sql"), QStringLiteral("Seguimiento")}) {
            const QString texto = s.log(carpeta);
            QVERIFY2(!texto.isEmpty(), qPrintable(carpeta));
            QVERIFY2(!texto.contains(QLatin1String("RsecretoterceS")), qPrintable(carpeta));
            QVERIFY2(!texto.contains(QLatin1String("ABCDEF")), qPrintable(carpeta));
            QVERIFY2(!texto.contains(gsClaveBase), qPrintable(carpeta));
        }
        // The role statement never reaches the error log; the other two do, masked.
        const QString errores = s.log(QStringLiteral("Errores Sql"));
        QVERIFY(!errores.contains(QLatin1String("ROL_ZUB")));
        QVERIFY(errores.contains(QLatin1String("ALTER USER NADIE_AQUI IDENTIFIED BY ********")));
        QVERIFY(errores.contains(QLatin1String("SET c = '********'")));
    }

    // CargarRecordset appends " ORDER BY <order>" and then "  ASC", or "  DESC" when the last
    // argument is 1. The four users come from the Sesion's own data.
    void loaderOrderingAndFailures()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        RecordsetPtr rs;
        CargarRecordset(rs, QStringLiteral("SELECT usuario FROM OWNER_DUNEL.usuarios"), QStringLiteral("usuario"), ConexionPtr(), 1);
        QCOMPARE(rs->Source(), QStringLiteral("SELECT usuario FROM OWNER_DUNEL.usuarios ORDER BY usuario  DESC"));
        QCOMPARE(rs->RecordCount(), 4);
        QCOMPARE(rs->value(0, 0).toString(), QStringLiteral("UG_OPERADORES"));
        // An order column that already says DESC sorts descending, leaving ADMIN last.
        CargarRecordset(rs, QStringLiteral("SELECT usuario FROM OWNER_DUNEL.usuarios"), QStringLiteral("usuario DESC"));
        QCOMPARE(rs->value(3, 0).toString(), QStringLiteral("ADMIN"));
        // A query that already has an order by keeps it, so row 0 is cod 3.
        CargarRecordset(rs, QStringLiteral("SELECT cod FROM OWNER_DUNEL.prueba order by cod desc"), QStringLiteral("cod"));
        QCOMPARE(rs->value(0, 0).toInt(), 3);

        // A failing query: shown, logged, recordset closed.
        glErrorOracle = 0;
        frmMsgBox::setNextAnswer(1);
        // The failing query is logged with the appended ORDER BY, and the recordset is left
        // closed.
        CargarRecordset(rs, QStringLiteral("SELECT no_hay FROM OWNER_DUNEL.prueba"), QStringLiteral("1"));
        QCOMPARE(rs->State(), int(db::adStateClosed));
        QCOMPARE(glErrorOracle, 904);
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, s.mensaje(5));
        QVERIFY(s.log(QStringLiteral("Errores Sql")).contains(QLatin1String("SQL      : SELECT no_hay FROM OWNER_DUNEL.prueba ORDER BY 1  ASC")));

        // The short loader shows the error without logging it.
        frmMsgBox::setNextAnswer(1);
        // Cargar_Recordset takes the SQL first and the recordset second. It shows the error box
        // but writes no error-log record.
        Cargar_Recordset(QStringLiteral("SELECT otra_no_hay FROM OWNER_DUNEL.prueba"), rs);
        QCOMPARE(rs->State(), int(db::adStateClosed));
        QCOMPARE(frmMsgBox::mostrados().size(), 2);
        QVERIFY(!s.log(QStringLiteral("Errores Sql")).contains(QLatin1String("otra_no_hay")));
        Cargar_Recordset(QStringLiteral("SELECT * FROM OWNER_DUNEL.prueba"), rs);
        QCOMPARE(rs->RecordCount(), 3);
    }

    void templatesAndSingleValues()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        // A leading "//" and a "{table}" mark make GetValorConsulta expand the text to
        // OWNER_DUNEL.prueba and write it back through the reference, as the next check shows.
        QString consulta = QStringLiteral("//SELECT nombre FROM {prueba} WHERE cod = 3");
        QCOMPARE(GetValorConsulta(consulta, QString()).toString(), QStringLiteral("O'Brien"));
        QCOMPARE(consulta, QStringLiteral("SELECT nombre FROM OWNER_DUNEL.prueba WHERE cod = 3"));
        // With no row, the default passed in is returned. A NULL column comes back as a valid but
        // null QVariant.
        QCOMPARE(GetValorConsulta(QStringLiteral("//SELECT nombre FROM {prueba} WHERE cod = 9"), 0).toInt(), 0);
        const QVariant nulo = GetValorConsulta(QStringLiteral("//SELECT importe FROM {prueba} WHERE cod = 2"), 0);
        QVERIFY(nulo.isValid() && nulo.isNull());
        bool ok = true;
        frmMsgBox::setNextAnswer(1);
        // A failing query returns an invalid QVariant, not the default 7, and sets ok to false.
        QVERIFY(!GetValorConsulta(QStringLiteral("SELECT x FROM no_hay"), 7, ConexionPtr(), &ok).isValid());
        QVERIFY(!ok);

        // An omitted or empty filter counts every row.
        QCOMPARE(ContarRegistros(QStringLiteral("prueba")), 3);
        QCOMPARE(ContarRegistros(QStringLiteral("prueba"), QString()), 3);
        QCOMPARE(ContarRegistros(QStringLiteral("prueba"), QStringLiteral("importe IS NOT NULL")), 2);

        // With false the server date is truncated to midnight; with true the same day keeps its
        // time.
        const QDateTime fecha = FechaServidor(false);
        QCOMPARE(fecha.time(), QTime(0, 0));
        QCOMPARE(fecha.date(), FechaServidor(true).date());

        QString lista = QStringLiteral("//SELECT nombre, importe FROM {prueba} ORDER BY cod");
        // Values are read row by row, column by column. Each is wrapped in the quote string, and
        // the apostrophe in O'Brien is not doubled. NULL becomes the given text, still quoted.
        QCOMPARE(ArmarListaDesdeConsulta(lista, QStringLiteral(","), QStringLiteral("'"), QStringLiteral("NULL")),
                 QStringLiteral("'Uno','1.5','Dos','NULL','O'Brien','3'"));
        QCOMPARE(lista, QStringLiteral("SELECT nombre, importe FROM OWNER_DUNEL.prueba ORDER BY cod"));

        // Only row 1, with fijo 'S', counts as fixed. Lowercase 'n', NULL and a missing row all
        // give false.
        QVERIFY(EsRegistroFijo(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("cod = 1")));
        QVERIFY(!EsRegistroFijo(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("cod = 2")));
        QVERIFY(!EsRegistroFijo(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("cod = 3")));
        QVERIFY(!EsRegistroFijo(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("cod = 9")));
        QCOMPARE(GetValorCampo(QStringLiteral("prueba"), QStringLiteral("nombre"), QStringLiteral("cod = 1")), QStringLiteral("Uno"));
        // GetValorCampo returns an empty string both for a NULL column and for a missing row.
        QCOMPARE(GetValorCampo(QStringLiteral("prueba"), QStringLiteral("importe"), QStringLiteral("cod = 2")), QString());
        QCOMPARE(GetValorCampo(QStringLiteral("prueba"), QStringLiteral("nombre"), QStringLiteral("cod = 9")), QString());

        // A value with an apostrophe goes in through the quoting helper and comes back intact.
        QVERIFY(EjecutarSQL(QStringLiteral("UPDATE OWNER_DUNEL.prueba SET nombre = ") + EntreComillas(QStringLiteral("D'Angelo"))
                            + QStringLiteral(" WHERE cod = 2")));
        QCOMPARE(GetValorCampo(QStringLiteral("prueba"), QStringLiteral("nombre"), QStringLiteral("cod = 2")), QStringLiteral("D'Angelo"));
    }

    void rowLockAgainstASecondConnection()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        ConexionPtr otra;
        // A second session as OPERADOR, so locks taken by each connection conflict.
        QVERIFY(ConectarBaseDeDatos(otra, QStringLiteral("OPERADOR"), QStringLiteral("operador"), gsServidor));
        // The other session takes row 1.
        QVERIFY(!RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("*"), QStringLiteral("cod = 1"), true, otra));
        QVERIFY(frmMsgBox::mostrados().isEmpty());

        frmMsgBox::setNextAnswer(1);
        // Finding the row held elsewhere returns true. With the show argument true, message 59 is
        // shown and the connection errors are cleared. With it false, nothing is shown.
        QVERIFY(RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("*"), QStringLiteral("cod = 1"), true));
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, s.mensaje(59));
        QVERIFY(gcnPrincipal->Errors().isEmpty());
        QVERIFY(RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("*"), QStringLiteral("cod = 1"), false));
        QCOMPARE(frmMsgBox::mostrados().size(), 1);

        // A free row is locked now, by the main connection.
        QVERIFY(!RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("cod"), QStringLiteral("cod = 2"), true));
        QVERIFY(RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("cod"), QStringLiteral("cod = 2"), false, otra));

        // Another error: its own message, then 59.
        frmMsgBox::setNextAnswer(1);
        frmMsgBox::setNextAnswer(1);
        // A bad column is reported with its own catalogue message (code 5, as for 904), followed
        // by 59, and the call still returns true.
        QVERIFY(RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("no_hay"), QStringLiteral("cod = 3"), true));
        QCOMPARE(frmMsgBox::mostrados().size(), 3);
        QCOMPARE(frmMsgBox::mostrados().at(1).mensaje, s.mensaje(5));
        QCOMPARE(frmMsgBox::mostrados().at(2).mensaje, s.mensaje(59));

        // When the other session ends its transaction the row is free again.
        QVERIFY(EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, otra));
        QVERIFY(!RegistroBloqueado(QStringLiteral("OWNER_DUNEL.prueba"), QStringLiteral("*"), QStringLiteral("cod = 1"), true));
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void storedProcedures()
    {
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        // A descriptor is "type,direction,size[,value]", with type and direction names matched
        // regardless of case. After the call each entry is replaced by the parameter's output
        // value as text.
        QStringList parametros = {QStringLiteral("adVarchar,adParamInputOutput,1000, 'UNO'"), QStringLiteral("ADINTEGER,adParamOutPut,60")};
        QVERIFY(EjecutarSqlSTPOutPut(QStringLiteral("OWNER_DUNEL.duplicar(?,?)"), parametros));
        // The value keeps its quotes, so "'UNO'" is five characters and doubling gives
        // "'UNO''UNO'".
        QCOMPARE(parametros, (QStringList{"'UNO''UNO'", "5"}));
        QCOMPARE(glErrorOracle, 0);

        // An empty descriptor and a single item both make a 20-character text output.
        parametros = {QStringLiteral("adVarChar,adParamInputOutput,200,abc"), QString()};
        QVERIFY(EjecutarSqlSTPOutPut(QStringLiteral("OWNER_DUNEL.duplicar(?,?)"), parametros));
        QCOMPARE(parametros, (QStringList{"abcabc", "3"}));
        parametros = {QStringLiteral("ADVARCHAR,ADPARAMINPUTOUTPUT,20,xy"), QStringLiteral("ADINTEGER")};
        QVERIFY(EjecutarSqlSTPOutPut(QStringLiteral("OWNER_DUNEL.duplicar(?,?)"), parametros));
        QCOMPARE(parametros.at(1), QStringLiteral("2"));

        // registrar inserts cod 99. Calling it again breaks the primary key, shows message 1 and
        // sets native 1.
        QVERIFY(EjecutarSQLSTP(QStringLiteral("OWNER_DUNEL.registrar('Nuevo')")));
        QCOMPARE(GetValorCampo(QStringLiteral("prueba"), QStringLiteral("nombre"), QStringLiteral("cod = 99")), QStringLiteral("Nuevo"));
        frmMsgBox::setNextAnswer(1);
        QVERIFY(!EjecutarSQLSTP(QStringLiteral("OWNER_DUNEL.registrar('Otra vez')")));
        QCOMPARE(glErrorOracle, 1);
    }

    // Four malformed descriptors: only two items, an unknown type, an unknown direction, and a
    // non-numeric size.
    void refusedDescriptors_data()
    {
        QTest::addColumn<QString>("descriptor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("two items") << "ADVARCHAR,ADPARAMINPUT"
                                   << "El string de los parametros debe contener 3 paramtros separados por ,(coma).EjecutarSqlSTPOutPut";
        QTest::newRow("type") << "ADDATE,adParamInput,10" << "Tipo de dato inválido o no definido. EjecutarSqlSTPOutPut";
        QTest::newRow("direction") << "adVarChar,adParamIn,10" << "Tipo de direccion inválido o no definido. EjecutarSqlSTPOutPut";
        QTest::newRow("size") << "adVarChar,adParamInput,diez" << "El tamaño debe ser numérico. EjecutarSqlSTPOutPut";
    }
    void refusedDescriptors()
    {
        QFETCH(QString, descriptor);
        QFETCH(QString, mensaje);
        Sesion s;
        QVERIFY(s.preparar(kFixture));
        gbSeguimientoSql = true;
        QStringList parametros = {descriptor, QString()};
        frmMsgBox::setNextAnswer(1);
        // The descriptor is checked before the call runs, so a procedure that does not exist is
        // never reached.
        QVERIFY(!EjecutarSqlSTPOutPut(QStringLiteral("OWNER_DUNEL.no_existe(?,?)"), parametros));
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, mensaje);
        QCOMPARE(frmMsgBox::mostrados().first().titulo, QStringLiteral("Error Interno"));
        // Nothing reached the database: no trace, no error log.
        QVERIFY(s.log(QStringLiteral("Seguimiento")).isEmpty());
        QVERIFY(s.log(QStringLiteral("Errores Sql")).isEmpty());
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }
};

QTEST_MAIN(tst_sql)
#include "tst_sql.moc"
