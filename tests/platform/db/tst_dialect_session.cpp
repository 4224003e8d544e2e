// The Oracle texts of the program through the session layer: hierarchical and outer-join
// queries, calls, the account statements of the users form and the session kill.
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include "DialectFixture.h"

#include <QtTest>

#include <memory>

using namespace zub::db;

namespace {

// Builds the connection string that Connection::Open parses, filling the user and the password
// into the UID and PWD placeholders in that order.
QString connectionText(const QString &user, const QString &password)
{
    return QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=%1;PWD=%2").arg(user, password);
}

// Flattens a recordset into one string per row, with cells joined by '|' and nulls written as '~',
// so a null and an empty string stay distinct. A null pointer gives an empty list, which lets a
// failed Execute be compared directly. For example, the row (Salir, 2, ZUB00002, null, 03) becomes
// "Salir|2|ZUB00002|~|03".
QStringList rows(const RecordsetPtr &rs)
{
    QStringList out;
    if (!rs)
        return out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs->fieldCount(); ++c)
            cells << (rs->isNull(r, c) ? QStringLiteral("~") : rs->text(r, c));
        out << cells.join(u'|');
    }
    return out;
}

// Returns the native code of the newest entry in the connection's error collection, or 0 when the
// collection is empty.
int lastError(const Connection &c)
{
    return c.Errors().Count() > 0 ? c.Errors()[c.Errors().Count() - 1].NativeError : 0;
}

} // namespace

// Sends Oracle-dialect statements through Connection and Command against one shared database, and
// uses a superuser channel for setup and for reading catalog state. QtTest runs the slots in
// declaration order, and the order matters here: menuTree reads the ZUB00002 branch that
// menuBranchDeleted later removes.
class tst_dialect_session final : public QObject
{
    Q_OBJECT

    std::unique_ptr<zub::test::TestDatabase> m_db;

    // Runs sql as the database superuser and returns the error text, which is empty on success;
    // that is why callers compare the result with QString() or test isEmpty.
    QString super(const QString &sql) { return m_db->execAsSuperuser(sql); }

private Q_SLOTS:
    // Runs once: opens the shared database and loads the menu fixture. Then, as superuser, it
    // creates the login zt_jefe with CREATEROLE and admin option on dunel_usuarios, and defines
    // the two procedures that calls() reaches. pkg_archivo.importar_exportar leaves its INOUT
    // result untouched only for code 'REGDEVEN' and otherwise sets 'No existe ' plus the code.
    // zub_nuevo_ejer_repli_presu inserts a 'REP' version row that holds its second argument as
    // text.
    void initTestCase()
    {
        m_db = std::make_unique<zub::test::TestDatabase>();
        // A failure here stops the whole run, because QtTest runs no test after a failing
        // initTestCase.
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        QString error = zub::test::loadMenusFixture(*m_db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An administrator of accounts, as the users form's grants make one.
        error = super(QStringLiteral(
            "SET client_min_messages = warning; DROP ROLE IF EXISTS zt_jefe; CREATE ROLE zt_jefe LOGIN CREATEROLE PASSWORD 'RjefeefejR';"
            "GRANT dunel_usuarios TO zt_jefe WITH ADMIN OPTION;"
            "GRANT ALL ON ALL TABLES IN SCHEMA owner_dunel TO dunel_usuarios;"
            "CREATE SCHEMA pkg_archivo; GRANT USAGE ON SCHEMA pkg_archivo TO dunel_usuarios;"
            "CREATE PROCEDURE pkg_archivo.importar_exportar(p_sistema text, p_codigo text, INOUT p_resultado text, p_vaciar text)"
            " LANGUAGE plpgsql AS $$ BEGIN p_resultado := CASE WHEN p_codigo = 'REGDEVEN' THEN p_resultado ELSE 'No existe ' || p_codigo END; END $$;"
            "CREATE PROCEDURE owner_dunel.zub_nuevo_ejer_repli_presu(p_anio numeric, p_nuevo numeric)"
            " LANGUAGE plpgsql AS $$ BEGIN INSERT INTO owner_dunel.versiones VALUES ('REP', p_nuevo::text, NULL); END $$;"
            "GRANT ALL ON owner_dunel.versiones, owner_dunel.recursos_usuario TO dunel_usuarios;"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Drops what zt_jefe owns and then the three roles the tests create. IF EXISTS keeps cleanup
    // working when a test stopped before creating zt_gomez or zt_victima_capa. The returned error
    // text is ignored.
    void cleanupTestCase()
    {
        super(QStringLiteral("SET client_min_messages = warning; DROP OWNED BY zt_jefe CASCADE; DROP ROLE IF EXISTS zt_jefe; DROP ROLE IF EXISTS zt_gomez; DROP ROLE IF EXISTS zt_victima_capa"));
        // Reset only after the drops, because super() goes through m_db.
        m_db.reset();
    }

    // The user's task tree: rows in depth-first order with their level, Oracle's field names.
    void menuTree()
    {
        // The user name is upper case while setup created the role unquoted as zt_jefe, so Open
        // must match the two.
        Connection c;
        QVERIFY2(c.Open(connectionText(QStringLiteral("ZT_JEFE"), QStringLiteral("RjefeefejR"))), qPrintable(c.Errors()[0].Description));
        // START WITH picks the user's root menu from usuario_menu, and CONNECT BY PRIOR
        // menu_hijo=menu then visits each entry's submenu, with level as the depth. LTRIM removes
        // the sign position that TO_CHAR with '00' leaves, so item 1 gives ' 01' and then '01'.
        RecordsetPtr rs = c.Execute(QStringLiteral("SELECT titulo,level AS nro_nivel,menu,menu_hijo,LTRIM(TO_CHAR(item,'00')) AS item ")
                                    + " FROM OWNER_DUNEL.menues WHERE sistema='ZUB'  START WITH menu = ("
                                    + "SELECT menu FROM OWNER_DUNEL.usuario_menu WHERE sistema='ZUB' AND usuario='ADMIN'"
                                    + ")  CONNECT BY PRIOR menu_hijo=menu ");
        QVERIFY2(rs, qPrintable(c.Errors()[0].Description));
        // The unquoted alias nro_nivel comes back folded to upper case.
        QCOMPARE(rs->Fields(1).Name(), QStringLiteral("NRO_NIVEL"));
        // Each child follows its parent before the next level-1 entry, and a null menu_hijo ('~')
        // ends a branch. Siblings are not sorted by item here: Salir (03) comes before Usuarios
        // (01).
        QCOMPARE(rows(rs), (QStringList{"Archivo|1|ZUB00001|ZUB00002|01", "Salir|2|ZUB00002|~|03", "Usuarios|2|ZUB00002|~|01",
                                        "-|2|ZUB00002|~|02", "Ayuda|1|ZUB00001|ZUB00003|02", "Acerca|2|ZUB00003|~|01"}));
        // The task list: outer joins, a MINUS in parentheses, DECODE with '' as a result.
        const QString Q1 = QStringLiteral("SELECT t.sistema,t.tarea,m.titulo,DECODE(OWNER_DUNEL.HAYCLAVETAREA(t.sistema,t.tarea),0,'',1,'**********') AS clave_tarea FROM OWNER_DUNEL.vis_tareas");
        const QString Q2 = QStringLiteral("SELECT t.sistema,t.tarea,'' as titulo,DECODE(OWNER_DUNEL.HAYCLAVETAREA(t.sistema,t.tarea),0,'',1,'**********') AS clave_tarea FROM OWNER_DUNEL.vis_tareas");
        const QString J = QStringLiteral(" t, OWNER_DUNEL.tareas_menues tm, OWNER_DUNEL.menues m  WHERE t.sistema=tm.sistema(+) AND t.tarea=tm.tarea(+) AND m.sistema(+)=tm.sistema AND m.menu(+)=tm.menu AND m.item(+)=tm.item AND m.modificable='N'");
        // The task list adds Q1 (tasks joined to non-modifiable menu entries) to Q2 over every
        // task minus Q2 over the joined ones, so tasks without such an entry also appear, with an
        // empty title. The '\r' separators must be taken as whitespace.
        rs = c.Execute(Q1 + J + "\r UNION ALL \r(" + Q2 + " t\r MINUS \r" + Q2 + J + ") ORDER BY 1,2");
        QVERIFY2(rs, qPrintable(c.Errors()[0].Description));
        // The empty titles and DECODE's '' come back as null ('~'), as Oracle's '' does. Only
        // USUARIOS has a task password, shown as asterisks.
        QCOMPARE(rows(rs), (QStringList{"BOQ|EXTRA|~|~", "ZUB|ACERCA|Acerca|~", "ZUB|NUEVA|~|~", "ZUB|SALIR|Salir|~",
                                        "ZUB|USUARIOS|Usuarios|**********"}));
    }

    // Calls: a package entry with an input/output parameter, a procedure sent as a statement.
    void calls()
    {
        Connection c;
        QVERIFY(c.Open(connectionText(QStringLiteral("ZT_JEFE"), QStringLiteral("RjefeefejR"))));
        Command cmd(&c);
        // The call escape has one '?' marker, which is bound to the single parameter appended
        // next.
        cmd.CommandText = QStringLiteral("{ call OWNER_DUNEL.pkg_archivo.importar_exportar('ZUB','REGDEVEN',?,'N')}");
        // The parameter is input/output, up to 200 characters, and is sent holding "*".
        cmd.Append(Command::CreateParameter(QStringLiteral("result0"), adVarChar, adParamInputOutput, 200, QStringLiteral("*")));
        QVERIFY2(cmd.Execute(), qPrintable(c.Errors()[0].Description));
        // With code 'REGDEVEN' the procedure leaves p_resultado as it was sent, so "*" comes back.
        // Any other code would return 'No existe ' plus that code.
        QCOMPARE(cmd.Parameters()[0].Value.toString(), QStringLiteral("*"));
        // A bare procedure name with its arguments is sent as a whole statement, with no CALL
        // keyword.
        QVERIFY(c.Execute(QStringLiteral("OWNER_DUNEL.ZUB_NUEVO_EJER_REPLI_PRESU(2024, 2025)")));
        QVERIFY(c.Execute(QStringLiteral("COMMIT")));
        // The procedure stored p_nuevo::text, so 2025 reads back as "2025".
        QCOMPARE(rows(c.Execute(QStringLiteral("SELECT version FROM OWNER_DUNEL.versiones WHERE prefijosistema = 'REP'"))), QStringList{"2025"});
        // An INSERT with a table alias inside a block that commits itself.
        QVERIFY2(c.Execute(QStringLiteral("BEGIN INSERT INTO OWNER_DUNEL.recursos_usuario RU (RECURSO,USUARIO) VALUES('TMP_X','7'); COMMIT; END;")),
                 qPrintable(c.Errors()[0].Description));
        // The row inserted through the alias RU is read back through the same alias.
        QCOMPARE(rows(c.Execute(QStringLiteral("SELECT RU.recurso FROM OWNER_DUNEL.recursos_usuario RU WHERE RU.usuario = '7'"))), QStringList{"TMP_X"});
    }

    // The users form's account statements, in the order its flows send them. Each commits what
    // is pending, as Oracle's DDL does, so a later ROLLBACK leaves account and earlier rows alone.
    void accountLifecycle()
    {
        Connection admin;
        QVERIFY(admin.Open(connectionText(QStringLiteral("ZT_JEFE"), QStringLiteral("RjefeefejR"))));
        // The 'antes' row stays uncommitted until the CREATE USER below.
        QVERIFY(admin.Execute(QStringLiteral("INSERT INTO OWNER_DUNEL.versiones VALUES ('USR', 'antes', NULL)")));
        QVERIFY2(admin.Execute(QStringLiteral(" CREATE USER ZT_GOMEZ IDENTIFIED BY RGOMEZZEMOGR DEFAULT TABLESPACE temporary_data TEMPORARY TABLESPACE temporary_data")),
                 qPrintable(admin.Errors()[0].Description));
        QVERIFY(admin.Execute(QStringLiteral("GRANT CONNECT TO ZT_GOMEZ")));
        QVERIFY(admin.Execute(QStringLiteral(" GRANT DUNEL_USUARIOS TO ZT_GOMEZ")));
        QVERIFY(admin.Execute(QStringLiteral("ROLLBACK")));
        // The ROLLBACK found nothing to undo, because CREATE USER had already committed 'antes'.
        QCOMPARE(rows(admin.Execute(QStringLiteral("SELECT version FROM OWNER_DUNEL.versiones WHERE prefijosistema = 'USR'"))), QStringList{"antes"});

        // A second CREATE USER for an existing name must fail, and the check pins native code
        // 1920.
        QVERIFY(!admin.Execute(QStringLiteral(" CREATE USER ZT_GOMEZ IDENTIFIED BY X DEFAULT TABLESPACE a TEMPORARY TABLESPACE b")));
        QCOMPARE(lastError(admin), 1920);
        // The error text must not carry 'RGOMEZ', the start of the password set when the account
        // was created.
        QVERIFY(!admin.Errors()[0].Description.contains(QLatin1String("RGOMEZ")));

        {
            // gomez lives only inside this block, so its session is open for the DROP USER attempt
            // and closed afterwards.
            Connection gomez;
            QVERIFY2(gomez.Open(connectionText(QStringLiteral("ZT_GOMEZ"), QStringLiteral("RGOMEZZEMOGR"))), qPrintable(gomez.Errors()[0].Description));
            // Own password, in upper case as the password dialog sends it.
            QVERIFY2(gomez.Execute(QStringLiteral("ALTER USER ZT_GOMEZ IDENTIFIED BY RNUEVAAVEUNR")), qPrintable(gomez.Errors()[0].Description));
            // A DROP USER while gomez is connected must fail, with native code 1940, and leaves
            // the account in place.
            QVERIFY(!admin.Execute(QStringLiteral("DROP USER ZT_GOMEZ")));
            QCOMPARE(lastError(admin), 1940);
        }
        Connection again;
        QVERIFY(!again.Open(connectionText(QStringLiteral("ZT_GOMEZ"), QStringLiteral("RGOMEZZEMOGR"))));
        // The old password is refused with 1017, the code orasql prints as ORA-01017.
        QCOMPARE(again.Errors()[0].NativeError, 1017);
        QVERIFY(again.Open(connectionText(QStringLiteral("ZT_GOMEZ"), QStringLiteral("RNUEVAAVEUNR"))));
        again.Close();

        // Made administrator, then operator again.
        QVERIFY(admin.Execute(QStringLiteral(" REVOKE DUNEL_USUARIOS FROM ZT_GOMEZ")));
        QVERIFY(admin.Execute(QStringLiteral("GRANT CONNECT TO ZT_GOMEZ WITH ADMIN OPTION")));
        QVERIFY(admin.Execute(QStringLiteral("GRANT CREATE USER,ALTER USER ,DROP USER TO ZT_GOMEZ WITH ADMIN OPTION")));
        QVERIFY(admin.Execute(QStringLiteral(" GRANT DUNEL_USUARIOS TO ZT_GOMEZ WITH ADMIN OPTION ")));
        // The user grants with admin option must give the role CREATEROLE. The superuser reads the
        // bool as libpq text, which is 't'.
        QCOMPARE(m_db->valueAsSuperuser(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = 'zt_gomez'")), QStringLiteral("t"));
        QVERIFY(admin.Execute(QStringLiteral(" REVOKE CREATE USER,ALTER USER ,DROP USER FROM ZT_GOMEZ")));
        QVERIFY(admin.Execute(QStringLiteral(" REVOKE DUNEL_USUARIOS FROM ZT_GOMEZ")));
        // The ::text casts give 'false' for each bool, so "falsefalse" means CREATEROLE is gone
        // and membership in dunel_usuarios is gone too.
        QCOMPARE(m_db->valueAsSuperuser(QStringLiteral("SELECT rolcreaterole::text || pg_has_role('zt_gomez', 'dunel_usuarios', 'MEMBER')::text FROM pg_roles WHERE rolname = 'zt_gomez'")),
                 QStringLiteral("falsefalse"));

        // Dropped: CASCADE needed once it owns something, then gone.
        QCOMPARE(super(QStringLiteral("CREATE TABLE public.zt_de_gomez (x int); ALTER TABLE public.zt_de_gomez OWNER TO zt_gomez")), QString());
        QVERIFY(!admin.Execute(QStringLiteral("DROP USER ZT_GOMEZ")));
        // A plain DROP USER of an account that owns objects fails with 1922; the CASCADE form
        // below drops those objects too.
        QCOMPARE(lastError(admin), 1922);
        QVERIFY2(admin.Execute(QStringLiteral("DROP USER ZT_GOMEZ CASCADE")), qPrintable(admin.Errors()[0].Description));
        QVERIFY(!admin.Execute(QStringLiteral("DROP USER ZT_GOMEZ")));
        // The account is gone, so another drop fails with 1918.
        QCOMPARE(lastError(admin), 1918);
    }

    // A session ended from the verifier's connection: its next statement fails with ORA-00028,
    // and the program goes on.
    void sessionKilled()
    {
        QCOMPARE(super(QStringLiteral("SET client_min_messages = warning; DROP ROLE IF EXISTS zt_victima_capa; CREATE ROLE zt_victima_capa LOGIN PASSWORD 'RvictimamitciR'; GRANT dunel_usuarios TO zt_victima_capa")), QString());
        Connection victim;
        QVERIFY(victim.Open(connectionText(QStringLiteral("ZT_VICTIMA_CAPA"), QStringLiteral("RvictimamitciR"))));
        // value(0) gives an empty string when no row comes back, which the next check catches.
        const QString sessionId = rows(victim.Execute(QStringLiteral("SELECT USERENV('SESSIONID') FROM DUAL"))).value(0);
        QVERIFY(!sessionId.isEmpty());

        Connection verifier;
        QVERIFY(verifier.Open(connectionText(QStringLiteral("verificador"), QStringLiteral("dompelut"))));
        // A wrong role password must fail, with native code 1979.
        QVERIFY(!verifier.Execute(QStringLiteral("SET ROLE ALTERAR_SISTEMA IDENTIFIED BY otra")));
        QCOMPARE(lastError(verifier), 1979);
        QVERIFY2(verifier.Execute(QStringLiteral("SET ROLE ALTERAR_SISTEMA IDENTIFIED BY pumkor")), qPrintable(verifier.Errors()[0].Description));
        // Exactly one session must be listed for the victim, as program, sid and serial.
        const QStringList listed = rows(verifier.Execute(QStringLiteral("SELECT programa,sid,serial FROM vis_conecciones WHERE nombre_usuario='ZT_VICTIMA_CAPA'")));
        QCOMPARE(listed.size(), 1);
        const QStringList parts = listed.first().split(u'|');
        // The sid listed must equal the SESSIONID the victim saw itself.
        QCOMPARE(parts[1], sessionId);
        // The program column carries this test executable's name.
        QCOMPARE(parts[0], QStringLiteral("tst_dialect_session"));
        // Builds the text "ALTER SYSTEM kill SESSION 'sid,serial'"; sid 123 with serial 4 gives
        // '123,4'.
        QVERIFY2(verifier.Execute(QStringLiteral("ALTER SYSTEM kill SESSION '") + parts[1] + u',' + parts[2] + u'\''),
                 qPrintable(verifier.Errors()[0].Description));
        QVERIFY(verifier.Execute(QStringLiteral("ROLLBACK")));

        QVERIFY(!victim.Execute(QStringLiteral("SELECT 1 FROM dual")));
        // The killed session's first statement fails with native code 28.
        QCOMPARE(victim.Errors()[0].NativeError, 28);
        QVERIFY(!victim.Execute(QStringLiteral("SELECT 1 FROM dual")));
        // Later statements keep failing without a crash, and the code is not pinned.
        QVERIFY(victim.Errors().Count() > 0);
        victim.Close();
    }

    // The menu editor's constraint switch commits what is pending, as Oracle's DDL does.
    void constraintSwitchCommits()
    {
        Connection c;
        QVERIFY(c.Open(connectionText(QStringLiteral("ZT_JEFE"), QStringLiteral("RjefeefejR"))));
        QVERIFY(c.Execute(QStringLiteral("INSERT INTO OWNER_DUNEL.versiones VALUES ('CON', 'x', NULL)")));
        // Disabling the constraint commits the pending 'CON' row.
        QVERIFY2(c.Execute(QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues DISABLE  CONSTRAINT TAREASMENUES_MENUES_FK")),
                 qPrintable(c.Errors()[0].Description));
        // The mixed-case "RollBack" must be accepted. Because the ALTER TABLE had already
        // committed, the count stays 1.
        QVERIFY(c.Execute(QStringLiteral("RollBack")));
        QCOMPARE(rows(c.Execute(QStringLiteral("SELECT count(*) FROM OWNER_DUNEL.versiones WHERE prefijosistema = 'CON'"))), QStringList{"1"});
        // Enables the key again, so menuBranchDeleted starts with it on.
        QVERIFY(c.Execute(QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues ENABLE  CONSTRAINT TAREASMENUES_MENUES_FK")));
        // SET TRANSACTION USE ROLLBACK SEGMENT only has to succeed; nothing checks its effect.
        QVERIFY(c.Execute(QStringLiteral("SET TRANSACTION USE ROLLBACK SEGMENT RB_G")));
    }

    // The menu editor deletes a menu entry with its whole branch: keys off, the branch's task
    // links and rows found through CONNECT BY, the later items renumbered, keys on again.
    void menuBranchDeleted()
    {
        Connection c;
        QVERIFY(c.Open(connectionText(QStringLiteral("ZT_JEFE"), QStringLiteral("RjefeefejR"))));
        // The branch starts at item 1 of ZUB00001 (Archivo) and takes every entry below it. The
        // trailing ')' closes the IN subquery each user opens.
        const QString branch = QStringLiteral(" START WITH m.sistema='ZUB'  AND m.item=1 AND m.menu='ZUB00001'  CONNECT BY PRIOR m.menu_hijo=m.menu) ");
        // Both keys are off before any row goes, so removing referenced rows cannot fail partway
        // through. Task links go before their menu rows. Items after the removed one move down by
        // one, so Ayuda goes from 2 to 1. COMMIT comes before the keys are enabled again.
        const QStringList statements{
            QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues DISABLE  CONSTRAINT TAREASMENUES_MENUES_FK"),
            QStringLiteral(" ALTER TABLE OWNER_DUNEL.MENUES DISABLE  CONSTRAINT MENUES_MENUES_FK"),
            QStringLiteral("DELETE OWNER_DUNEL.tareas_menues tm WHERE (tm.sistema,tm.menu,tm.item) IN  (SELECT m.sistema,m.menu,m.item FROM OWNER_DUNEL.menues m ") + branch,
            QStringLiteral("UPDATE OWNER_DUNEL.tareas_menues SET item=item-1 WHERE sistema='ZUB' AND item > 1 AND menu='ZUB00001'"),
            QStringLiteral("DELETE OWNER_DUNEL.menues WHERE rowid IN (SELECT rowid FROM OWNER_DUNEL.menues m ") + branch,
            QStringLiteral("UPDATE OWNER_DUNEL.menues SET item=item-1 WHERE sistema='ZUB' AND item > 1 AND menu='ZUB00001'"),
            QStringLiteral("COMMIT"),
            QStringLiteral(" ALTER TABLE OWNER_DUNEL.tareas_menues ENABLE  CONSTRAINT TAREASMENUES_MENUES_FK"),
            QStringLiteral(" ALTER TABLE OWNER_DUNEL.MENUES ENABLE  CONSTRAINT MENUES_MENUES_FK"),
        };
        // Stops at the first failing statement and reports its text with the error.
        for (const QString &statement : statements)
            QVERIFY2(c.Execute(statement), qPrintable(statement + QStringLiteral("\n") + c.Errors()[0].Description));
        // The whole ZUB00002 branch is gone, Ayuda is renumbered to 1, and Acerca under ZUB00003
        // is untouched.
        QCOMPARE(rows(c.Execute(QStringLiteral("SELECT menu, item, titulo FROM OWNER_DUNEL.menues WHERE sistema = 'ZUB' ORDER BY 1, 2"))),
                 (QStringList{"ZUB00001|1|Ayuda", "ZUB00003|1|Acerca"}));
        // The SALIR and USUARIOS links belonged to the deleted branch, so only ACERCA is left.
        QCOMPARE(rows(c.Execute(QStringLiteral("SELECT tarea FROM OWNER_DUNEL.tareas_menues WHERE sistema = 'ZUB'"))), QStringList{"ACERCA"});
    }
};

// Generates a main without a GUI application. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_dialect_session)
#include "tst_dialect_session.moc"
