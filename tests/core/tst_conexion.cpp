/*
 * Checks ConectarBaseDeDatos and its neighbours: the globals a connection sets, how failures are
 * reported through frmMsgBox, the session statements stored in parametrosbase and
 * parametrosbasexusuario, closing with rollback, the verifier connection and the workstation
 * names. Sesion(false) gives a usable database without connecting, so those tests check
 * s.db.isValid() and connect themselves, while Sesion() arrives connected. Every message box a
 * call is expected to show needs an answer queued with setNextAnswer before the call. The order in
 * which session statements run is read back from the traza_sesion table that kTraza creates.
 */
#include "CoreFixture.h"

#include "core/ConsultasSql.h"
#include "core/EjecucionSql.h"
#include "platform/db/sql/Tokenizer.h"
#include "platform/ui/MousePointer.h"

#include <QtTest>

using namespace zub;
using zub::test::Sesion;

namespace {
// A table the session statements of the tests write into, so their order can be read back.
const char *const kTraza = R"sql(
    CREATE TABLE owner_dunel.traza_sesion (n serial, texto varchar(40), quien text DEFAULT current_user);
    GRANT ALL ON owner_dunel.traza_sesion TO dunel_usuarios;
    GRANT ALL ON SEQUENCE owner_dunel.traza_sesion_n_seq TO dunel_usuarios;
)sql";

// A session statement that leaves `texto` in the trace table, as the literal a parameter row stores.
QString inserta(const QString &texto)
{
    using db::sql::quoteLiteral;
    // Each text is quoted twice. The inner quoting makes texto a literal inside the INSERT, and
    // the outer quoting turns the whole INSERT into a literal that can be stored as the statement
    // column of a parameter row.
    return quoteLiteral(QStringLiteral("INSERT INTO owner_dunel.traza_sesion (texto) VALUES (") + quoteLiteral(texto) + u')');
}
} // namespace

// Opening connections with the derived password and the session statements of both settings
// tables.
class tst_conexion final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void connectsWithTheDerivedPassword_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("claveBase");
        // Each row pairs a user and its typed password with the base password the connection is
        // expected to derive from them.
        QTest::newRow("admin") << "ADMIN" << "admin" << "Radminnimda";
        QTest::newRow("operador") << "OPERADOR" << "operador" << "Roperadorrodarepo";
    }
    void connectsWithTheDerivedPassword()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QString, claveBase);
        Sesion s(false);
        QVERIFY2(s.db.isValid(), qPrintable(s.db.error()));
        QVERIFY(ConectarBaseDeDatos(gcnPrincipal, usuario, clave, gsServidor));
        QCOMPARE(gsUsuario, usuario);
        QCOMPARE(gsClaveBase, claveBase);
        // The ODBC string embeds the derived base password, not the typed one, and
        // gsCadenaConexion is set to the same string.
        QCOMPARE(gsConexionOdbc, QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=") + usuario + QStringLiteral(";PWD=") + claveBase);
        QCOMPARE(gsCadenaConexion, gsConexionOdbc);
        QCOMPARE(gcnPrincipal->State(), int(db::adStateOpen));
        // SELECT USER confirms that the session runs as the user itself. The empty default is what
        // comes back if no row is returned.
        QCOMPARE(GetValorConsulta(QStringLiteral("SELECT USER FROM dual"), QString()).toString(), usuario);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
        // The busy pointer shown while connecting must be restored afterwards.
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void wrongPasswordIs1017()
    {
        Sesion s(false);
        QVERIFY2(s.db.isValid(), qPrintable(s.db.error()));
        // One answer is queued for the single error box this failed log-in shows.
        frmMsgBox::setNextAnswer(1);
        QVERIFY(!ConectarBaseDeDatos(gcnPrincipal, QStringLiteral("ADMIN"), QStringLiteral("otra"), gsServidor));
        // The attempted values stay, as the start-up reports them.
        QCOMPARE(gsUsuario, QStringLiteral("ADMIN"));
        // The base password derived from "otra" stays in gsClaveBase even though the connection
        // failed.
        QCOMPARE(gsClaveBase, QStringLiteral("Rotraarto"));
        QCOMPARE(gcnPrincipal->State(), int(db::adStateClosed));
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(frmMsgBox::mostrados().first().mensaje, QStringLiteral("El Nombre/Contraseña son Incorrectos"));
        QCOMPARE(frmMsgBox::mostrados().first().titulo, QStringLiteral("Error al Conectarse a la Base"));
        // After the failure has been shown, the connection's error list is left empty.
        QVERIFY(gcnPrincipal->Errors().isEmpty());
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void sessionStatementsRunInOrder()
    {
        Sesion s(false);
        QVERIFY2(s.db.isValid(), qPrintable(s.db.error()));
        QString error = s.db.execAsSuperuser(QString::fromLatin1(kTraza));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Columns are statement, flag, system and, for the per-user table, user. The rows include
        // a lower-case 's' flag, a system OTRO and a row for OPERADOR, so that filtering can be
        // seen.
        error = s.db.execAsSuperuser(
            QStringLiteral("INSERT INTO owner_dunel.parametrosbasexusuario VALUES (%1,'S','ZUB','ADMIN'), (%2,'S','TODOS','ADMIN'),"
                           " (%3,'S','TODOS','OPERADOR');"
                           "INSERT INTO owner_dunel.parametrosbase VALUES (%4,'S','ZUB'), (%5,'s','TODOS'), (%6,'S','TODOS'),"
                           " (%7,'S','OTRO');")
                .arg(inserta(QStringLiteral("usuario zub")), inserta(QStringLiteral("usuario todos")),
                     inserta(QStringLiteral("otro usuario")), inserta(QStringLiteral("zub")),
                     inserta(QStringLiteral("minuscula")), inserta(QStringLiteral("todos")),
                     inserta(QStringLiteral("otro sistema"))));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QVERIFY(ConectarBaseDeDatos(gcnPrincipal, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        QString orden = QStringLiteral("SELECT texto FROM owner_dunel.traza_sesion ORDER BY n");
        QCOMPARE(ArmarListaDesdeConsulta(orden, QStringLiteral("|"), QString(), QString()),
                 QStringLiteral("todos|zub|usuario todos|usuario zub"));
        // Nothing is committed at connection level: the rows live in the connection's transaction.
        QCOMPARE(s.db.valueAsSuperuser(QStringLiteral("SELECT count(*) FROM owner_dunel.traza_sesion")), QStringLiteral("0"));

        // A second connection reads its statements on the main one and runs them on itself.
        QVERIFY(ConectarBaseDeDatos(gcnAuditoria, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        // The count is 4, not 8. The audit connection runs its own four statements in its own
        // transaction and cannot see the main connection's uncommitted rows.
        QCOMPARE(GetValorConsulta(QStringLiteral("SELECT count(*) FROM owner_dunel.traza_sesion"), 0, gcnAuditoria).toInt(), 4);
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }

    void failingSessionStatementClosesTheConnection()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        QString error = s.db.execAsSuperuser(QString::fromLatin1(kTraza));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The middle statement names a missing table, between a valid row before it and one after
        // it.
        error = s.db.execAsSuperuser(QStringLiteral("INSERT INTO owner_dunel.parametrosbase VALUES (%1,'S','TODOS'),"
                                                    " ('INSERT INTO owner_dunel.no_existe VALUES (1)','S','TODOS'), (%2,'S','ZUB')")
                                         .arg(inserta(QStringLiteral("antes")), inserta(QStringLiteral("despues"))));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // Two answers are queued: one for the database error box and one for the summary box that
        // follows it.
        frmMsgBox::setNextAnswer(1);
        frmMsgBox::setNextAnswer(1);
        QVERIFY(!ConectarBaseDeDatos(gcnAuditoria, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        const auto vistos = frmMsgBox::mostrados();
        QCOMPARE(vistos.size(), 2);
        // The first box carries the driver's text with ORA-00942. The second is the generic
        // failure, with title ERROR and message type 16.
        QVERIFY2(vistos.at(0).mensaje.contains(QLatin1String("ORA-00942")), qPrintable(vistos.at(0).mensaje));
        QCOMPARE(vistos.at(1).mensaje, QStringLiteral("No se puede establecer los parametros de la base"));
        QCOMPARE(vistos.at(1).titulo, QStringLiteral("ERROR"));
        QCOMPARE(int(vistos.at(1).tipoMensaje), 16);
        // The half-set session is rolled back and closed; nothing it did survives.
        QCOMPARE(gcnAuditoria->State(), int(db::adStateClosed));
        QCOMPARE(s.db.valueAsSuperuser(QStringLiteral("SELECT count(*) FROM owner_dunel.traza_sesion")), QStringLiteral("0"));
        // The failing statement is written to the "Errores Sql" log together with its SQL.
        QVERIFY(s.log(QStringLiteral("Errores Sql")).contains(QLatin1String("SQL      : INSERT INTO owner_dunel.no_existe VALUES (1)")));
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void apostropheInTheUserNameReachesTheDatabase()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        QString error = s.db.execAsSuperuser(QString::fromLatin1(kTraza));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // O''NEIL is the escaped form, so the stored user name is O'NEIL.
        error = s.db.execAsSuperuser(QStringLiteral("INSERT INTO owner_dunel.parametrosbasexusuario VALUES (%1,'S','TODOS','O''NEIL')")
                                         .arg(inserta(QStringLiteral("oneil"))));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Called directly for a name with an apostrophe. The row is found only if the name reaches
        // the query as a proper literal.
        QVERIFY(EstablecerParametrosBase(QStringLiteral("O'NEIL"), QStringLiteral("ZUB"), gcnPrincipal));
        QCOMPARE(GetValorConsulta(QStringLiteral("SELECT texto FROM owner_dunel.traza_sesion"), QString()).toString(),
                 QStringLiteral("oneil"));
        QVERIFY(frmMsgBox::mostrados().isEmpty());
    }

    void closingRollsBackAndReleases()
    {
        Sesion s;
        QVERIFY2(s.conectado, qPrintable(s.db.error()));
        QString error = s.db.execAsSuperuser(QString::fromLatin1(kTraza));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(ConectarBaseDeDatos(gcnAuditoria, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        // The inserted row stays uncommitted on the audit connection.
        QVERIFY(EjecutarSQL(QStringLiteral("INSERT INTO owner_dunel.traza_sesion (texto) VALUES ('pendiente')"), true,
                            std::nullopt, gcnAuditoria));
        // With the SQL trace on, CerrarSession writes its steps to the "Seguimiento" log checked
        // below.
        gbSeguimientoSql = true;
        CerrarSession(gcnAuditoria);
        // Closing resets the pointer, and the pending row is rolled back, so the superuser count
        // stays 0.
        QVERIFY(!gcnAuditoria);
        QCOMPARE(s.db.valueAsSuperuser(QStringLiteral("SELECT count(*) FROM owner_dunel.traza_sesion")), QStringLiteral("0"));
        QVERIFY(s.log(QStringLiteral("Seguimiento")).contains(QLatin1String(".CerrarSession\r\n")));
        // Log entries are separated by CRLF, so the rollback step appears as a line of its own.
        QVERIFY(s.log(QStringLiteral("Seguimiento")).contains(QLatin1String("\r\nSession.Rollback\r\n")));

        ConexionPtr otra;
        QVERIFY(ConectarBaseDeDatos(otra, QStringLiteral("ADMIN"), QStringLiteral("admin"), gsServidor));
        // DeshacerTransaccion also releases the connection pointer it is given.
        DeshacerTransaccion(otra);
        QVERIFY(!otra);
    }

    void verifierConnection()
    {
        Sesion s(false);
        QVERIFY2(s.db.isValid(), qPrintable(s.db.error()));
        ConexionPtr verificador;
        // The verifier logs in with the base password itself rather than the typed one.
        AbrirConexionVerificador(QStringLiteral("OPERADOR"), QStringLiteral("Roperadorrodarepo"), verificador);
        QCOMPARE(verificador->State(), int(db::adStateOpen));
        frmMsgBox::setNextAnswer(1);
        // A wrong password leaves the same object closed, not reset, and shows one box.
        AbrirConexionVerificador(QStringLiteral("OPERADOR"), QStringLiteral("mal"), verificador);
        QCOMPARE(verificador->State(), int(db::adStateClosed));
        QCOMPARE(frmMsgBox::mostrados().size(), 1);
        QCOMPARE(ui::mousePointer(), int(ui::PointerDefault));
    }

    void workstationNames()
    {
        // No Sesion is used here, so the names come from the workstation alone. The PC name must
        // come back trimmed and free of NUL characters.
        InicializarNombresEquipo();
        QCOMPARE(gsServidor, QStringLiteral("server_dunel"));
        QVERIFY(!gsNombrePC.isEmpty());
        QCOMPARE(gsNombrePC, gsNombrePC.trimmed());
        QVERIFY(!gsNombrePC.contains(QChar(0)));
        QVERIFY(!GetUsuarioWindows().isEmpty());
    }
};

// QTEST_MAIN builds the main that runs every private slot in turn. The .moc include is needed
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(tst_conexion)
#include "tst_conexion.moc"
