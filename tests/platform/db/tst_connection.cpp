/*
 * Tests Connection against a fresh TestDatabase in each case: opening with the program's
 * connection text, what the server shows of the session, and how each failure maps to one Oracle
 * error number. mapConnectError is checked directly on libpq messages. openFailures causes real
 * failures by adding a NOLOGIN role and a service entry that points at an empty socket folder.
 * Every failed open must leave the connection closed with exactly one error, and later calls on it
 * must fail without crashing.
 */
#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/detail/ErrorMap.h"
#include "platform/sys/SystemNames.h"

#include <QtTest>

using namespace zub::db;
using zub::test::TestDatabase;

// Opening a connection with the program's connection text, and the Oracle numbers of each way it
// can fail. The password never shows in an error or in the text kept for logs.
class tst_connection final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensAsTheLowerCaseRole()
    {
        TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        Connection c;
        QCOMPARE(c.State(), int(adStateClosed));
        // UID is written as Admin in mixed case; the session runs as the lower-case role admin,
        // while userName() keeps the name as it was written.
        QVERIFY(c.Open(QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=Admin;PWD=Radminnimda")));
        QCOMPARE(c.State(), int(adStateOpen));
        QVERIFY(c.Errors().isEmpty());
        auto rs = c.Execute(QStringLiteral("SELECT current_user, current_database() FROM dual"));
        QVERIFY(rs);
        QCOMPARE(rs->value(0, 0).toString(), QStringLiteral("admin"));
        QCOMPARE(rs->value(0, 1).toString(), db.name());
        // The text kept for logs must have lost the password.
        QVERIFY(!c.ConnectionString().contains(QLatin1String("Radminnimda")));
        QCOMPARE(c.userName(), QStringLiteral("Admin"));
    }

    // v$session shows each session under the workstation and OS user names the program compares
    // its own sessions with; a name the application name cannot hold is registered whole.
    void publishesTheProgramsOwnNames_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("short ascii") << QStringLiteral("ZUB");
        QTest::newRow("long and accented") << QStringLiteral("Configuración y auditoría de Dunel");
    }
    void publishesTheProgramsOwnNames()
    {
        QFETCH(QString, program);
        TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString before = QCoreApplication::applicationName();
        // The application name is changed for this row only, and the guard restores it even when a
        // failed check returns early.
        QCoreApplication::setApplicationName(program);
        const auto restore = qScopeGuard([&] { QCoreApplication::setApplicationName(before); });
        Connection c;
        QVERIFY(c.Open(QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=ADMIN;PWD=Radminnimda")));
        auto rs = c.Execute(QStringLiteral("SELECT program, terminal, osuser FROM v$session WHERE sid = TO_NUMBER(USERENV('SESSIONID'))"));
        QVERIFY2(rs, c.Errors().isEmpty() ? "" : qPrintable(c.Errors()[0].Description));
        QCOMPARE(rs->RecordCount(), 1);
        // The long accented name must come back whole in the program column.
        QCOMPARE(rs->value(0, 0).toString(), program);
        QCOMPARE(rs->value(0, 1).toString(), zub::sys::workstationName());
        QCOMPARE(rs->value(0, 2).toString(), zub::sys::logonUserName());
    }

    // What libpq says at connect time (verbose), as the servers of each case answer.
    void connectMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("native");
        // Starting up and shutting down share SQLSTATE 57P03, and both map to 1033.
        QTest::newRow("starting up") << "connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  57P03: the database system is starting up" << 1033;
        QTest::newRow("shutting down") << "connection to server failed: FATAL:  57P03: the database system is shutting down" << 1033;
        QTest::newRow("password") << "connection to server failed: FATAL:  28P01: password authentication failed for user \"x\"" << 1017;
        // A missing socket file and a refused TCP connection both mean no server is listening, and
        // both give 1034.
        QTest::newRow("no server") << "connection to server on socket \"/x/.s.PGSQL.5432\" failed: No such file or directory" << 1034;
        QTest::newRow("refused") << "connection to server at \"h\" (1.2.3.4), port 5432 failed: Connection refused" << 1034;
        // An unknown service fails before any server is reached; it maps like an unknown data
        // source.
        QTest::newRow("unknown service") << "definition of service \"X\" not found" << 12154;
    }
    void connectMessages()
    {
        QFETCH(QString, message);
        QFETCH(int, native);
        QCOMPARE(zub::db::detail::mapConnectError(message).NativeError, native);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("native");

        QTest::newRow("wrong password") << "Provider=MSDASQL;;DSN=Oracle;UID=ADMIN;PWD=Secreto99" << 1017;
        QTest::newRow("unknown user") << "Provider=MSDASQL;;DSN=Oracle;UID=NADIE;PWD=Secreto99" << 1017;
        // BLOQUEADO is created below as a NOLOGIN role with this same password, so a correct
        // password on a role that cannot log in must give 28000 and not 1017.
        QTest::newRow("locked account") << "Provider=MSDASQL;;DSN=Oracle;UID=BLOQUEADO;PWD=Secreto99" << 28000;
        QTest::newRow("unknown data source") << "Provider=MSDASQL;;DSN=NoExiste;UID=ADMIN;PWD=Secreto99" << 12154;
        // Leaving out the DSN gives the same number as naming one that does not exist.
        QTest::newRow("no data source") << "Provider=MSDASQL;;UID=ADMIN;PWD=Secreto99" << 12154;
        QTest::newRow("server stopped") << "Provider=MSDASQL;;DSN=Apagado;UID=ADMIN;PWD=Secreto99" << 1034;
    }
    void openFailures()
    {
        QFETCH(QString, text);
        QFETCH(int, native);
        TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // The role is created only when it is missing, because roles belong to the whole server
        // while each TestDatabase is new.
        const QString error = db.execAsSuperuser(QStringLiteral(
            "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'bloqueado') THEN "
            "CREATE ROLE bloqueado NOLOGIN PASSWORD 'Secreto99'; END IF; END $$"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A data source whose server is not running: a socket folder nobody listens in.
        QTemporaryDir nowhere;
        // Apagado is appended to the test database's service file with its host set to the empty
        // temporary folder, so libpq looks for a socket there and finds none.
        QFile services(db.serviceFile());
        QVERIFY(services.open(QIODevice::Append | QIODevice::Text));
        services.write(QStringLiteral("\n[Apagado]\nhost=%1\nport=5432\ndbname=zub\n").arg(nowhere.path()).toUtf8());
        services.close();

        Connection c;
        QVERIFY(!c.Open(text));
        QCOMPARE(c.State(), int(adStateClosed));
        QCOMPARE(c.Errors().Count(), 1);
        const Error e = c.Errors().Item(0);
        QCOMPARE(e.NativeError, native);
        // The description begins with ORA- and the number padded to five digits, so 1017 gives
        // 'ORA-01017: '.
        QVERIFY2(e.Description.startsWith(QStringLiteral("ORA-%1: ").arg(native, 5, 10, QLatin1Char('0'))), qPrintable(e.Description));
        QVERIFY(!e.Description.contains(QLatin1String("Secreto99")));
        QVERIFY(!c.ConnectionString().contains(QLatin1String("Secreto99")));
        // Nothing runs on a connection that did not open, and nothing crashes.
        QVERIFY(!c.Execute(QStringLiteral("SELECT 1 FROM dual")));
        // Item(0) now holds 3114, so the failed Execute's error comes first in the list.
        QCOMPARE(c.Errors().Item(0).NativeError, 3114);
        QVERIFY(!c.CommitTrans());
        c.Close();
    }
};

QTEST_GUILESS_MAIN(tst_connection)
#include "tst_connection.moc"
