// The database layer against raw libpq, in one run, on the private cluster:
//   - a single-row INSERT inside an open transaction (the layer wraps it in a savepoint pipeline);
//   - a one-row SELECT outside a transaction (the layer returns a Recordset);
//   - fetching 100,000 rows into a Recordset, against a raw PQgetvalue loop over the same rows.
// Run after `./run.sh db start` with PGSERVICEFILE=build/pg_service.conf. Prints figures and
// ratios; takes no decisions.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zub::db;

namespace {

constexpr int insertRounds = 3000;
constexpr int selectRounds = 3000;
constexpr int bigRows = 100000;
constexpr int repeats = 7;

// Best of `repeats` runs of `work`, in nanoseconds.
double best(const std::function<void()> &prepare, const std::function<void()> &work)
{
    double bestNs = 1e300;
    for (int r = 0; r < repeats; ++r) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        bestNs = std::min(bestNs, double(t.nsecsElapsed()));
    }
    return bestNs;
}

bool rawOk(PGresult *r)
{
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "raw libpq: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    zub::test::TestDatabase db(QStringLiteral("bench"));
    if (!db.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    const QString setupError = db.execAsSuperuser(QStringLiteral(R"sql(
        CREATE TABLE owner_dunel.bench_ins (cod numeric(8), nombre varchar(40));
        CREATE TABLE owner_dunel.bench_sel (cod numeric(8) PRIMARY KEY, nombre varchar(40));
        INSERT INTO owner_dunel.bench_sel SELECT g, 'nombre ' || g FROM generate_series(1, 1000) g;
        CREATE TABLE owner_dunel.bench_big (cod numeric(8), nombre varchar(40), importe numeric(12,2), alta timestamp(0));
        INSERT INTO owner_dunel.bench_big SELECT g, 'descripcion ' || g, g / 7.0, timestamp '2024-01-01' + g * interval '1 minute'
          FROM generate_series(1, 100000) g;
        GRANT ALL ON ALL TABLES IN SCHEMA owner_dunel TO dunel_usuarios;
        ANALYZE;
    )sql"));
    if (!setupError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(setupError));
        return 1;
    }

    PGconn *raw = PQconnectdb("service=Oracle user=admin password=Radminnimda");
    if (PQstatus(raw) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(raw));
        return 1;
    }
    PQsetNoticeProcessor(raw, [](void *, const char *) {}, nullptr);
    Connection layer;
    if (!layer.Open(QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=ADMIN;PWD=Radminnimda"))) {
        std::fprintf(stderr, "%s\n", qPrintable(layer.Errors().Item(0).Description));
        return 1;
    }

    // 1. Single-row INSERT inside an open transaction. Each text carries its values, as the
    //    program builds them, so the layer translates every one.
    auto insertText = [](int i) {
        return QStringLiteral("INSERT INTO owner_dunel.bench_ins (cod, nombre) VALUES (%1, 'texto %1')").arg(i);
    };
    std::vector<QByteArray> insertBytes;
    for (int i = 0; i < insertRounds; ++i)
        insertBytes.push_back(insertText(i).toUtf8());
    int failures = 0;
    // Texts prepared beforehand for both sides, all different, so no run of the layer profits
    // from translations kept from an earlier one.
    std::vector<QString> layerTexts;
    for (int i = 0; i < insertRounds * repeats; ++i)
        layerTexts.push_back(insertText(i));
    // The three variants take turns, so that a busy moment of the machine hits all of them.
    double rawInsert = 1e300, rawInsertExt = 1e300, rawInsertSp = 1e300, layerInsert = 1e300;
    int next = 0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        rawOk(PQexec(raw, "BEGIN"));
        t.start();
        for (int i = 0; i < insertRounds; ++i)
            failures += !rawOk(PQexec(raw, insertBytes[std::size_t(i)].constData()));
        rawInsert = std::min(rawInsert, double(t.nsecsElapsed()));
        rawOk(PQexec(raw, "ROLLBACK"));

        rawOk(PQexec(raw, "BEGIN"));
        t.restart();
        for (int i = 0; i < insertRounds; ++i)
            failures += !rawOk(PQexecParams(raw, insertBytes[std::size_t(i)].constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
        rawInsertExt = std::min(rawInsertExt, double(t.nsecsElapsed()));
        rawOk(PQexec(raw, "ROLLBACK"));

        // Raw libpq doing what the layer does for statement-level rollback: SAVEPOINT, statement,
        // RELEASE in one pipeline. The difference to the layer is the layer's own cost.
        rawOk(PQexec(raw, "BEGIN"));
        t.restart();
        for (int i = 0; i < insertRounds; ++i) {
            PQenterPipelineMode(raw);
            PQsendQueryParams(raw, "SAVEPOINT s", 0, nullptr, nullptr, nullptr, nullptr, 0);
            PQsendQueryParams(raw, insertBytes[std::size_t(i)].constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            PQsendQueryParams(raw, "RELEASE SAVEPOINT s", 0, nullptr, nullptr, nullptr, nullptr, 0);
            PQpipelineSync(raw);
            for (int k = 0; k < 3; ++k) {
                while (PGresult *res = PQgetResult(raw))
                    failures += !rawOk(res);
            }
            PQclear(PQgetResult(raw)); // the sync
            PQexitPipelineMode(raw);
        }
        rawInsertSp = std::min(rawInsertSp, double(t.nsecsElapsed()));
        rawOk(PQexec(raw, "ROLLBACK"));

        layer.Execute(QStringLiteral("LOCK TABLE owner_dunel.bench_ins IN ROW EXCLUSIVE MODE")); // transaction open
        t.restart();
        for (int i = 0; i < insertRounds; ++i)
            failures += !layer.Execute(layerTexts[std::size_t(next++)]);
        layerInsert = std::min(layerInsert, double(t.nsecsElapsed()));
        layer.RollbackTrans();
    }

    // 2. One-row SELECT, no transaction open.
    auto selectText = [](int i) { return QStringLiteral("SELECT nombre FROM owner_dunel.bench_sel WHERE cod = %1").arg(i % 1000 + 1); };
    std::vector<QByteArray> selectBytes;
    std::vector<QString> selectTexts;
    for (int i = 0; i < selectRounds; ++i) {
        selectTexts.push_back(selectText(i));
        selectBytes.push_back(selectTexts.back().toUtf8());
    }
    qsizetype sink = 0;
    double rawSelect = 1e300, rawSelectExt = 1e300, layerSelect = 1e300;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < selectRounds; ++i) {
            PGresult *res = PQexec(raw, selectBytes[std::size_t(i)].constData());
            sink += PQgetlength(res, 0, 0);
            PQclear(res);
        }
        rawSelect = std::min(rawSelect, double(t.nsecsElapsed()));
        t.restart();
        for (int i = 0; i < selectRounds; ++i) {
            PGresult *res = PQexecParams(raw, selectBytes[std::size_t(i)].constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            sink += PQgetlength(res, 0, 0);
            PQclear(res);
        }
        rawSelectExt = std::min(rawSelectExt, double(t.nsecsElapsed()));
        t.restart();
        for (int i = 0; i < selectRounds; ++i) {
            auto rs = layer.Execute(selectTexts[std::size_t(i)]);
            sink += rs ? rs->Fields(0).Value().toString().size() : 0;
        }
        layerSelect = std::min(layerSelect, double(t.nsecsElapsed()));
    }

    // 3. 100,000 rows.
    const char *bigSql = "SELECT cod, nombre, importe, alta FROM owner_dunel.bench_big";
    const double rawBig = best([] {}, [&] {
        PGresult *r = PQexec(raw, bigSql);
        const int rows = PQntuples(r), cols = PQnfields(r);
        for (int row = 0; row < rows; ++row)
            for (int c = 0; c < cols; ++c)
                sink += qsizetype(PQgetvalue(r, row, c)[0]);
        PQclear(r);
    });
    int fetched = 0;
    const double layerBig = best([] {}, [&] {
        auto rs = Recordset::create();
        rs->Open(QString::fromLatin1(bigSql), layer);
        fetched = rs->RecordCount();
        for (int row = 0; row < fetched; ++row)
            for (int c = 0; c < rs->fieldCount(); ++c)
                sink += rs->isNull(row, c) ? 0 : 1;
    });
    const double layerBigValues = best([] {}, [&] {
        auto rs = Recordset::create();
        rs->Open(QString::fromLatin1(bigSql), layer);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            for (int c = 0; c < rs->FieldCount(); ++c)
                sink += rs->Fields(c).Value().isValid();
    });

    const double n1 = insertRounds;
    std::printf("single-row INSERT in an open transaction (%d rows, best of %d):\n", insertRounds, repeats);
    std::printf("  raw libpq PQexec         %8.1f us/statement\n", rawInsert / n1 / 1000);
    std::printf("  raw libpq PQexecParams   %8.1f us/statement\n", rawInsertExt / n1 / 1000);
    std::printf("  raw savepoint pipeline   %8.1f us/statement\n", rawInsertSp / n1 / 1000);
    std::printf("  layer Execute            %8.1f us/statement   ratio %.2f (vs PQexec), %.2f (vs PQexecParams), %.2f (vs raw savepoint pipeline)\n",
                layerInsert / n1 / 1000, layerInsert / rawInsert, layerInsert / rawInsertExt, layerInsert / rawInsertSp);
    std::printf("one-row SELECT, no transaction (%d queries):\n", selectRounds);
    std::printf("  raw libpq PQexec         %8.1f us/query\n", rawSelect / selectRounds / 1000);
    std::printf("  raw libpq PQexecParams   %8.1f us/query\n", rawSelectExt / selectRounds / 1000);
    std::printf("  layer Execute+Recordset  %8.1f us/query       ratio %.2f (vs PQexec), %.2f (vs PQexecParams)\n",
                layerSelect / selectRounds / 1000, layerSelect / rawSelect, layerSelect / rawSelectExt);
    std::printf("fetching %d rows x 4 columns:\n", fetched);
    std::printf("  raw PQexec + PQgetvalue loop        %8.1f ms\n", rawBig / 1e6);
    std::printf("  layer Recordset::Open + cell loop   %8.1f ms   ratio %.2f\n", layerBig / 1e6, layerBig / rawBig);
    std::printf("  layer Open + every Value() as QVariant %5.1f ms   ratio %.2f\n", layerBigValues / 1e6, layerBigValues / rawBig);
    std::printf("(failed statements: %d; checksum %lld)\n", failures, static_cast<long long>(sink));
    PQfinish(raw);
    layer.Close();
    return failures == 0 ? 0 : 1;
}
