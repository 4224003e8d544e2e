/*
 * Tests how account, session, constraint, lock, call and dictionary statements in the Oracle style
 * are turned into PostgreSQL, both as translated text and against a live test database. The
 * anonymous helpers run SQL through libpq and fold each result into an Outcome. oracle() routes a
 * statement the way a session does: translateAccountStatement first, then tokenize plus
 * applyDialectRewrites for anything it does not recognise. initTestCase opens one shared
 * connection that most slots reuse, and other slots open connections as particular roles to check
 * logins and permissions. Roles outlive the database, so cleanupTestCase drops the roles the slots
 * create by name before it releases the connection and then the database.
 */
#include "DialectFixture.h"

#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/dialect/AccountStatements.h"
#include "platform/db/sql/dialect/Calls.h"
#include "platform/db/sql/dialect/Dialect.h"
#include "platform/db/sql/dialect/Scram.h"

#include <QtTest>

using namespace zub::db::sql;
using zub::test::ConnPtr;
using zub::test::ResultPtr;

namespace {

// Result of running something: rows as "a|b" (NULL as ~), or the server's message.
struct Outcome
{
    // True only when libpq reported PGRES_TUPLES_OK or PGRES_COMMAND_OK; exec then fills rows, and
    // otherwise fills error.
    bool ok = false;
    // Empty for a command that returns no tuples, so an ok Outcome with no rows means success with
    // nothing to show.
    QStringList rows;
    // Holds the connection's trimmed libpq message, or a translator error that oracle() returns
    // without any round trip to the server.
    QString error;
};

// Without parameters the text goes through PQexec, so a script may hold several statements
// separated by semicolons and only the last result is kept. With parameters it goes through
// PQexecParams, which takes one statement with $n placeholders, all sent and returned as text.
Outcome exec(PGconn *conn, const QString &sql, const QStringList &params = {})
{
    ResultPtr res;
    if (params.isEmpty()) {
        // Scripts of several statements: the simple protocol.
        res.reset(PQexec(conn, sql.toUtf8().constData()));
    } else {
        // values is filled completely before any pointer is taken. Pushing into values afterwards
        // could reallocate it and leave the pointers in pointers dangling.
        std::vector<QByteArray> values;
        std::vector<const char *> pointers;
        for (const QString &p : params)
            values.push_back(p.toUtf8());
        for (const QByteArray &v : values)
            pointers.push_back(v.constData());
        // Null type, length and format arrays let the server infer the types and treat every
        // parameter as text. The final 0 asks for text results, which resultRows turns into
        // strings.
        res.reset(PQexecParams(conn, sql.toUtf8().constData(), int(pointers.size()), nullptr, pointers.data(),
                               nullptr, nullptr, 0));
    }
    Outcome out;
    const auto st = PQresultStatus(res.get());
    // Any other status, such as an empty query, counts as a failure. The message is read from the
    // connection, so with a multi-statement script it reports the statement that failed.
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        out.error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        return out;
    }
    out.ok = true;
    out.rows = zub::test::resultRows(res.get());
    return out;
}

// An Oracle statement as the session layer will run it: an account or session statement
// through its translation, anything else through the dialect pass.
Outcome oracle(PGconn *conn, const QString &text)
{
    // Recognised account and session statements never reach the tokenizer. Their translation
    // errors come back as a failed Outcome without touching the server.
    const AccountStatement account = translateAccountStatement(text);
    if (account.recognised) {
        if (!account.error.isEmpty())
            return Outcome{false, {}, account.error};
        // A recognised statement with no SQL to run, such as SET TRANSACTION USE ROLLBACK SEGMENT,
        // falls through the loop and succeeds with no rows.
        Outcome last{true, {}, {}};
        // The statements run in order on the same connection and stop at the first failure. Only
        // the last Outcome's rows are returned.
        for (const QString &sql : account.statements) {
            last = exec(conn, sql);
            if (!last.ok)
                return last;
        }
        return last;
    }
    // Because of short-circuiting, a tokenizer error skips the rewrite, so the concatenated
    // message is in practice whichever of the two errors is set.
    TokenizeResult r = tokenize(text);
    QString error;
    if (!r.error.isEmpty() || !applyDialectRewrites(r.tokens, error))
        return Outcome{false, {}, r.error + error};
    // The rewritten tokens go out as one text without parameters, through the simple protocol.
    return exec(conn, join(r.tokens));
}

} // namespace

// A Qt Test class whose private slots run in declaration order and share one database and one
// connection.
class tst_dialect_accounts final : public QObject
{
    Q_OBJECT

    std::unique_ptr<zub::test::TestDatabase> m_db;
    // Opened with connectRaw's default credentials in initTestCase. super() uses it, and the
    // constraint, lock, call and dictionary slots use it as their session.
    ConnPtr m_super;

    // The password is single-quoted inside the libpq connection string. A failed login can still
    // return a non-null connection, which is why callers check it with connected().
    ConnPtr connectAs(const QString &user, const QString &password)
    {
        return zub::test::connectRaw(*m_db, "user=" + user.toUtf8() + " password='" + password.toUtf8() + "'");
    }
    // Checks for null before PQstatus, so a connection that was never created also counts as not
    // connected.
    static bool connected(const ConnPtr &c) { return c && PQstatus(c.get()) == CONNECTION_OK; }

    // Returns the rows joined by newlines, an empty string for a command without rows, or the
    // error prefixed with "ERROR: ". So QCOMPARE against QString() asserts that a setup script
    // succeeded, and a one-value query compares directly with "t" or "0".
    QString super(const QString &sql)
    {
        const Outcome o = exec(m_super.get(), sql);
        return o.ok ? o.rows.join(u'\n') : QStringLiteral("ERROR: ") + o.error;
    }

private Q_SLOTS:
    // The order matters: each QVERIFY2 ends the slot on failure, so the fixture is never loaded
    // into an invalid database, and the connection is opened only after the fixture is in place.
    void initTestCase()
    {
        m_db = std::make_unique<zub::test::TestDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        const QString error = zub::test::loadMenusFixture(*m_db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_super = zub::test::connectRaw(*m_db);
        QVERIFY2(connected(m_super), PQerrorMessage(m_super.get()));
    }

    // DROP OWNED BY runs before DROP ROLE because a role that still owns objects cannot be
    // dropped. super()'s result is discarded, so a role that its slot already removed does not
    // fail the cleanup.
    void cleanupTestCase()
    {
        // Roles outlive a database; leave none behind.
        for (const char *role : {"zt_admin", "zt_perez", "zt_victima", "zt_paso"})
            super(QStringLiteral("DROP OWNED BY %1 CASCADE; DROP ROLE IF EXISTS %1").arg(QLatin1String(role)));
        // The connection is released before the database it points to.
        m_super.reset();
        m_db.reset();
    }

    // What each statement becomes, before anything reaches the server.
    void translation_data()
    {
        // The columns are the input text, the expected recognised and ddl flags, and the expected
        // start of the first statement.
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<bool>("recognised");
        QTest::addColumn<bool>("ddl");
        QTest::addColumn<QString>("firstStatement"); // start of the first statement, or of the error with "!"
        // Names come out lowercased ('perez'), the tablespace clauses leave no trace in the
        // statement, and the password becomes a verifier whose prefix shows 4096 iterations.
        QTest::newRow("create user") << QStringLiteral(" CREATE USER PEREZ IDENTIFIED BY RABCCBA DEFAULT TABLESPACE temporary_data TEMPORARY TABLESPACE temp")
                                     << true << true << QStringLiteral("SELECT public.zub_create_user('perez', 'SCRAM-SHA-256$4096:");
        QTest::newRow("password change") << QStringLiteral("ALTER USER PEREZ IDENTIFIED BY R2X9X2R") << true << true
                                         << QStringLiteral("SELECT public.zub_alter_user_password('perez', 'SCRAM-SHA-256$");
        // CASCADE becomes the boolean true argument.
        QTest::newRow("drop cascade") << QStringLiteral("DROP USER PEREZ CASCADE") << true << true << QStringLiteral("SELECT public.zub_drop_user('perez', true)");
        // The comma-separated privileges become one grant each. Only the first, 'create user' with
        // admin option true, is checked here.
        QTest::newRow("grant system privileges") << QStringLiteral("GRANT CREATE USER,ALTER USER ,DROP USER TO PEREZ WITH ADMIN OPTION")
                                                 << true << true << QStringLiteral("SELECT public.zub_grant('create user', 'perez', true)");
        // Object grants are not recognised, so translation() returns right after comparing the
        // recognised flag.
        QTest::newRow("object grant is plain SQL") << QStringLiteral("GRANT SELECT ON t TO PEREZ") << false << false << QString();
        // Recognised but not DDL, so the session layer does not commit around it.
        QTest::newRow("kill session") << QStringLiteral("ALTER SYSTEM kill SESSION '12,345'") << true << false
                                      << QStringLiteral("SELECT public.zub_kill_session('12,345')");
        // Schema, table and constraint names are lowercased, the table becomes a regclass cast,
        // and the doubled space before CONSTRAINT is accepted.
        QTest::newRow("constraint off") << QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues DISABLE  CONSTRAINT TAREASMENUES_MENUES_FK")
                                        << true << true
                                        << QStringLiteral("SELECT public.zub_disable_constraint('owner_dunel.tareas_menues'::regclass, 'tareasmenues_menues_fk')");
        QTest::newRow("other ALTER TABLE is plain SQL") << QStringLiteral("ALTER TABLE t ADD x int") << false << false << QString();
        QTest::newRow("role with its password") << QStringLiteral("SET ROLE ALTERAR_SISTEMA IDENTIFIED BY pumkor") << true << false
                                                << QStringLiteral("SELECT public.zub_set_role('alterar_sistema', 'pumkor')");
        // An empty expectation means recognised, with no statements and no error.
        QTest::newRow("rollback segment: nothing to do") << QStringLiteral("SET TRANSACTION USE ROLLBACK SEGMENT RB_G") << true << false << QString();
        // SHARE UPDATE mode comes out as ROW SHARE, while NOWAIT is kept.
        QTest::newRow("lock table") << QStringLiteral("LOCK TABLE OWNER_DUNEL.menues IN SHARE UPDATE MODE NOWAIT") << true << false
                                    << QStringLiteral("LOCK TABLE owner_dunel.menues IN ROW SHARE MODE NOWAIT");
        // A leading '!' marks an expected error. A quoted name containing a single quote is
        // refused as a missing name.
        QTest::newRow("user name with a quote is refused") << QStringLiteral("CREATE USER \"x'y\" IDENTIFIED BY abc") << true << true
                                                           << QStringLiteral("!CREATE USER: falta el nombre");
        // Text after the user name, here a second statement, is refused rather than passed on.
        QTest::newRow("statement smuggled after the name is refused")
            << QStringLiteral("DROP USER perez; DROP TABLE t") << true << true << QStringLiteral("!DROP USER: opción no soportada");
        // This name has 31 characters and is refused as a missing name.
        QTest::newRow("name too long") << QStringLiteral("DROP USER abcdefghijabcdefghijabcdefghijx") << true << true << QStringLiteral("!DROP USER: falta el nombre");
    }

    // For recognised rows the ddl flag is compared first, then the case is chosen by the
    // expectation: '!' means an error and no statements, empty means a no-op, and anything else
    // must be a prefix of the first statement.
    void translation()
    {
        QFETCH(QString, oracle);
        QFETCH(bool, recognised);
        QFETCH(bool, ddl);
        QFETCH(QString, firstStatement);
        const AccountStatement s = translateAccountStatement(oracle);
        QCOMPARE(s.recognised, recognised);
        if (!recognised)
            return;
        QCOMPARE(s.ddl, ddl);
        if (firstStatement.startsWith(u'!')) {
            QVERIFY(s.statements.isEmpty());
            // mid(1) strips the '!' marker, so for example "!DROP USER: falta el nombre" becomes
            // the expected start of the error.
            QVERIFY2(s.error.startsWith(firstStatement.mid(1)), qPrintable(s.error));
            return;
        }
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        if (firstStatement.isEmpty()) {
            QVERIFY(s.statements.isEmpty());
            return;
        }
        QVERIFY(!s.statements.isEmpty());
        QVERIFY2(s.statements.first().startsWith(firstStatement), qPrintable(s.statements.first()));
    }

    // No password in any statement built, in any error, or in the masked text of the trace.
    void passwordsNeverLeave()
    {
        // Every password contains the marker "secret", so a case-insensitive search for it finds
        // any leak, whether the password is copied verbatim or lowercased along with the names.
        const QString texts[] = {QStringLiteral("CREATE USER PEREZ IDENTIFIED BY Rsecret1terceS DEFAULT TABLESPACE a TEMPORARY TABLESPACE b"),
                                 QStringLiteral("ALTER USER PEREZ IDENTIFIED BY Rsecret1terceS"),
                                 QStringLiteral("ALTER USER PEREZ IDENTIFIED BY Rsecret1terceS ACCOUNT LOCK")};
        for (const QString &text : texts) {
            const AccountStatement s = translateAccountStatement(text);
            // secret marks a statement that carries a password, so callers know to mask it before
            // tracing.
            QVERIFY(s.secret);
            QVERIFY2(!s.statements.join(u' ').contains(QLatin1String("secret"), Qt::CaseInsensitive), qPrintable(text));
            QVERIFY(!s.error.contains(QLatin1String("secret"), Qt::CaseInsensitive));
            const QString masked = maskSecrets(text);
            QVERIFY2(!masked.contains(QLatin1String("secret"), Qt::CaseInsensitive), qPrintable(masked));
            QVERIFY(masked.contains(QLatin1String("IDENTIFIED BY ********")));
        }
        // Only the password token is replaced, always by eight asterisks (here a three-character
        // one). The DEFAULT TABLESPACE clause after it stays unchanged.
        QCOMPARE(maskSecrets(u"CREATE USER A IDENTIFIED BY R1x DEFAULT TABLESPACE t"),
                 QStringLiteral("CREATE USER A IDENTIFIED BY ******** DEFAULT TABLESPACE t"));
    }

    // The verifier is the one the server computes: a login with the password works.
    void scramVerifierMatchesTheServer()
    {
        const QByteArray salt = QByteArray::fromBase64("W22ZaJ0SNY7soEsUEjb6gQ==");
        // A fixed salt makes the verifier deterministic. It follows PostgreSQL's stored format:
        // method, iterations and salt, then StoredKey and ServerKey.
        const QString ours = scramVerifier(QStringLiteral("pencil"), salt);
        // RFC 7677's example password and salt: StoredKey/ServerKey as the standard gives them.
        QCOMPARE(ours, QStringLiteral("SCRAM-SHA-256$4096:W22ZaJ0SNY7soEsUEjb6gQ==$WG5d8oPm3OtcPnkdi4Uo7BkeZkBFzpcXkuLmtbsT4qY=:wfPLwcE6nTWhTAmQ7tl2KeoiWGPlZqQxSrmfPwDl2dU="));
    }

    // An account's whole life through the statements of the users form, against the server.
    void accountLifecycle()
    {
        // zt_admin gets CREATEROLE and admin option on dunel_usuarios, which is what the
        // translated account statements need to run as a non-superuser. An empty result means both
        // statements succeeded.
        QCOMPARE(super(QStringLiteral("CREATE ROLE zt_admin LOGIN CREATEROLE PASSWORD 'RadminnimdA'; GRANT dunel_usuarios TO zt_admin WITH ADMIN OPTION")), QString());
        ConnPtr admin = connectAs(QStringLiteral("zt_admin"), QStringLiteral("RadminnimdA"));
        QVERIFY2(connected(admin), PQerrorMessage(admin.get()));
        PGconn *a = admin.get();

        // The tablespace names differ between the two creates, so only the repeated user name can
        // be behind ORA-01920.
        Outcome o = oracle(a, QStringLiteral(" CREATE USER ZT_PEREZ IDENTIFIED BY RABCCBA DEFAULT TABLESPACE temporary_data TEMPORARY TABLESPACE temporary_data"));
        QVERIFY2(o.ok, qPrintable(o.error));
        o = oracle(a, QStringLiteral(" CREATE USER ZT_PEREZ IDENTIFIED BY RABCCBA DEFAULT TABLESPACE x TEMPORARY TABLESPACE y"));
        QVERIFY(o.error.contains(QLatin1String("ORA-01920")));
        // Each temporary ConnPtr closes at the end of its statement, so these login probes leave
        // no sessions behind.
        QVERIFY2(!connected(connectAs(QStringLiteral("zt_perez"), QStringLiteral("RABCCBA"))), "no CONNECT yet");

        // Operator grants, then the login works.
        QVERIFY(oracle(a, QStringLiteral("GRANT CONNECT TO ZT_PEREZ")).ok);
        QVERIFY(oracle(a, QStringLiteral(" GRANT DUNEL_USUARIOS TO ZT_PEREZ")).ok);
        QVERIFY(connected(connectAs(QStringLiteral("zt_perez"), QStringLiteral("RABCCBA"))));
        // The check runs on the shared connection, so it does not depend on zt_admin's own view of
        // the catalog.
        QCOMPARE(super(QStringLiteral("SELECT pg_has_role('zt_perez', 'dunel_usuarios', 'MEMBER')")), QStringLiteral("t"));

        // Changed to administrator: revoke the operator's, grant the administrator's.
        QVERIFY(oracle(a, QStringLiteral(" REVOKE DUNEL_USUARIOS FROM ZT_PEREZ")).ok);
        QVERIFY(oracle(a, QStringLiteral("GRANT CONNECT TO ZT_PEREZ WITH ADMIN OPTION")).ok);
        // The three system privileges together show up as CREATEROLE on the role, which is checked
        // a few lines below.
        o = oracle(a, QStringLiteral("GRANT CREATE USER,ALTER USER ,DROP USER TO ZT_PEREZ WITH ADMIN OPTION"));
        QVERIFY2(o.ok, qPrintable(o.error));
        QVERIFY(oracle(a, QStringLiteral(" GRANT DUNEL_USUARIOS TO ZT_PEREZ WITH ADMIN OPTION ")).ok);
        QCOMPARE(super(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = 'zt_perez'")), QStringLiteral("t"));
        // Admin option on the dunel_usuarios membership is stored in pg_auth_members, apart from
        // the role's attributes.
        QCOMPARE(super(QStringLiteral("SELECT admin_option FROM pg_auth_members WHERE roleid = 'dunel_usuarios'::regrole AND member = 'zt_perez'::regrole")), QStringLiteral("t"));
        // And back to operator.
        QVERIFY(oracle(a, QStringLiteral(" REVOKE CREATE USER,ALTER USER ,DROP USER FROM ZT_PEREZ")).ok);
        QVERIFY(oracle(a, QStringLiteral(" REVOKE DUNEL_USUARIOS FROM ZT_PEREZ")).ok);
        // Both columns come back in one row, joined as "f|f".
        QCOMPARE(super(QStringLiteral("SELECT rolcreaterole, pg_has_role('zt_perez', 'dunel_usuarios', 'MEMBER') FROM pg_roles WHERE rolname = 'zt_perez'")), QStringLiteral("f|f"));
        // Revoking a membership that is no longer held is an error, as is granting a role that
        // does not exist.
        QVERIFY(oracle(a, QStringLiteral(" REVOKE DUNEL_USUARIOS FROM ZT_PEREZ")).error.contains(QLatin1String("ORA-01951")));
        QVERIFY(oracle(a, QStringLiteral(" GRANT ZT_NO_EXISTE TO ZT_PEREZ")).error.contains(QLatin1String("ORA-01919")));

        // The administrator sets a new password; the user changes it again himself.
        QVERIFY(oracle(a, QStringLiteral("ALTER USER ZT_PEREZ IDENTIFIED BY RXYZZYX")).ok);
        QVERIFY(!connected(connectAs(QStringLiteral("zt_perez"), QStringLiteral("RABCCBA"))));
        {
            // This block scopes the user's own connection: it stays open for the DROP USER check
            // inside and closes at the brace before the later logins and the final drop.
            ConnPtr self = connectAs(QStringLiteral("zt_perez"), QStringLiteral("RXYZZYX"));
            QVERIFY(connected(self));
            // A user may change his own password without the privileges the administrator holds.
            o = oracle(self.get(), QStringLiteral("ALTER USER ZT_PEREZ IDENTIFIED BY RNUEVOOVEUNR"));
            QVERIFY2(o.ok, qPrintable(o.error));
            // An operator cannot touch another account.
            QVERIFY(oracle(self.get(), QStringLiteral("ALTER USER ZT_ADMIN IDENTIFIED BY X")).error.contains(QLatin1String("ORA-01031")));
            // Still connected: the account cannot be dropped.
            QVERIFY(oracle(a, QStringLiteral("DROP USER ZT_PEREZ")).error.contains(QLatin1String("ORA-01940")));
        }
        // Works only with the password set by the user himself, so his change really replaced the
        // administrator's.
        QVERIFY(connected(connectAs(QStringLiteral("zt_perez"), QStringLiteral("RNUEVOOVEUNR"))));
        // No password, clear or not, in what the server saw of these statements.
        QCOMPARE(super(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND (query ILIKE '%RNUEVOOVEUNR%' OR query ILIKE '%RXYZZYX%')")), QStringLiteral("0"));

        // An account that owns objects needs CASCADE.
        QCOMPARE(super(QStringLiteral("CREATE TABLE public.zt_de_perez (x int); ALTER TABLE public.zt_de_perez OWNER TO zt_perez")), QString());
        // An account that still owns the table is refused without CASCADE (ORA-01922).
        QVERIFY(oracle(a, QStringLiteral("DROP USER ZT_PEREZ")).error.contains(QLatin1String("ORA-01922")));
        o = oracle(a, QStringLiteral("DROP USER ZT_PEREZ CASCADE"));
        QVERIFY2(o.ok, qPrintable(o.error));
        QCOMPARE(super(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'zt_perez'")), QStringLiteral("0"));
        // CASCADE removed the owned table along with the role.
        QCOMPARE(super(QStringLiteral("SELECT to_regclass('public.zt_de_perez') IS NULL")), QStringLiteral("t"));
        // Dropping the same user again, a plain role and a superuser each fail with the code
        // shown, without touching anything.
        QVERIFY(oracle(a, QStringLiteral("DROP USER ZT_PEREZ")).error.contains(QLatin1String("ORA-01918")));
        // Roles are not users, and superusers are out of reach.
        QVERIFY(oracle(a, QStringLiteral("DROP USER DUNEL_USUARIOS")).error.contains(QLatin1String("ORA-01918")));
        QVERIFY(oracle(a, QStringLiteral("DROP USER ZUB_SUPER")).error.contains(QLatin1String("ORA-01031")));
    }

    // The same statements through the dialect pass, as the session layer's translator sends them:
    // one statement each, the account DDL flagged so that the layer commits around it like Oracle.
    void throughTheDialectPass()
    {
        // Runs the generic dialect pass alone and returns an empty string on failure. Any text
        // with " USER " between spaces must come back flagged as DDL, otherwise the lambda reports
        // it as an error.
        auto pass = [](const QString &text, QString *error) {
            TokenizeResult r = tokenize(text);
            bool ddl = false;
            const QString out = applyDialectRewrites(r.tokens, *error, &ddl) ? join(r.tokens) : QString();
            if (!out.isEmpty() && text.contains(QLatin1String(" USER ")) && !ddl)
                *error = QStringLiteral("not flagged as DDL");
            return out;
        };
        QString error;
        // The password token holds CLAVE, so the check below proves the clear password did not
        // survive the pass.
        const QString create = pass(QStringLiteral(" CREATE USER ZT_PASO IDENTIFIED BY RCLAVEEVALCR DEFAULT TABLESPACE a TEMPORARY TABLESPACE b"), &error);
        QVERIFY2(create.startsWith(QLatin1String("SELECT public.zub_create_user('zt_paso', 'SCRAM-SHA-256$")), qPrintable(create));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!create.contains(QLatin1String("CLAVE")));
        // Run on the shared connection, so the create needs no grants of its own.
        QVERIFY2(exec(m_super.get(), create).ok, qPrintable(create));
        const QString grants = pass(QStringLiteral("GRANT CREATE USER,ALTER USER ,DROP USER TO ZT_PASO WITH ADMIN OPTION"), &error);
        QVERIFY(exec(m_super.get(), grants).ok);
        QCOMPARE(super(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = 'zt_paso'")), QStringLiteral("t"));
        // No CASCADE is needed here because the new role owns nothing.
        QVERIFY(exec(m_super.get(), pass(QStringLiteral("DROP USER ZT_PASO"), &error)).ok);
        QCOMPARE(super(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'zt_paso'")), QStringLiteral("0"));
        // The second drop is translated just as well. The ORA-01918 comes from the server-side
        // function when it runs.
        const Outcome missing = exec(m_super.get(), pass(QStringLiteral("DROP USER ZT_PASO"), &error));
        QVERIFY2(missing.error.contains(QLatin1String("ORA-01918")), qPrintable(missing.error));

        // A no-op statement comes out as empty text.
        QCOMPARE(pass(QStringLiteral("SET TRANSACTION USE ROLLBACK SEGMENT RB_G"), &error), QString());
        // EXCLUSIVE mode needs no mapping, so only the table name is lowercased.
        QCOMPARE(pass(QStringLiteral("LOCK TABLE OWNER_DUNEL.menues IN EXCLUSIVE MODE NOWAIT"), &error),
                 QStringLiteral("LOCK TABLE owner_dunel.menues IN EXCLUSIVE MODE NOWAIT"));
        QCOMPARE(pass(QStringLiteral("ALTER SYSTEM kill SESSION '1,2'"), &error), QStringLiteral("SELECT public.zub_kill_session('1,2')"));
        // Object grants go through unchanged.
        QCOMPARE(pass(QStringLiteral("GRANT SELECT ON t TO u"), &error), QStringLiteral("GRANT SELECT ON t TO u"));
        // The smuggled second statement makes the pass fail, and the error names the statement
        // kind.
        QVERIFY(pass(QStringLiteral("DROP USER x; DROP TABLE y"), &error).isEmpty());
        QVERIFY2(error.contains(QLatin1String("DROP USER")), qPrintable(error));
    }

    // A session killed from the verifier's connection, after it enables its role.
    void sessionKill()
    {
        // zt_victima is a plain login role with no grants.
        QCOMPARE(super(QStringLiteral("CREATE ROLE zt_victima LOGIN PASSWORD 'Rvv'")), QString());
        ConnPtr victim = connectAs(QStringLiteral("zt_victima"), QStringLiteral("Rvv"));
        QVERIFY(connected(victim));
        // The values registered here are read back below from v$session's program, terminal,
        // osuser and process columns.
        QVERIFY(exec(victim.get(), sessionRegistration(QStringLiteral("Zub"), QStringLiteral("PC-07"), QStringLiteral("jperez"), QStringLiteral("PC-07"), QStringLiteral("4711:12"))).ok);
        // Saved before the kill to compare USERENV values with the v$session row. This SELECT has
        // no USER word, so it goes through the dialect pass.
        const Outcome mine = oracle(victim.get(), QStringLiteral("SELECT USERENV('SESSIONID'), USERENV('TERMINAL') FROM DUAL"));
        QVERIFY2(mine.ok, qPrintable(mine.error));

        // The verifier account of the schema: it holds the role's rights only once it enables it.
        ConnPtr verifier = connectAs(QStringLiteral("verificador"), QStringLiteral("dompelut"));
        QVERIFY(connected(verifier));
        PGconn *v = verifier.get();
        // A session's sid is its backend PID.
        const QString victimSid = QString::number(PQbackendPID(victim.get()));
        // rows.value(0) gives an empty string if nothing comes back, which only makes the kill
        // below fail its check.
        const QString victimSerial = oracle(v, QStringLiteral("SELECT serial# FROM v$session WHERE sid = ") + victimSid).rows.value(0);
        // Without the enabled role even a valid sid and serial are refused.
        QVERIFY(oracle(v, QStringLiteral("ALTER SYSTEM kill SESSION '%1,%2'").arg(victimSid, victimSerial)).error.contains(QLatin1String("ORA-01031")));
        // A wrong password and an unknown role give different codes.
        QVERIFY(oracle(v, QStringLiteral("SET ROLE ALTERAR_SISTEMA IDENTIFIED BY wrong")).error.contains(QLatin1String("ORA-01979")));
        QVERIFY(oracle(v, QStringLiteral("SET ROLE ZT_NINGUNO IDENTIFIED BY x")).error.contains(QLatin1String("ORA-01924")));
        Outcome o = oracle(v, QStringLiteral("SET ROLE ALTERAR_SISTEMA IDENTIFIED BY pumkor"));
        QVERIFY2(o.ok, qPrintable(o.error));

        // Filters on the uppercase user name. The columns from sid onward are indexed as row[0] to
        // row[7] below.
        const Outcome listed = oracle(v, QStringLiteral("SELECT sid, serial#, audsid, username, program, terminal, osuser, process FROM v$session WHERE username = 'ZT_VICTIMA'"));
        QVERIFY2(listed.ok, qPrintable(listed.error));
        QCOMPARE(listed.rows.size(), 1);
        const QStringList row = listed.rows.first().split(u'|');
        // row[2] is audsid, which must equal USERENV('SESSIONID'), and the terminal must match the
        // registered one, giving for example "4711|PC-07" when audsid is 4711.
        QCOMPARE(mine.rows.first(), row[2] + QStringLiteral("|PC-07"));
        // mid(3) keeps username, program, terminal, osuser and process in that order.
        QCOMPARE(row.mid(3), (QStringList{"ZT_VICTIMA", "Zub", "PC-07", "jperez", "4711:12"}));

        // A serial one past the real one does not match the session (ORA-00030). A non-numeric sid
        // is refused as malformed (ORA-00026).
        QVERIFY(oracle(v, QStringLiteral("ALTER SYSTEM kill SESSION '%1,%2'").arg(row[0], QString::number(row[1].toLongLong() + 1))).error.contains(QLatin1String("ORA-00030")));
        QVERIFY(oracle(v, QStringLiteral("ALTER SYSTEM kill SESSION 'x,1'")).error.contains(QLatin1String("ORA-00026")));
        o = oracle(v, QStringLiteral("ALTER SYSTEM kill SESSION '") + row[0] + u',' + row[1] + u'\'');
        QVERIFY2(o.ok, qPrintable(o.error));

        // The victim learns of it at its next statement; the session is gone from the list.
        const Outcome after = exec(victim.get(), QStringLiteral("SELECT 1"));
        QVERIFY(!after.ok);
        QVERIFY2(after.error.contains(QLatin1String("terminating connection due to administrator command")), qPrintable(after.error));
        QCOMPARE(oracle(v, QStringLiteral("SELECT COUNT(*) FROM v$session WHERE username = 'ZT_VICTIMA'")).rows, QStringList{"0"});

        // The session's parts published through its application name instead.
        ConnPtr victim2 = zub::test::connectRaw(
            *m_db, "user=zt_victima password=Rvv application_name='"
                       + sessionApplicationName(QStringLiteral("Zub"), QStringLiteral("99:1"), QStringLiteral("ana|b"), QStringLiteral("PC-Ñ")).toUtf8() + "'");
        QVERIFY(connected(victim2));
        // The '|' in the os user and the 'Ñ' in the terminal both come back as '?'.
        QCOMPARE(oracle(v, QStringLiteral("SELECT program, process, osuser, terminal FROM v$session WHERE sid = %1").arg(PQbackendPID(victim2.get()))).rows,
                 QStringList{"Zub|99:1|ana?b|PC-?"});
    }

    // The menu editor switches both foreign keys off, changes rows, and on again; the schema
    // keeps them as checks of its own.
    void menuConstraintsOffAndOn()
    {
        // These steps run on the shared connection, so they need no grants.
        PGconn *s = m_super.get();
        QVERIFY(oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues DISABLE  CONSTRAINT TAREASMENUES_MENUES_FK")).ok);
        QVERIFY(oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.MENUES DISABLE  CONSTRAINT MENUES_MENUES_FK")).ok);
        // Disabling a constraint that is already off succeeds.
        QVERIFY2(oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.MENUES DISABLE  CONSTRAINT MENUES_MENUES_FK")).ok, "twice is fine");
        // Deleting item 1 of a menu leaves its parent and its task link pointing nowhere.
        QVERIFY(exec(s, QStringLiteral("DELETE FROM owner_dunel.menues WHERE menu = 'ZUB00002' AND item = 1")).ok);
        // The message names the constraint as uppercase schema.name, as the full expected text
        // shows.
        Outcome o = oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues ENABLE  CONSTRAINT TAREASMENUES_MENUES_FK"));
        QVERIFY2(o.error.contains(QLatin1String("ORA-02298: cannot validate (OWNER_DUNEL.TAREASMENUES_MENUES_FK)")), qPrintable(o.error));
        QVERIFY(oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.MENUES ENABLE  CONSTRAINT MENUES_MENUES_FK")).error.contains(QLatin1String("ORA-02298")));
        // Putting item 1 back repairs both dangling references, so both enables then succeed.
        QVERIFY(exec(s, QStringLiteral("INSERT INTO owner_dunel.menues (sistema, menu, item, titulo) VALUES ('ZUB', 'ZUB00002', 1, 'Nuevo')")).ok);
        o = oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues ENABLE  CONSTRAINT TAREASMENUES_MENUES_FK"));
        QVERIFY2(o.ok, qPrintable(o.error));
        o = oracle(s, QStringLiteral(" ALTER TABLE OWNER_DUNEL.MENUES ENABLE  CONSTRAINT MENUES_MENUES_FK"));
        QVERIFY2(o.ok, qPrintable(o.error));
        // The triggers are named after the constraints and sorted by name. 'O' for both means each
        // is enabled again in the normal mode.
        QCOMPARE(super(QStringLiteral("SELECT string_agg(tgenabled::text, '' ORDER BY tgname) FROM pg_trigger WHERE tgname IN ('menues_menues_fk', 'tareasmenues_menues_fk')")),
                 QStringLiteral("OO"));
        // An unknown constraint gives ORA-02430 on ENABLE; the declared-constraint slot expects
        // ORA-02431 on DISABLE.
        QVERIFY(oracle(s, QStringLiteral("ALTER TABLE OWNER_DUNEL.MENUES ENABLE CONSTRAINT NO_EXISTE")).error.contains(QLatin1String("ORA-02430")));
        // The rollback-segment no-op succeeds without any server call.
        QVERIFY(oracle(s, QStringLiteral("SET TRANSACTION USE ROLLBACK SEGMENT RB_G")).ok);
    }

    // A declared foreign key: dropped while off, added again (and checked) when on.
    void declaredConstraintOffAndOn()
    {
        PGconn *s = m_super.get();
        // DEFERRABLE is part of the definition, so the comparison after re-adding proves that
        // clauses beyond the reference survive.
        QCOMPARE(super(QStringLiteral("CREATE TABLE owner_dunel.zt_padre (id int PRIMARY KEY);"
                                      "CREATE TABLE owner_dunel.zt_hijo (id int CONSTRAINT zt_hijo_fk REFERENCES owner_dunel.zt_padre DEFERRABLE)")),
                 QString());
        // The definition is saved now to compare after the constraint is dropped and added again.
        const QString before = super(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'zt_hijo_fk'"));
        QVERIFY(oracle(s, QStringLiteral("ALTER TABLE OWNER_DUNEL.ZT_HIJO DISABLE CONSTRAINT ZT_HIJO_FK")).ok);
        // Succeeds only because DISABLE actually removed the foreign key.
        QVERIFY(exec(s, QStringLiteral("INSERT INTO owner_dunel.zt_hijo VALUES (7)")).ok);
        QVERIFY(oracle(s, QStringLiteral("ALTER TABLE OWNER_DUNEL.ZT_HIJO ENABLE CONSTRAINT ZT_HIJO_FK")).error.contains(
            QLatin1String("ORA-02298: cannot validate (OWNER_DUNEL.ZT_HIJO_FK) - parent keys not found")));
        // Adding the missing parent key 7 lets the re-added constraint validate.
        QVERIFY(exec(s, QStringLiteral("INSERT INTO owner_dunel.zt_padre VALUES (7)")).ok);
        const Outcome o = oracle(s, QStringLiteral("ALTER TABLE OWNER_DUNEL.ZT_HIJO ENABLE CONSTRAINT ZT_HIJO_FK"));
        QVERIFY2(o.ok, qPrintable(o.error));
        QCOMPARE(super(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'zt_hijo_fk'")), before);
        QVERIFY(oracle(s, QStringLiteral("ALTER TABLE OWNER_DUNEL.ZT_HIJO DISABLE CONSTRAINT OTRA")).error.contains(QLatin1String("ORA-02431")));
    }

    // LOCK TABLE … NOWAIT on a table another session holds.
    void lockNowait()
    {
        // A second session holds the lock. LOCK TABLE needs a transaction block, so both sessions
        // BEGIN first.
        ConnPtr other = zub::test::connectRaw(*m_db);
        QVERIFY(exec(other.get(), QStringLiteral("BEGIN")).ok);
        QVERIFY(oracle(other.get(), QStringLiteral("LOCK TABLE OWNER_DUNEL.versiones IN EXCLUSIVE MODE NOWAIT")).ok);
        QVERIFY(exec(m_super.get(), QStringLiteral("BEGIN")).ok);
        const Outcome o = oracle(m_super.get(), QStringLiteral("LOCK TABLE OWNER_DUNEL.versiones IN EXCLUSIVE MODE NOWAIT"));
        // Both transactions are rolled back before the assertion, so a failing check does not
        // leave a lock or an open transaction for later slots.
        exec(m_super.get(), QStringLiteral("ROLLBACK"));
        exec(other.get(), QStringLiteral("ROLLBACK"));
        QVERIFY2(o.error.contains(QLatin1String("could not obtain lock")), qPrintable(o.error));
    }

    // Stored-procedure calls with input, output and input/output parameters.
    void calls()
    {
        // Each procedure returns a result only through its OUT or INOUT parameter, which CALL
        // reports as a one-column row.
        QCOMPARE(super(QStringLiteral(
                     "CREATE SCHEMA pkg_archivo;"
                     "CREATE PROCEDURE pkg_archivo.importar_exportar(p_sistema text, p_codigo text, INOUT p_resultado text, p_vaciar text, p_usuario numeric DEFAULT NULL)"
                     " LANGUAGE plpgsql AS $$ BEGIN p_resultado := CASE WHEN p_resultado = '*' AND p_codigo = 'REGDEVEN' THEN '*' ELSE 'Definición ' || p_codigo || ' inexistente' END; END $$;"
                     "CREATE PROCEDURE owner_dunel.zub_nuevo_ejercicio(p_anio numeric, p_nuevo numeric, p_estructura text, OUT p_resultado text)"
                     " LANGUAGE plpgsql AS $$ BEGIN p_resultado := CASE WHEN p_estructura = 'S' THEN 'SIN PROBLEMAS' ELSE 'ESTRUC_PROG' END; END $$;"
                     "CREATE PROCEDURE owner_dunel.zub_nuevo_ejer_repli_presu(p_anio numeric, p_nuevo numeric)"
                     " LANGUAGE plpgsql AS $$ BEGIN INSERT INTO owner_dunel.versiones VALUES ('REP', p_nuevo::text, NULL); END $$;"
                     "CREATE FUNCTION owner_dunel.doble(p numeric) RETURNS numeric LANGUAGE sql AS $$ SELECT p * 2 $$;")),
                 QString());
        using D = ParameterDirection;
        PGconn *s = m_super.get();

        // For the three-part name the OWNER_DUNEL prefix is dropped, leaving package.procedure.
        // The InputOutput marker becomes $1 and is index 0 in both inputs and outputs.
        CallStatement c = translateCall(u"{ call OWNER_DUNEL.pkg_archivo.importar_exportar('ZUB','REGDEVEN',?,'N')}", {D::InputOutput});
        QCOMPARE(c.sql, QStringLiteral("CALL pkg_archivo.importar_exportar('ZUB','REGDEVEN',$1,'N')"));
        QCOMPARE(c.inputs, std::vector<int>{0});
        QCOMPARE(c.outputs, std::vector<int>{0});
        // Given '*' and REGDEVEN, the procedure hands '*' back.
        QCOMPARE(exec(s, c.sql, {QStringLiteral("*")}).rows, QStringList{"*"});
        // The fifth argument fills p_usuario, and any code other than REGDEVEN yields the
        // "inexistente" text.
        c = translateCall(u"{ call OWNER_DUNEL.pkg_archivo.importar_exportar('ZUB','OTRA',?,'N','7')}", {D::InputOutput});
        QCOMPARE(exec(s, c.sql, {QStringLiteral("*")}).rows, QStringList{"Definición OTRA inexistente"});

        // An Output marker becomes a NULL literal and is not an input. The two-part name is
        // lowercased but keeps its schema.
        c = translateCall(u"{ call OWNER_DUNEL.ZUB_NUEVO_EJERCICIO(2024, 2025, 'S', ?)}", {D::Output});
        QCOMPARE(c.sql, QStringLiteral("CALL owner_dunel.zub_nuevo_ejercicio(2024, 2025, 'S', NULL)"));
        QVERIFY(c.inputs.empty());
        QCOMPARE(exec(s, c.sql).rows, QStringList{"SIN PROBLEMAS"});

        // A bare call sent as a statement, and one through the stored-procedure command.
        c = translateCall(u"OWNER_DUNEL.ZUB_NUEVO_EJER_REPLI_PRESU(2024, 2025)");
        QVERIFY(c.recognised);
        QCOMPARE(c.sql, QStringLiteral("CALL owner_dunel.zub_nuevo_ejer_repli_presu(2024, 2025)"));
        QVERIFY(exec(s, c.sql).ok);
        // The procedure inserted exactly one REP row, so the CALL really ran.
        QCOMPARE(super(QStringLiteral("SELECT count(*) FROM owner_dunel.versiones WHERE prefijosistema = 'REP'")), QStringLiteral("1"));

        // The return marker counts as index 0, so the argument marker is input 1, while the SQL
        // names it $1 as the only parameter sent: 21 doubles to 42.
        c = translateCall(u"{ ? = call OWNER_DUNEL.doble(?) }", {D::ReturnValue, D::Input});
        QCOMPARE(c.sql, QStringLiteral("SELECT owner_dunel.doble($1)"));
        QCOMPARE(c.inputs, std::vector<int>{1});
        QCOMPARE(c.outputs, std::vector<int>{0});
        QCOMPARE(exec(s, c.sql, {QStringLiteral("21")}).rows, QStringList{"42"});

        // Not calls, and malformed ones.
        QVERIFY(!translateCall(u"SELECT 1 FROM dual").recognised);
        QVERIFY(!translateCall(u"COMMIT").recognised);
        QVERIFY(!translateCall(u"BEGIN p(1); END;").recognised);
        // Two markers with only one direction given is an error that counts the markers.
        QVERIFY(translateCall(u"{ call p(?, ?) }", {D::Input}).error.contains(QLatin1String("2 marcas")));
        // A four-part name cannot be resolved and gives an error.
        QVERIFY(!translateCall(u"{ call a.b.c.d(1) }").error.isEmpty());
        // Through the dialect pass, a bare call becomes a CALL the session layer knows.
        {
            // The dialect pass only prefixes CALL and keeps the original case, unlike
            // translateCall.
            TokenizeResult bare = tokenize(u"OWNER_DUNEL.ZUB_NUEVO_EJER_REPLI_PRESU(2024, 2025)");
            QString bareError;
            QVERIFY(applyDialectRewrites(bare.tokens, bareError));
            QCOMPARE(join(bare.tokens), QStringLiteral("CALL OWNER_DUNEL.ZUB_NUEVO_EJER_REPLI_PRESU(2024, 2025)"));
            // A three-part name drops the owner prefix, and '?' is left for the session layer to
            // bind.
            TokenizeResult pkg = tokenize(u"CALL OWNER_DUNEL.pkg_archivo.importar_exportar('ZUB','REGDEVEN',?,'N')");
            QVERIFY(applyDialectRewrites(pkg.tokens, bareError));
            QCOMPARE(join(pkg.tokens), QStringLiteral("CALL pkg_archivo.importar_exportar('ZUB','REGDEVEN',?,'N')"));
        }
        // A package function inside a query.
        TokenizeResult r = tokenize(u"SELECT OWNER_DUNEL.pkg_archivo.f(1) FROM dual");
        QString error;
        QVERIFY(applyDialectRewrites(r.tokens, error));
        QCOMPARE(join(r.tokens), QStringLiteral("SELECT pkg_archivo.f(1) FROM dual"));
    }

    // The dictionary as the parametric-table and temporary-table forms read it.
    void dictionary()
    {
        PGconn *s = m_super.get();
        // client_min_messages hides the notice from DROP IF EXISTS so it does not mix with the
        // result.
        QCOMPARE(super(QStringLiteral("SET client_min_messages = warning; DROP TABLE IF EXISTS owner_dunel.tabla_config CASCADE;"
                                      "CREATE TABLE owner_dunel.tabla_config (tabla varchar(30), tarea varchar(30), descripcion varchar(60));"
                                      "INSERT INTO owner_dunel.tabla_config VALUES ('TIPOS_PADRE', 'T1', 'Tipos'), ('VERSIONES', 'T2', 'Versiones');"
                                      "CREATE TABLE owner_dunel.zub_tmp_uno (codigo numeric(4), descripcion varchar(40) NOT NULL)")),
                 QString());
        // mid(8) removes " SELECT " (eight characters), so the text sent is "SELECT DISTINCT
        // tabla,tarea,...". The subquery must find both CODIGO and DESCRIPCION among a table's
        // columns.
        Outcome o = oracle(s, QStringLiteral("SELECT DISTINCT ") + QStringLiteral(" SELECT tabla,tarea,descripcion  FROM OWNER_DUNEL.tabla_config t  where (select count(1) from  all_tab_columns a        Where a.owner = 'OWNER_DUNEL'         and a.table_name = t.Tabla          and a.column_name in ('CODIGO','DESCRIPCION')) = 2  order by descripcion").mid(8));
        QVERIFY2(o.ok, qPrintable(o.error));
        // Only the TIPOS_PADRE row passes the count = 2 filter.
        QCOMPARE(o.rows, QStringList{"TIPOS_PADRE|T1|Tipos"});
        // Object names come back in uppercase, and the LIKE '%TMP%' matches the created
        // ZUB_TMP_UNO while leaving MENUES out.
        o = oracle(s, QStringLiteral("select object_name from all_objects where object_type='TABLE' and owner='OWNER_DUNEL' and object_name like '%TMP%'"));
        QVERIFY(o.rows.contains(QLatin1String("ZUB_TABLAS_TMP_HISTO_BORRADOS")) && o.rows.contains(QLatin1String("ZUB_TMP_UNO")));
        QVERIFY(!o.rows.contains(QLatin1String("MENUES")));
        o = oracle(s, QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, COLUMN_ID FROM ALL_TAB_COLUMNS "
                                     "WHERE OWNER = 'OWNER_DUNEL' AND TABLE_NAME IN ('ZUB_TMP_UNO', 'MENUES') ORDER BY TABLE_NAME, COLUMN_ID"));
        // MENUES sorts before ZUB_TMP_UNO, and NULL shows as ~. varchar(40) gives length 40,
        // numeric(4) gives NUMBER with length 22, precision 4 and scale 0, and NOT NULL gives N.
        QCOMPARE(o.rows, (QStringList{"SISTEMA|VARCHAR2|20|~|~|N|1", "MENU|VARCHAR2|20|~|~|N|2", "ITEM|NUMBER|22|2|0|N|3",
                                      "TITULO|VARCHAR2|30|~|~|Y|4", "MENU_HIJO|VARCHAR2|20|~|~|Y|5", "ITEM_HIJO|NUMBER|22|2|0|Y|6",
                                      "MODIFICABLE|VARCHAR2|1|~|~|Y|7", "CODIGO|NUMBER|22|4|0|Y|1", "DESCRIPCION|VARCHAR2|40|~|~|N|2"}));
        // SESSIONID is compared as text with the backend PID, so "t" proves it is that PID.
        o = oracle(s, QStringLiteral("SELECT USERENV('LANGUAGE'), USERENV('SESSIONID') = pg_backend_pid()::text FROM DUAL"));
        QCOMPARE(o.rows, QStringList{"SPANISH_SPAIN.AL32UTF8|t"});
        // An unknown USERENV parameter gives ORA-02003.
        QVERIFY(oracle(s, QStringLiteral("SELECT USERENV('NADA') FROM DUAL")).error.contains(QLatin1String("ORA-02003")));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(tst_dialect_accounts)
#include "tst_dialect_accounts.moc"
