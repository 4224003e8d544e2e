#include "support/TestDatabase.h"

#include <QtTest>

#include <libpq-fe.h>

// Proves that a database test gets a database of its own, reachable through the "Oracle"
// service as a login role with the derived password, and that the Oracle compatibility
// (orafce, search_path, messages in English, day-first dates) is in force there.
class tst_harness_db final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void demoAdministratorReadsDual()
    {
        zub::test::TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));

        PGconn *conn = PQconnectdb("service=Oracle user=admin password=Radminnimda");
        const auto closer = qScopeGuard([conn] { PQfinish(conn); });
        QVERIFY2(PQstatus(conn) == CONNECTION_OK, PQerrorMessage(conn));
        QCOMPARE(QByteArray(PQdb(conn)), db.name().toUtf8());

        PGresult *res = PQexec(conn, "SELECT 1 FROM dual");
        QCOMPARE(PQresultStatus(res), PGRES_TUPLES_OK);
        QCOMPARE(QByteArray(PQgetvalue(res, 0, 0)), QByteArray("1"));
        PQclear(res);

        res = PQexec(conn, "SELECT current_setting('search_path'), current_setting('lc_messages'),"
                           " current_setting('DateStyle')");
        QCOMPARE(PQresultStatus(res), PGRES_TUPLES_OK);
        const QString searchPath = QString::fromUtf8(PQgetvalue(res, 0, 0));
        QVERIFY2(searchPath.indexOf(QLatin1String("oracle")) >= 0
                     && searchPath.indexOf(QLatin1String("oracle")) < searchPath.indexOf(QLatin1String("pg_catalog")),
                 qPrintable(searchPath));
        QCOMPARE(QByteArray(PQgetvalue(res, 0, 1)), QByteArray("C"));
        QCOMPARE(QByteArray(PQgetvalue(res, 0, 2)), QByteArray("ISO, DMY"));
        PQclear(res);
    }

    void wrongPasswordIsRefused()
    {
        zub::test::TestDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        PGconn *conn = PQconnectdb("service=Oracle user=admin password=admin");
        QVERIFY(PQstatus(conn) != CONNECTION_OK);
        PQfinish(conn);
    }
};

QTEST_GUILESS_MAIN(tst_harness_db)
#include "tst_harness_db.moc"
