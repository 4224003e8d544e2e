// The menu tree query over 5,000 menu rows through the session layer: the Oracle text, against a
// recursive query written by hand for the same rows in the same depth-first order (also sent
// through the layer, so both pay the same fetch into a recordset).
// Needs the private cluster (`./run.sh db start`) and PGSERVICEFILE pointing at its service
// file (build/pg_service.conf); the rows go into a database of its own, dropped at the end.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zub::db;

namespace {

// 500 menus of ten entries: under each menu the first three entries open a submenu, level by
// level, until 500 menus exist.
const char *const fixture = R"SQL(
SET client_min_messages = warning;
BEGIN;
TRUNCATE owner_dunel.tareas_menues, owner_dunel.menues CASCADE;
SET CONSTRAINTS ALL DEFERRED;
INSERT INTO owner_dunel.menues (sistema, menu, item, titulo, menu_hijo, item_hijo, modificable)
SELECT 'ZUB', 'ZUB' || lpad(m::text, 5, '0'), i, 'Entrada ' || m || '.' || i,
       CASE WHEN i <= 3 AND 3 * m + i <= 499 THEN 'ZUB' || lpad((3 * m + i)::text, 5, '0') END,
       CASE WHEN i <= 3 AND 3 * m + i <= 499 THEN 1 END, 'N'
  FROM generate_series(0, 499) m, generate_series(1, 10) i;
COMMIT;
ANALYZE owner_dunel.menues;
)SQL";

const QString oracleText = QStringLiteral(
    "SELECT titulo,level AS nro_nivel,menu,menu_hijo,LTRIM(TO_CHAR(item,'00')) AS item  FROM OWNER_DUNEL.menues "
    "WHERE sistema='ZUB'  START WITH menu = 'ZUB00000'  CONNECT BY PRIOR menu_hijo=menu ");

// What one would write by hand: depth first by the entries' insertion order, no loop check.
const QString handWritten = QStringLiteral(
    "WITH RECURSIVE t AS (SELECT m.*, 1 AS lvl, ARRAY[m.rowid] AS path FROM owner_dunel.menues m WHERE m.menu = 'ZUB00000' "
    "UNION ALL SELECT c.*, t.lvl + 1, t.path || c.rowid FROM t JOIN owner_dunel.menues c ON c.menu = t.menu_hijo) "
    "SELECT titulo, lvl AS nro_nivel, menu, menu_hijo, LTRIM(TO_CHAR(item,'00')) AS item FROM t WHERE sistema = 'ZUB' ORDER BY path");

bool run(Connection &conn, const QString &sql, int *rows)
{
    RecordsetPtr rs = conn.Execute(sql);
    if (!rs) {
        std::fprintf(stderr, "%s\n", qPrintable(conn.Errors()[0].Description));
        return false;
    }
    *rows = rs->RecordCount();
    return true;
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    zub::test::TestDatabase db(QStringLiteral("bench_connect_by"));
    if (!db.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    const QString loadError = db.execAsSuperuser(QString::fromUtf8(fixture));
    if (!loadError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(loadError));
        return 1;
    }
    // The demo administrator, as the program connects.
    Connection conn;
    if (!conn.Open(QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=ADMIN;PWD=Radminnimda"))) {
        std::fprintf(stderr, "%s\n", qPrintable(conn.Errors()[0].Description));
        return 1;
    }

    constexpr int rounds = 30;
    std::vector<double> ours, hand;
    int ourRows = 0, handRows = 0;
    for (int round = 0; round < rounds + 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!run(conn, oracleText, &ourRows))
            return 1;
        const double a = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        if (!run(conn, handWritten, &handRows))
            return 1;
        const double b = double(timer.nsecsElapsed()) / 1e6;
        if (round >= 3) { // the first rounds warm the caches
            ours.push_back(a);
            hand.push_back(b);
        }
    }
    const double o = medianMs(ours), h = medianMs(hand);
    std::printf("CONNECT BY menu tree through the layer, %d rows of 5000: Oracle text %.2f ms, hand-written %.2f ms (%d rows), ratio %.2f\n",
                ourRows, o, h, handRows, o / h);
    return ourRows == handRows ? 0 : 1;
}
