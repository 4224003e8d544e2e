/*
 * Checks the Oracle-to-PostgreSQL rewrites in applyDialectRewrites by running their output on a
 * real database loaded with the menus fixture. translate tokenizes an Oracle text, applies the
 * rewrites and then laterPasses, and joins the tokens back into text. oracleTexts runs each
 * translation in a rolled-back transaction on one raw libpq connection shared by the whole class,
 * and compares the rows with the ones Oracle returns. failures expects either a translation error
 * or a server error that names the construct. The last tests check that text without Oracle
 * constructs comes back unchanged.
 */
#include "DialectFixture.h"

#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/dialect/Dialect.h"

#include <QtTest>

using namespace zub::db::sql;
using zub::test::ConnPtr;
using zub::test::ResultPtr;

namespace {

// What the session layer's own passes do after the dialect rewrites, reduced to the two
// these texts need: '' is NULL, and DELETE takes its FROM.
void laterPasses(TokenList &tokens)
{
    // Each token is visited once; FROM is appended to the DELETE token's own text, so the token
    // count never changes and i stays valid.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token &tok = tokens[i];
        // Only the exact empty literal becomes NULL, since Oracle treats '' as NULL; a literal
        // with content keeps its quotes.
        if (tok.kind == TokenKind::String && tok.text == QLatin1String("''"))
            tok.text = QStringLiteral("NULL");
        if (tok.is(u"DELETE")) {
            // DELETE OWNER_DUNEL.x becomes DELETE FROM OWNER_DUNEL.x, and a text that already says
            // DELETE FROM keeps a single FROM.
            const std::size_t next = nextSignificant(tokens, i);
            if (next < tokens.size() && !tokens[next].is(u"FROM"))
                tok.text += QStringLiteral(" FROM");
        }
    }
}

QString translate(const QString &oracle, QString *error)
{
    // A tokenizer error and a rewrite error both end up in *error and give an empty text, so
    // callers test the error and not the returned string.
    TokenizeResult r = tokenize(oracle);
    if (!r.error.isEmpty()) {
        *error = r.error;
        return QString();
    }
    if (!applyDialectRewrites(r.tokens, *error))
        return QString();
    laterPasses(r.tokens);
    return join(r.tokens);
}

} // namespace

// Owns the database and the raw connection for the whole run; initTestCase must succeed before any
// slot uses m_conn.
class tst_dialect final : public QObject
{
    Q_OBJECT

    std::unique_ptr<zub::test::TestDatabase> m_db;
    // A single connection serves every row, so each oracleTexts row wraps its work in BEGIN and
    // ROLLBACK, and rows deleted by one case are back for the next.
    ConnPtr m_conn;

    // Runs one statement; rows as "a|b|c" (NULL shown as ~), or the error text.
    bool run(const QString &sql, QStringList *rows, QString *error)
    {
        // ResultPtr frees the result on both returns; a null result from PQexec reports a fatal
        // status and so takes the error branch.
        ResultPtr res(PQexec(m_conn.get(), sql.toUtf8().constData()));
        const auto st = PQresultStatus(res.get());
        // A query with rows and a command without rows both count as success; any other status, an
        // empty query included, is an error.
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
            *error = QString::fromUtf8(PQresultErrorMessage(res.get())).trimmed();
            return false;
        }
        // rows may be null for BEGIN, ROLLBACK and setup texts, whose output is not read.
        if (rows)
            *rows = zub::test::resultRows(res.get());
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One database and one fixture load serve every test, since the slots only read the data
        // or roll back their changes.
        m_db = std::make_unique<zub::test::TestDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        const QString loadError = zub::test::loadMenusFixture(*m_db);
        QVERIFY2(loadError.isEmpty(), qPrintable(loadError));
        m_conn = zub::test::connectRaw(*m_db);
        // A failed check here returns from initTestCase, and Qt Test then skips the remaining
        // slots.
        QVERIFY2(PQstatus(m_conn.get()) == CONNECTION_OK, PQerrorMessage(m_conn.get()));
    }

    void cleanupTestCase()
    {
        // The connection is released before the database it points into.
        m_conn.reset();
        m_db.reset();
    }

    // The Oracle texts the program sends, translated and run on the fixture; each with the
    // rows Oracle returns for it, in Oracle's order. A statement that changes rows runs in a
    // transaction that is rolled back, and `check` reads what it left.
    void oracleTexts_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("expected");
        // anyOrder sorts both lists before the comparison, for results whose order Oracle does not
        // fix, such as a MINUS.
        QTest::addColumn<bool>("anyOrder");

        // M keeps the upper-case schema name as the program writes it; unquoted, PostgreSQL folds
        // it to owner_dunel.
        const QString M = QStringLiteral("OWNER_DUNEL.menues");
        const QString startSub = QStringLiteral(" START WITH (m1.sistema, m1.menu) IN (SELECT m2.sistema, m2.menu ");
        // modeQuery rebuilds the menu queries for modes 0, 1 and 2; S, the program filter, is used
        // only in mode 2, where it is repeated in the outer START WITH and in both subqueries.
        auto modeQuery = [&](int mode, const QString &sistema) {
            const QString S = sistema.isEmpty() ? QString() : QStringLiteral(" AND sistema='") + sistema + u'\'';
            const QString L = QStringLiteral(" SELECT m1.titulo, LEVEL AS nro_nivel, m1.menu, m1.menu_hijo, LTRIM(TO_CHAR(m1.item,'00')) AS item, m1.sistema, m1.modificable ")
                              + QStringLiteral(" FROM ") + M + QStringLiteral(" m1 ");
            // Mode 0 has no condition on modificable, so its roots come from both fixed and
            // installation menus, and the expected rows are zubTree, boqFixed and boqInstalled in
            // that order.
            if (mode == 0)
                return L + startSub + " FROM " + M + " m2 " + " WHERE (m2.sistema || m2.menu_hijo || m2.item) IN "
                       + "             (SELECT DISTINCT m3.sistema || m3.menu_hijo || m3.item_hijo " + "              FROM " + M
                       + " m3 " + "              WHERE NOT m3.menu_hijo IS NULL) " + "   AND NOT (m2.sistema || m2.menu || m2.item) IN "
                       + "             (SELECT DISTINCT m4.sistema || m4.menu_hijo || m4.item_hijo " + "              FROM " + M
                       + " m4 " + "              WHERE NOT m4.menu_hijo IS NULL)) " + " CONNECT BY PRIOR m1.menu_hijo = m1.menu";
            // Mode 1 keeps only roots whose modificable is 'S', which gives the installation
            // menus.
            if (mode == 1)
                return L + " START WITH m1.modificable = 'S' " + "        AND(m1.sistema, m1.menu) IN (SELECT m2.sistema, m2.menu "
                       + " FROM " + M + " m2 " + " WHERE (m2.sistema || m2.menu_hijo || m2.item) IN "
                       + "         (SELECT DISTINCT m3.sistema || m3.menu_hijo || m3.item_hijo " + " FROM " + M + " m3 "
                       + " WHERE NOT m3.menu_hijo IS NULL) " + "   AND NOT (m2.sistema || m2.menu  || m2.item) IN "
                       + "             (SELECT DISTINCT m4.sistema || m4.menu_hijo || m4.item_hijo " + " FROM " + M + " m4 "
                       + " WHERE NOT m4.menu_hijo IS NULL ))" + " CONNECT BY PRIOR m1.menu_hijo = m1.menu";
            // Mode 2 keeps roots whose modificable is 'N'; with an empty sistema, S is empty and
            // the query covers every program.
            return L + " START WITH m1.modificable = 'N' " + S + "        AND (m1.sistema, m1.menu) IN " + " (SELECT m2.sistema, m2.menu "
                   + " FROM " + M + " m2 " + " WHERE (m2.sistema || m2.menu_hijo || m2.item) IN "
                   + " (SELECT DISTINCT m3.sistema || m3.menu_hijo|| m3.item_hijo " + "  FROM " + M + " m3 "
                   + "  WHERE NOT m3.menu_hijo IS NULL " + S + " )" + "   AND NOT (m2.sistema || m2.menu || m2.item) IN "
                   + "   (SELECT DISTINCT m4.sistema || m4.menu_hijo || m4.item_hijo " + "    FROM " + M + " m4 "
                   + "    WHERE NOT m4.menu_hijo IS NULL " + S + " )) " + " CONNECT BY PRIOR m1.menu_hijo = m1.menu";
        };
        // Columns are titulo, level, menu, menu_hijo, the two-digit item, sistema and modificable,
        // with ~ for NULL; siblings keep insertion order, so Salir (item 03) comes before Usuarios
        // (item 01).
        const QStringList zubTree{"Archivo|1|ZUB00001|ZUB00002|01|ZUB|N", "Salir|2|ZUB00002|~|03|ZUB|N",
                                  "Usuarios|2|ZUB00002|~|01|ZUB|N", "-|2|ZUB00002|~|02|ZUB|N",
                                  "Ayuda|1|ZUB00001|ZUB00003|02|ZUB|N", "Acerca|2|ZUB00003|~|01|ZUB|N"};
        const QStringList boqFixed{"Gestion|1|BOQ00001|BOQ00002|01|BOQ|N", "Altas|2|BOQ00002|~|01|BOQ|N"};
        const QStringList boqInstalled{"Extra|1|BOQ00010|BOQ00011|01|BOQ|S", "Reporte|2|BOQ00011|~|01|BOQ|S"};

        // The WHERE on sistema applies after the hierarchy is built, as Oracle does, and START
        // WITH takes its root from a scalar subquery on usuario_menu.
        QTest::newRow("user's task tree: depth first, siblings as inserted, WHERE after the hierarchy") << QString()
            << QStringLiteral("SELECT titulo,level AS nro_nivel,menu,menu_hijo,LTRIM(TO_CHAR(item,'00')) AS item ")
                   + " FROM " + M + " WHERE sistema='" + "ZUB" + "' " + " START WITH menu = ("
                   + "SELECT menu FROM OWNER_DUNEL.usuario_menu WHERE sistema='ZUB' AND usuario='ADMIN'" + ") "
                   + " CONNECT BY PRIOR menu_hijo=menu "
            << QString()
            << QStringList{"Archivo|1|ZUB00001|ZUB00002|01", "Salir|2|ZUB00002|~|03", "Usuarios|2|ZUB00002|~|01",
                           "-|2|ZUB00002|~|02", "Ayuda|1|ZUB00001|ZUB00003|02", "Acerca|2|ZUB00003|~|01"}
            << false;
        QTest::newRow("menus of every program, mode 0") << QString()
            << modeQuery(0, QString()) << QString() << zubTree + boqFixed + boqInstalled << false;
        QTest::newRow("installation menus, mode 1") << QString() << modeQuery(1, QString()) << QString() << boqInstalled << false;
        QTest::newRow("fixed menus, mode 2") << QString() << modeQuery(2, QString()) << QString() << zubTree + boqFixed << false;
        QTest::newRow("fixed menus of one program, mode 2") << QString() << modeQuery(2, QStringLiteral("BOQ")) << QString() << boqFixed << false;
        QTest::newRow("menu picker of one program") << QString()
            << QStringLiteral("SELECT titulo,level AS nro_nivel,menu,menu_hijo,LTRIM(TO_CHAR(item,'00')) AS item ,sistema,modificable ")
                   + "  FROM " + "OWNER_DUNEL.menues " + " WHERE sistema='" + "BOQ" + "' "
                   + " START WITH modificable='N' AND  (sistema,menu) IN " + " (SELECT sistema,menu " + "    FROM " + M
                   + "   WHERE (sistema,menu_hijo,item) IN " + "         (SELECT DISTINCT sistema,menu_hijo,item_hijo "
                   + "            FROM " + "OWNER_DUNEL.menues " + "           WHERE NOT menu_hijo IS NULL " + "          ) "
                   + "          AND NOT " + "          (sistema,menu,item) IN " + "          (SELECT DISTINCT sistema,menu_hijo,item_hijo "
                   + "              FROM " + "OWNER_DUNEL.menues " + "                           WHERE NOT menu_hijo IS NULL "
                   + "           ) " + " ) " + " CONNECT BY PRIOR menu_hijo=menu"
            << QString() << boqFixed << false;

        // branch selects the key of every row below item 1 of menu ZUB00001 of program ZUB; the
        // DELETE that uses it gains its FROM through laterPasses.
        const QString branch = QStringLiteral(" (SELECT m.sistema,m.menu,m.item FROM ") + M + " m " + " START WITH m.sistema='" + "ZUB"
                               + "' " + " AND m.item=" + "1" + " AND m.menu='" + "ZUB00001" + "' " + " CONNECT BY PRIOR m.menu_hijo=m.menu) ";
        QTest::newRow("task links of a menu branch deleted") << QString()
            << QStringLiteral("DELETE ") + "OWNER_DUNEL.tareas_menues" + " tm " + "WHERE (tm.sistema,tm.menu,tm.item) IN " + branch
            << QStringLiteral("SELECT tarea FROM owner_dunel.tareas_menues ORDER BY tarea")
            << QStringList{"ACERCA", "EXTRA"} << false;
        const QString linksGone = QStringLiteral("DELETE FROM owner_dunel.tareas_menues");
        QTest::newRow("menu branch deleted by rowid") << linksGone
            << QStringLiteral("DELETE ") + M + " WHERE rowid IN " + "(SELECT rowid FROM " + M + " m " + " START WITH m.sistema='" + "ZUB"
                   + "' " + " AND m.item=" + "1" + " AND m.menu='" + "ZUB00001" + "' " + " CONNECT BY PRIOR m.menu_hijo=m.menu) "
            << QStringLiteral("SELECT menu || '/' || item FROM owner_dunel.menues WHERE sistema = 'ZUB' ORDER BY 1")
            << QStringList{"ZUB00001/2", "ZUB00003/1"} << false;
        // Without the item condition every ZUB00001 row starts a branch, so all the ZUB rows go
        // and the count is 0.
        QTest::newRow("whole menu branch (no item) deleted by rowid") << linksGone
            << QStringLiteral("DELETE ") + M + " WHERE rowid IN " + "(SELECT rowid FROM " + M + " m " + " START WITH m.sistema='" + "ZUB"
                   + "' " + " AND m.menu='" + "ZUB00001" + "' " + " CONNECT BY PRIOR m.menu_hijo=m.menu) "
            << QStringLiteral("SELECT count(*) FROM owner_dunel.menues WHERE sistema = 'ZUB'") << QStringList{"0"} << false;
        // The fixture has a loop through CIC00001; NOCYCLE returns Ida and Vuelta and stops before
        // the first row would repeat, while the same walk without NOCYCLE must fail with ORA-01436
        // in failures.
        QTest::newRow("NOCYCLE stops before the row that closes a loop") << QString()
            << QStringLiteral("SELECT titulo, LEVEL FROM owner_dunel.menues START WITH menu = 'CIC00001' CONNECT BY NOCYCLE PRIOR menu_hijo = menu")
            << QString() << QStringList{"Ida|1", "Vuelta|2"} << false;
        // Archivo is removed by the WHERE, but its children still appear at level 2; ORDER
        // SIBLINGS BY item puts Usuarios (01), - (02) and Salir (03) in that order under their
        // parent.
        QTest::newRow("a parent filtered by WHERE keeps its children, ORDER SIBLINGS BY item") << QString()
            << QStringLiteral("SELECT titulo, LEVEL FROM owner_dunel.menues WHERE titulo <> 'Archivo' AND LEVEL > 0 "
                              "START WITH menu = 'ZUB00001' CONNECT BY PRIOR menu_hijo = menu ORDER SIBLINGS BY item")
            << QString() << QStringList{"Usuarios|2", "-|2", "Salir|2", "Ayuda|1", "Acerca|2"} << false;
        // A LEVEL condition inside CONNECT BY stops the walk itself, so only the level-1 rows
        // Archivo and Ayuda come back.
        QTest::newRow("LEVEL in CONNECT BY limits the depth") << QString()
            << QStringLiteral("SELECT titulo FROM owner_dunel.menues START WITH menu = 'ZUB00001' CONNECT BY PRIOR menu_hijo = menu AND LEVEL <= 1")
            << QString() << QStringList{"Archivo", "Ayuda"} << false;

        // Tasks with the title of their fixed menu item, and tasks without one.
        auto Q = [](const QString &titulo) {
            // Q builds the select list over vis_tareas with a given titulo column; DECODE on
            // HAYCLAVETAREA shows ten asterisks for 1, and for 0 it gives '', which is NULL and
            // reads back as ~.
            return QStringLiteral("SELECT t.sistema,t.tarea,t.descripcion,t.permiso_acceso,t.permiso_alta,t.permiso_modi,t.permiso_baja,t.cod_formulario,t.tipo_auditoria,")
                   + titulo + ",DECODE(" + "OWNER_DUNEL." + "HAYCLAVETAREA(t.sistema,t.tarea),0,'',1,'**********') AS clave_tarea FROM "
                   + "OWNER_DUNEL.vis_tareas";
        };
        // m.modificable='N' has no (+), so it filters the joined rows, and tasks without a fixed
        // menu item drop out of this branch; the MINUS branch then adds those tasks back with an
        // empty title.
        const QString J = QStringLiteral(" t, ") + "OWNER_DUNEL.tareas_menues" + " tm, " + "OWNER_DUNEL.menues" + " m "
                          + " WHERE t.sistema=tm.sistema(+) AND t.tarea=tm.tarea(+) AND m.sistema(+)=tm.sistema AND m.menu(+)=tm.menu AND m.item(+)=tm.item AND m.modificable='N'";
        // Carriage returns surround UNION ALL and MINUS, and the rewrites must still find those
        // operators.
        const QString CR = QStringLiteral("\r");
        QTest::newRow("task list: outer joins, UNION ALL of a MINUS, DECODE") << QString()
            << Q("m.titulo") + J + CR + " UNION ALL " + CR + "(" + Q("'' as titulo") + " t" + CR + " MINUS " + CR + Q("'' as titulo") + J + ")"
                   + " ORDER BY " + "1,2"
            << QString()
            << QStringList{"BOQ|EXTRA|Extra|9|0|0|0|103|N|~|~", "ZUB|ACERCA|Acerca de|9|0|0|0|101|N|Acerca|~",
                           "ZUB|NUEVA|Sin menú|9|0|0|0|102|N|~|~", "ZUB|SALIR|Salir|9|0|0|0|255|N|Salir|~",
                           "ZUB|USUARIOS|Usuarios|9|9|9|9|104|N|Usuarios|**********"}
            << false;
        // CIC and ZUB have only fixed menus; MINUS returns distinct rows with no fixed order here,
        // so both lists are sorted before the comparison.
        QTest::newRow("programs with fixed menus and no installation menu (MINUS)") << QString()
            << QStringLiteral("SELECT sistema FROM ") + M + " WHERE modificable='N' MINUS " + " SELECT sistema FROM " + M + " WHERE modificable='S' "
            << QString() << QStringList{"CIC", "ZUB"} << true;
        // A space before (+) still marks Hijo as the optional table; parent 2 has no child and
        // shows ~ in both child columns, and TO_CHAR with '000' gives ' 001', whose sign space
        // LTRIM removes.
        QTest::newRow("parents with their children, formatted codes") << QString()
            << QStringLiteral(" SELECT LTRIM(TO_CHAR(Padre.") + "codigo" + "," + "'000'" + ")) AS codPadre, " + "LTRIM(TO_CHAR(Hijo." + "codigo_hijo"
                   + "," + "'000'" + ")) AS codHijo," + "Padre.descripcion AS pDescripcion, " + "Hijo.descripcion AS hDescripcion "
                   + " FROM " + "OWNER_DUNEL.tipos_padre" + " Padre , " + "OWNER_DUNEL.tipos_hijo" + " Hijo " + " WHERE Padre." + "codigo"
                   + " = Hijo." + "codigo" + " (+)" + " ORDER BY Padre." + "codigo" + ", Hijo." + "codigo_hijo"
            << QString() << QStringList{"001|011|Uno|Uno-a", "001|012|Uno|Uno-b", "002|~|Dos|~", "003|031|Tres|Tres-a"} << false;
        // SELECT * returns the columns of P and then those of H, so a missing child shows three ~
        // values.
        QTest::newRow("parents with their children, unformatted, SELECT *") << QString()
            << QStringLiteral(" SELECT * ") + " FROM " + "OWNER_DUNEL.tipos_padre" + " P," + "OWNER_DUNEL.tipos_hijo" + " H " + " WHERE P."
                   + "codigo" + "=H." + "codigo" + " (+) " + "   ORDER BY P." + "codigo" + " ASC, H." + "codigo_hijo" + " ASC "
            << QString() << QStringList{"1|Uno|11|1|Uno-a", "1|Uno|12|1|Uno-b", "2|Dos|~|~|~", "3|Tres|31|3|Tres-a"} << false;
        // h.codigo_hijo(+) = 12 belongs in the join's ON, so parents 2 and 3 keep a row with ~
        // instead of being filtered out as they would be by a WHERE.
        QTest::newRow("constant condition on the optional table stays in its ON") << QString()
            << QStringLiteral("SELECT p.codigo, h.codigo_hijo FROM owner_dunel.tipos_padre p, owner_dunel.tipos_hijo h "
                              "WHERE p.codigo = h.codigo(+) AND h.codigo_hijo(+) = 12 ORDER BY 1")
            << QString() << QStringList{"1|12", "2|~", "3|~"} << false;
        // The (+) inside EXISTS makes an outer join within the subquery only; parent 2 is the only
        // one without a child, so it alone passes the IS NULL test.
        QTest::newRow("(+) inside a subquery belongs to the subquery")
            << QString()
            << QStringLiteral("SELECT p.codigo FROM owner_dunel.tipos_padre p WHERE EXISTS (SELECT 1 FROM owner_dunel.tipos_padre q, "
                              "owner_dunel.tipos_hijo h WHERE q.codigo = h.codigo(+) AND q.codigo = p.codigo AND h.codigo_hijo IS NULL) ORDER BY 1")
            << QString() << QStringList{"2"} << false;
        // The last argument is the default, so the unlisted prefix XXX gets it; rows are ordered
        // by the decoded name.
        QTest::newRow("program names, DECODE of 22 arguments") << QString()
            << QStringLiteral("select DISTINCT prefijosistema as Nom_Consulta_Visual, DECODE(prefijosistema,'JEX','Orbanto','VUH','Lumarco','KIQ','Sefrin','WUD','Velquia','YAZ','Pexolia','WEQ','Haldera','GIW','Tavisco','QAF','Drumal','BOQ','Gumbril','NUQ','Norvella','ZUB') as Nom_Consulta_Real from ")
                   + "OWNER_DUNEL.versiones" + " order by Nom_Consulta_Real"
            << QString() << QStringList{"BOQ|Gumbril", "WEQ|Haldera", "XXX|ZUB", "ZUB|ZUB"} << false;
        // Unlike =, DECODE matches a NULL search value to a NULL value, so both columns take the
        // first result.
        QTest::newRow("DECODE: NULL matches NULL") << QString()
            << QStringLiteral("SELECT DECODE(NULL, NULL, 'nulo', 'otro'), DECODE(menu_hijo, NULL, 'hoja', 'rama') FROM owner_dunel.menues WHERE menu = 'ZUB00003'")
            << QString() << QStringList{"nulo|hoja"} << false;
        // Oracle gives DECODE the type of its first result: the number 2 comes out as the text
        // '2', and the text '7' as the number 7.
        QTest::newRow("DECODE: result typed as the first result") << QString()
            << QStringLiteral("SELECT DECODE(1, 1, 'x', 2), DECODE(2, 1, 'x', 2), DECODE(3, 1, 5, '7') FROM dual")
            << QString() << QStringList{"x|2|7"} << false;
        // '' is NULL, so NVL returns x; the NULL from MAX is turned into 0.
        QTest::newRow("NVL of an empty text, NVL of an empty aggregate") << QString()
            << QStringLiteral("SELECT NVL('', 'x'), (SELECT NVL(MAX(SECUENCIA),0) FROM OWNER_DUNEL.ZUB_TABLAS_TMP_HISTO_BORRADOS) FROM dual")
            << QString() << QStringList{"x|0"} << false;
        // The alias RU after the table name must not stop the insert; check reads the inserted row
        // back inside the same transaction.
        QTest::newRow("INSERT with a table alias") << QString()
            << QStringLiteral("INSERT INTO ") + "OWNER_DUNEL.recursos_usuario RU" + " (" + "RECURSO,USUARIO" + ") VALUES(" + "'" + "TMP_X" + "','" + "ADMIN" + "'" + ")"
            << QStringLiteral("SELECT recurso, usuario FROM owner_dunel.recursos_usuario") << QStringList{"TMP_X|ADMIN"} << false;
        // TO_DATE keeps hours, minutes and seconds, while TRUNC drops the time to midnight; fecha
        // of version 1.0 falls on 05/03/2024.
        QTest::newRow("dates keep their time through TO_DATE, TO_CHAR and TRUNC") << QString()
            << QStringLiteral("SELECT TO_CHAR(TO_DATE('05/03/2024 14:07:09','DD/MM/YYYY HH24:MI:SS'),'DD/MM/YYYY HH24:MI:SS'), "
                              "TO_CHAR(TRUNC(TO_DATE('05/03/2024 14:07:09','DD/MM/YYYY HH24:MI:SS')),'DD/MM/YYYY HH24:MI:SS'), "
                              "TO_CHAR(TRUNC(fecha),'dd/mm/yyyy') FROM owner_dunel.versiones WHERE version = '1.0'")
            << QString() << QStringList{"05/03/2024 14:07:09|05/03/2024 00:00:00|05/03/2024"} << false;
        // Oracle gives UNION and INTERSECT the same precedence, so {1,2} INTERSECT {2} gives 2; if
        // INTERSECT bound tighter, as in PostgreSQL, the result would be 1 and 2.
        QTest::newRow("set operators evaluated left to right") << QString()
            << QStringLiteral("SELECT 1 FROM dual UNION SELECT 2 FROM dual INTERSECT SELECT 2 FROM dual")
            << QString() << QStringList{"2"} << false;
    }

    void oracleTexts()
    {
        QFETCH(QString, setup);
        QFETCH(QString, oracle);
        QFETCH(QString, check);
        QFETCH(QStringList, expected);
        QFETCH(bool, anyOrder);

        QString error;
        const QString sql = translate(oracle, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The later passes give || Oracle's text meaning: the rewrites must not write one.
        QCOMPARE(sql.count(QLatin1String("||")), oracle.count(QLatin1String("||")));
        QString runError;
        QVERIFY(run(QStringLiteral("BEGIN"), nullptr, &runError));
        QStringList rows;
        // The chain stops at the first failure with runError set; rows hold the translated query's
        // result unless check runs and overwrites them.
        const bool ok = (setup.isEmpty() || run(setup, nullptr, &runError)) && run(sql, &rows, &runError) && (check.isEmpty() || run(check, &rows, &runError));
        QString ignored;
        // ROLLBACK runs even after a failure, so the next row starts from the untouched fixture
        // and outside an aborted transaction.
        run(QStringLiteral("ROLLBACK"), nullptr, &ignored);
        // The translated text is printed under the server error to show which rewrite produced it.
        QVERIFY2(ok, qPrintable(runError + QStringLiteral("\n") + sql));
        if (anyOrder) {
            rows.sort();
            expected.sort();
        }
        QCOMPARE(rows, expected);
    }

    // What Oracle refuses, or what cannot be translated, fails with a message naming it.
    void failures_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("message");
        QTest::newRow("loop without NOCYCLE")
            << QStringLiteral("SELECT titulo FROM owner_dunel.menues WHERE titulo = 'nunca' START WITH menu = 'CIC00001' CONNECT BY PRIOR menu_hijo = menu")
            << QStringLiteral("ORA-01436");
        // A (+) joined by OR cannot become a single ON condition, so it is refused.
        QTest::newRow("(+) with OR")
            << QStringLiteral("SELECT 1 FROM owner_dunel.tipos_padre p, owner_dunel.tipos_hijo h WHERE p.codigo = h.codigo(+) OR p.codigo = 1")
            << QStringLiteral("(+) en una condición con OR");
        // Without an alias, the table that (+) makes optional cannot be identified.
        QTest::newRow("(+) on an unqualified column")
            << QStringLiteral("SELECT 1 FROM owner_dunel.tipos_padre p, owner_dunel.tipos_hijo h WHERE p.codigo = codigo_hijo(+)")
            << QStringLiteral("sin el alias");
        QTest::newRow("CONNECT BY over a join")
            << QStringLiteral("SELECT 1 FROM owner_dunel.menues a, owner_dunel.menues b START WITH a.menu = 'x' CONNECT BY PRIOR a.menu_hijo = a.menu")
            << QStringLiteral("CONNECT BY sobre varias tablas");
        QTest::newRow("SYS_CONNECT_BY_PATH")
            << QStringLiteral("SELECT SYS_CONNECT_BY_PATH(titulo, '/') FROM owner_dunel.menues START WITH menu = 'ZUB00001' CONNECT BY PRIOR menu_hijo = menu")
            << QStringLiteral("SYS_CONNECT_BY_PATH");
        // Oracle's DECODE needs at least three arguments.
        QTest::newRow("DECODE with two arguments") << QStringLiteral("SELECT DECODE(1, 2) FROM dual") << QStringLiteral("DECODE");
    }

    void failures()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, message);
        QString error;
        const QString sql = translate(oracle, &error);
        // A text that does translate must fail on the server instead, as the loop without NOCYCLE
        // does; in both cases the expected words must be in error.
        if (error.isEmpty()) {
            QStringList rows;
            QVERIFY2(!run(sql, &rows, &error), qPrintable(sql));
        }
        // Only part of the message is checked, because the full text also carries server detail
        // around the code or construct.
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Literals, quoted identifiers and comments are never rewritten, and a text without
    // Oracle constructs comes back as it was.
    void untouched_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::newRow("plain query") << QStringLiteral("SELECT a, b FROM t WHERE c = 'x' ORDER BY 1");
        QTest::newRow("words inside literals and comments")
            << QStringLiteral("SELECT 'a MINUS b', 'NVL(x)' /* CONNECT BY PRIOR a = b */ FROM t -- DECODE(x,1,2)\n");
        // Double-quoted names are identifiers, so a column called MINUS and a table called Decode
        // stay as they are written.
        QTest::newRow("quoted identifiers") << QStringLiteral("SELECT \"MINUS\", \"x(+)\" FROM \"Decode\"");
    }

    void untouched()
    {
        QFETCH(QString, oracle);
        // laterPasses does not run here, so neither '' nor DELETE is changed; the joined tokens
        // must equal the input character for character, comments and the final newline included.
        TokenizeResult r = tokenize(oracle);
        QString error;
        QVERIFY(applyDialectRewrites(r.tokens, error));
        QCOMPARE(join(r.tokens), oracle);
    }

    void identifiersWithHash()
    {
        TokenizeResult r = tokenize(u"SELECT sid, serial# FROM v$session");
        QString error;
        QVERIFY(applyDialectRewrites(r.tokens, error));
        // serial# is quoted because # is not allowed in an unquoted PostgreSQL identifier, while
        // v$session keeps its $, which is allowed after the first character.
        QCOMPARE(join(r.tokens), QStringLiteral("SELECT sid, \"serial#\" FROM v$session"));
    }
};

QTEST_GUILESS_MAIN(tst_dialect)
#include "tst_dialect.moc"
