/*
 * Runs translated Oracle statements over one libpq connection and makes the server behave like an
 * Oracle session. open connects, and close rolls back pending work and disconnects. run sorts each
 * statement by kind: commits, rollbacks, DDL and savepoints run directly, and any other statement
 * that joins or opens a transaction is wrapped in BEGIN or a savepoint, so that a failure undoes
 * only that statement. The wrapped statements go out either as one simple-protocol message through
 * oneMessage or as a pipeline, and run reads the statement's own result at index 1. Every failure
 * passes through fail and checkAlive, which turn it into an Oracle error in m_errors and mark the
 * connection lost once it breaks.
 */
#include "platform/db/detail/Session.h"

#include "platform/db/detail/ErrorMap.h"

#include <poll.h>

#include <utility>

namespace zub::db::detail {
namespace {

// One fixed savepoint name serves every wrapped statement: run releases it after success, and
// after failure rolls back to it and then releases it.
constexpr const char *savepointSql = "SAVEPOINT zub_stmt";
constexpr const char *releaseSql = "RELEASE SAVEPOINT zub_stmt";
constexpr const char *undoSql = "ROLLBACK TO SAVEPOINT zub_stmt; RELEASE SAVEPOINT zub_stmt";
// Reads the flag a block set and clears it in the same row; the true argument of current_setting
// gives NULL instead of an error when the flag was never set, and the true argument of set_config
// limits the clearing to the current transaction.
constexpr const char *blockFlagSql =
    "SELECT pg_catalog.current_setting('zub.block_txn', true), pg_catalog.set_config('zub.block_txn', '', true)";

// Installed after connecting so that server notices are dropped instead of going to libpq's
// default notice processor.
void ignoreNotice(void *, const char *) {}

// Both plain command completion and row-returning results count as success; PQresultStatus of a
// null result is PGRES_FATAL_ERROR, so a missing result counts as failure.
bool succeeded(const PGresult *r)
{
    const auto st = PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

// Server types by oid; what is not here is looked up once per session by its category.
bool builtinKind(Oid type, ValueKind &kind)
{
    switch (type) {
    case 21: case 23: kind = ValueKind::Int; return true;           // int2, int4
    case 20: kind = ValueKind::BigInt; return true;                  // int8
    case 1700: kind = ValueKind::Numeric; return true;               // numeric
    case 700: case 701: kind = ValueKind::Float; return true;        // float4, float8
    case 16: kind = ValueKind::Bool; return true;
    case 1114: case 1184: kind = ValueKind::DateTime; return true;   // timestamp, timestamptz
    case 1082: kind = ValueKind::Date; return true;
    case 17: kind = ValueKind::Binary; return true;
    case 25: case 1043: case 1042: case 18: case 19: kind = ValueKind::Text; return true;
    // Unlisted oids leave kind untouched, so the caller's default survives.
    default: return false;
    }
}

// Builds the column description from the kind, the server type and its type modifier; the server
// reports the modifier as -1 when the column has none, which selects each default branch below.
FieldInfo describe(ValueKind kind, Oid type, int mod)
{
    FieldInfo f;
    f.pgType = int(type);
    switch (kind) {
    case ValueKind::Int:
        f.type = adInteger;
        // int2 reports 5 digits of precision, int4 reports 10.
        f.precision = type == 21 ? 5 : 10;
        f.definedSize = 4;
        break;
    case ValueKind::BigInt:
        // int8 values can exceed a 4-byte integer, so they are described as 19-digit numerics.
        f.type = adNumeric;
        f.precision = 19;
        f.definedSize = 19;
        break;
    case ValueKind::Numeric:
        f.type = adNumeric;
        // The modifier is (precision << 16 | scale) + 4: numeric(10,2) arrives as 655366, and
        // 655366 - 4 = 655362 = 10 << 16 | 2 gives precision 10 and scale 2.
        if (mod >= 4) {
            f.precision = ((mod - 4) >> 16) & 0xffff;
            f.numericScale = (mod - 4) & 0xffff;
        } else {
            f.precision = 38; // NUMBER without precision
        }
        f.definedSize = f.precision;
        break;
    case ValueKind::Float:
        // Floats are described as 38-digit numerics, the same as NUMBER without precision.
        f.type = adNumeric;
        f.precision = 38;
        f.definedSize = 38;
        break;
    case ValueKind::Bool:
        f.type = adBoolean;
        f.definedSize = 2;
        break;
    case ValueKind::DateTime:
    case ValueKind::Date:
        f.type = adDBTimeStamp;
        f.precision = 19;
        f.definedSize = 16;
        break;
    case ValueKind::Binary:
        f.type = adLongVarBinary;
        f.definedSize = 2147483647;
        break;
    case ValueKind::Text:
        f.type = adVarChar;
        // Type 19 has a fixed width of 64; for the others the modifier is the length plus 4, so
        // varchar(20) arrives as 24 and gives 20.
        if (type == 19)
            f.definedSize = 64;
        else if (mod >= 4)
            f.definedSize = mod - 4;
        else
            f.definedSize = 4000; // VARCHAR2 without a length holds at most this
        break;
    }
    return f;
}

// The parameters as libpq takes them: a null pointer for NULL.
std::vector<const char *> paramPointers(const ParamValues *params)
{
    std::vector<const char *> values;
    if (params) {
        values.reserve(params->size());
        // The pointers borrow the QByteArrays inside *params, so the vector must not outlive them.
        for (const auto &p : *params)
            values.push_back(p ? p->constData() : nullptr);
    }
    return values;
}

} // namespace

Session::~Session()
{
    close();
}

// Any earlier connection is closed and earlier errors are cleared first, so a failed open leaves
// the session closed with only this attempt's error.
bool Session::open(const std::vector<std::pair<QByteArray, QByteArray>> &params)
{
    close();
    m_errors.Clear();
    m_lost = false;
    std::vector<const char *> keys;
    std::vector<const char *> values;
    for (const auto &[k, v] : params) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    // libpq reads both arrays up to a null entry; the 0 passed below keeps a dbname value from
    // being expanded as a connection string.
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // Started asynchronously only to switch libpq to verbose errors before the server answers:
    // at connect time there is no result, and the SQLSTATE is only in the verbose text.
    ConnPtr conn(PQconnectStartParams(keys.data(), values.data(), 0));
    // A null handle means libpq could not even allocate the connection object.
    if (!conn) {
        addError(oracleError(1034, QStringLiteral("ORACLE not available")));
        return false;
    }
    PQsetErrorVerbosity(conn.get(), PQERRORS_VERBOSE);
    // Polling starts as if PQconnectPoll had asked to write, as libpq requires right after
    // PQconnectStartParams.
    PostgresPollingStatusType st = PGRES_POLLING_WRITING;
    while (PQstatus(conn.get()) != CONNECTION_BAD && st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED) {
        pollfd pfd{PQsocket(conn.get()), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (pfd.fd < 0)
            break;
        // Each wait is limited to 60 seconds; a timeout or a poll error ends the loop, and the
        // status check below then reports the failure.
        if (::poll(&pfd, 1, 60000) <= 0)
            break;
        st = PQconnectPoll(conn.get());
    }
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        addError(mapConnectError(QString::fromUtf8(PQerrorMessage(conn.get()))));
        return false;
    }
    // The verbose text was only needed for mapConnectError; later errors use the default form.
    PQsetErrorVerbosity(conn.get(), PQERRORS_DEFAULT);
    PQsetNoticeProcessor(conn.get(), ignoreNotice, nullptr);
    m_conn = std::move(conn);
    return true;
}

void Session::close()
{
    if (!m_conn)
        return;
    // A broken connection is not asked to roll back, because the server discards the open
    // transaction when the session ends.
    if (!m_lost && PQtransactionStatus(m_conn.get()) != PQTRANS_IDLE)
        ResultPtr(PQexec(m_conn.get(), "ROLLBACK"));
    m_conn.reset();
    // Oids of domains and extension types belong to one database, so the cache is dropped together
    // with the connection.
    m_typeKinds.clear();
}

bool Session::inTransaction() const
{
    if (!m_conn)
        return false;
    const auto st = PQtransactionStatus(m_conn.get());
    // A command in progress and an aborted transaction both count as being inside a transaction.
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

ResultPtr Session::execSingle(const QByteArray &sql, const ParamValues *params)
{
    const std::vector<const char *> values = paramPointers(params);
    // Null type oids let the server infer each parameter's type; the values are sent as text and
    // results come back in text format.
    return ResultPtr(PQexecParams(m_conn.get(), sql.constData(), int(values.size()), nullptr,
                                  values.empty() ? nullptr : values.data(), nullptr, nullptr, 0));
}

// Sends the statements as one pipeline (one round trip); `results` receives one result per
// statement. Parameters go to the statement at `stmtIndex` only.
bool Session::pipeline(const std::vector<const char *> &sqls, std::size_t stmtIndex, const ParamValues *params,
                       std::vector<ResultPtr> &results)
{
    PGconn *c = m_conn.get();
    results.clear();
    // libpq refuses pipeline mode unless the connection is idle; the caller then sees only the
    // false return.
    if (!PQenterPipelineMode(c))
        return false;
    const std::vector<const char *> values = paramPointers(params);
    bool sent = true;
    for (std::size_t i = 0; i < sqls.size() && sent; ++i) {
        // With stmtIndex 1, BEGIN or SAVEPOINT goes without parameters and the statement gets all
        // of them.
        const bool withParams = i == stmtIndex && !values.empty();
        sent = PQsendQueryParams(c, sqls[i], withParams ? int(values.size()) : 0, nullptr,
                                 withParams ? values.data() : nullptr, nullptr, nullptr, 0) == 1;
    }
    // A send failure leaves results empty; m_lost is set only when the connection itself broke.
    if (!sent || !PQpipelineSync(c)) {
        m_lost = PQstatus(c) == CONNECTION_BAD;
        PQexitPipelineMode(c);
        return false;
    }
    // The results of each statement end with a null from PQgetResult, and the last one kept is its
    // final status. After a failure the server skips the rest, which libpq reports as
    // PGRES_PIPELINE_ABORTED, so run looks for the first fatal result.
    for (std::size_t i = 0; i < sqls.size(); ++i) {
        ResultPtr last;
        while (PGresult *r = PQgetResult(c))
            last.reset(r);
        results.push_back(std::move(last));
        if (PQstatus(c) == CONNECTION_BAD)
            break;
    }
    // The sync point closes the pipeline.
    while (PGresult *r = PQgetResult(c)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(c);
    // Padding leaves one slot per statement so callers can index by position; run counts an empty
    // slot as a failure.
    while (results.size() < sqls.size())
        results.emplace_back();
    return PQstatus(c) != CONNECTION_BAD;
}

// Sends several statements as one simple-protocol message and collects one result per statement
// (fewer when one fails: the server stops there).
bool Session::oneMessage(const QByteArray &sql, std::size_t expected, std::vector<ResultPtr> &results)
{
    PGconn *c = m_conn.get();
    results.clear();
    if (!PQsendQuery(c, sql.constData())) {
        m_lost = PQstatus(c) == CONNECTION_BAD;
        return false;
    }
    // Reading until null is required before the connection takes another command; results beyond
    // expected are cleared instead of kept.
    while (PGresult *r = PQgetResult(c)) {
        if (results.size() < expected)
            results.emplace_back(r);
        else
            PQclear(r);
    }
    return PQstatus(c) != CONNECTION_BAD;
}

// Returns true while the connection is up. Otherwise the first loss is reported with the error
// mapped from the failed result's text and the connection's text, and every later call reports
// 3114.
bool Session::checkAlive(const PGresult *failed)
{
    if (m_conn && PQstatus(m_conn.get()) == CONNECTION_OK)
        return true;
    QString message = failed ? QString::fromUtf8(PQresultErrorMessage(failed)) : QString();
    if (m_conn)
        message += QString::fromUtf8(PQerrorMessage(m_conn.get()));
    if (!m_lost)
        addError(mapLostConnection(message));
    else
        addError(oracleError(3114, QStringLiteral("not connected to ORACLE")));
    m_lost = true;
    return false;
}

// Used on every failure path, and always returns false so callers can return its value. A dead
// connection is reported by checkAlive alone; a server error result is mapped with the statement
// for context; anything else, such as a null result or a non-error status, becomes 3113.
bool Session::fail(const PGresult *result, const sql::Translation *statement)
{
    if (!checkAlive(result))
        return false;
    if (result && PQresultStatus(result) == PGRES_FATAL_ERROR)
        addError(mapResultError(result, statement));
    else
        addError(oracleError(3113, QStringLiteral("end-of-file on communication channel")));
    return false;
}

// Text is the fallback when the lookup query fails or finds no row, and that answer is cached too,
// so each oid costs at most one query per connection.
ValueKind Session::kindOf(Oid type)
{
    ValueKind kind = ValueKind::Text;
    if (builtinKind(type, kind))
        return kind;
    const auto it = m_typeKinds.constFind(type);
    if (it != m_typeKinds.cend())
        return *it;
    // Domains (the date of the Oracle extension) and extension types read by their category.
    const QByteArray oid = QByteArray::number(type);
    const char *values[] = {oid.constData()};
    ResultPtr r(PQexecParams(m_conn.get(),
                             "SELECT t.typcategory, coalesce(nullif(t.typbasetype, 0), t.oid) FROM pg_catalog.pg_type t WHERE t.oid = $1::oid",
                             1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1) {
        // The query returns the domain's base type, or the type itself when it is not a domain, so
        // a domain over a built-in type reads as that type.
        const Oid base = Oid(QByteArray(PQgetvalue(r.get(), 0, 1)).toUInt());
        if (!builtinKind(base, kind)) {
            // The server's type categories: N numeric, D date/time, B boolean; every other
            // category is read as text.
            switch (PQgetvalue(r.get(), 0, 0)[0]) {
            case 'N': kind = ValueKind::Numeric; break;
            case 'D': kind = ValueKind::DateTime; break;
            case 'B': kind = ValueKind::Bool; break;
            default: kind = ValueKind::Text; break;
            }
        }
    }
    m_typeKinds.insert(type, kind);
    return kind;
}

// ResultData takes ownership of the libpq result, so the rows are read later from the server's
// buffer, and only the visible columns are described.
std::shared_ptr<ResultData> Session::makeRows(ResultPtr result, const sql::Translation &statement)
{
    auto data = std::make_shared<ResultData>();
    PGresult *r = result.get();
    int cols = PQnfields(r);
    // A table the program addresses by ROWID carries a trailing rowid column that no Oracle
    // query shows unless it names it.
    if (cols > 0 && !statement.namesRowid && qstrcmp(PQfname(r, cols - 1), "rowid") == 0)
        --cols;
    data->fields.reserve(std::size_t(cols));
    data->kinds.reserve(std::size_t(cols));
    for (int c = 0; c < cols; ++c) {
        const Oid type = PQftype(r, c);
        const ValueKind kind = kindOf(type);
        FieldInfo f = describe(kind, type, PQfmod(r, c));
        const QString name = QString::fromUtf8(PQfname(r, c));
        // The server folds unquoted names to lower case; they are upper-cased as Oracle reports
        // them, unless the statement quoted that exact name.
        f.name = statement.quotedNames.contains(name) ? name : name.toUpper();
        data->fields.push_back(f);
        data->kinds.push_back(kind);
    }
    data->rows = PQntuples(r);
    data->result = std::move(result);
    return data;
}

bool Session::commit()
{
    // With no connection, or one already lost, the answer and the error come from checkAlive.
    if (!m_conn || m_lost)
        return checkAlive(nullptr);
    if (PQtransactionStatus(m_conn.get()) == PQTRANS_IDLE)
        return true;
    ResultPtr r(PQexec(m_conn.get(), "COMMIT"));
    if (!succeeded(r.get())) {
        // replaySettings reruns the SETs made inside the transaction only if the failed COMMIT
        // left the connection idle.
        replaySettings();
        return fail(r.get(), nullptr);
    }
    // The server answers a COMMIT of an aborted transaction with ROLLBACK: never a success.
    if (qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0) {
        replaySettings();
        addError(oracleError(2091, QStringLiteral("transaction rolled back")));
        return false;
    }
    // After a real commit the SETs are permanent, so nothing needs replaying.
    m_settingsInTransaction.clear();
    return true;
}

// When the set reaches 4096 shapes it is cleared as a whole, which bounds memory; a forgotten
// shape takes the pipeline path again until it is learned again.
void Session::rememberShape(const QString &shape)
{
    if (m_parsedShapes.size() >= 4096)
        m_parsedShapes.clear();
    m_parsedShapes.insert(shape);
}

// The list is taken and emptied first, so it is dropped even when it cannot be replayed. Replaying
// happens only once the connection is idle, and the result of each SET is ignored.
void Session::replaySettings()
{
    const QList<QByteArray> settings = std::exchange(m_settingsInTransaction, {});
    if (!m_conn || PQtransactionStatus(m_conn.get()) != PQTRANS_IDLE)
        return;
    for (const QByteArray &sql : settings)
        ResultPtr(PQexec(m_conn.get(), sql.constData()));
}

bool Session::rollback()
{
    if (!m_conn || m_lost)
        return checkAlive(nullptr);
    if (PQtransactionStatus(m_conn.get()) == PQTRANS_IDLE)
        return true;
    ResultPtr r(PQexec(m_conn.get(), "ROLLBACK"));
    if (!succeeded(r.get()))
        return fail(r.get(), nullptr);
    // SETs made inside the rolled-back transaction are run again, because Oracle keeps session
    // settings across a rollback.
    replaySettings();
    return true;
}

// flag is the blockFlagSql row; a missing or malformed one is reported as a failure. Any value
// other than commit or rollback leaves the transaction as it is.
bool Session::finishBlock(const PGresult *flag)
{
    if (!flag || PQresultStatus(flag) != PGRES_TUPLES_OK || PQntuples(flag) != 1)
        return fail(flag, nullptr);
    const char *what = PQgetvalue(flag, 0, 0);
    if (qstrcmp(what, "commit") == 0)
        return commit();
    if (qstrcmp(what, "rollback") == 0)
        return rollback();
    return true;
}

Outcome Session::run(const sql::Translation &st, const ParamValues *params)
{
    using sql::StatementKind;
    Outcome out;
    // Errors of the previous call are cleared, so errors() describes only this statement.
    m_errors.Clear();
    if (!m_conn || m_lost) {
        addError(oracleError(3114, QStringLiteral("not connected to ORACLE")));
        return out;
    }
    if (!st.ok()) {
        addError(oracleError(900, QStringLiteral("invalid SQL statement: %1").arg(st.error)));
        return out;
    }
    PGconn *c = m_conn.get();
    if (PQtransactionStatus(c) == PQTRANS_INERROR) // never left so by us; start clean
        ResultPtr(PQexec(c, "ROLLBACK"));

    // finish marks success and stores either the rows or the affected count; PQcmdTuples gives an
    // empty string for commands without a count, which becomes -1.
    auto finish = [&](ResultPtr r) {
        out.ok = true;
        // DDL done by database functions answers with a row; Oracle's DDL returns none.
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQnfields(r.get()) > 0 && st.kind != StatementKind::Ddl) {
            out.rows = makeRows(std::move(r), st);
        } else {
            const char *n = PQcmdTuples(r.get());
            out.affected = (n && *n) ? QByteArray(n).toLongLong() : -1;
        }
    };

    switch (st.kind) {
    case StatementKind::Empty:
        out.ok = true;
        return out;
    case StatementKind::Commit:
        out.ok = commit();
        return out;
    case StatementKind::Rollback:
        out.ok = rollback();
        return out;
    case StatementKind::Ddl: {
        // Oracle commits pending work before DDL, even when the DDL then fails.
        if (!commit())
            return out;
        ResultPtr r = execSingle(st.text.toUtf8(), params);
        if (!succeeded(r.get())) {
            fail(r.get(), &st);
            return out;
        }
        finish(std::move(r));
        return out;
    }
    // The session is put in a transaction first because the server rejects SAVEPOINT outside a
    // transaction block.
    case StatementKind::Savepoint: {
        // The program's own savepoints: inside its transaction, not under ours (releasing ours
        // would release them too).
        if (PQtransactionStatus(c) == PQTRANS_IDLE)
            ResultPtr(PQexec(c, "BEGIN"));
        ResultPtr r = execSingle(st.text.toUtf8(), params);
        if (!succeeded(r.get())) {
            fail(r.get(), &st);
            // A failed savepoint command aborts the transaction, so it is rolled back to leave the
            // session usable.
            if (PQtransactionStatus(c) == PQTRANS_INERROR)
                ResultPtr(PQexec(c, "ROLLBACK"));
            return out;
        }
        finish(std::move(r));
        return out;
    }
    default:
        break;
    }

    const bool idle = PQtransactionStatus(c) == PQTRANS_IDLE;
    const QByteArray text = st.text.toUtf8();
    // A statement that neither joins an open transaction nor opens one runs alone, with no
    // wrapper.
    if (idle && !st.opensTransaction) {
        // On its own: the simple protocol (one message, the cheapest) when the text is one
        // statement without parameters.
        ResultPtr r = (!st.shape.isEmpty() && (!params || params->empty())) ? ResultPtr(PQexec(c, text.constData()))
                                                                           : execSingle(text, params);
        if (!succeeded(r.get())) {
            fail(r.get(), &st);
            return out;
        }
        finish(std::move(r));
        return out;
    }

    // Index 1 because BEGIN or SAVEPOINT always comes first, in both paths.
    const std::size_t stmtIndex = 1;
    std::vector<ResultPtr> results;
    std::size_t expected = 0;
    // One simple-protocol message when a syntax error cannot cost earlier work: at the start of
    // the transaction (nothing to lose), for blocks (the server only parses "DO" and a quoted
    // body), or for a statement whose shape the server has parsed before. Otherwise one
    // pipeline of separate statements, so that the savepoint is taken before the statement is
    // even parsed.
    const bool noParams = !params || params->empty();
    const bool single = st.parseSafe || !st.shape.isEmpty();
    // Example: outside a transaction, "BEGIN;UPDATE ..." expects 2 results; inside one, "SAVEPOINT
    // zub_stmt;UPDATE ...;RELEASE SAVEPOINT zub_stmt" expects 3; a block that ends the transaction
    // adds the flag query, giving 3 or 4.
    const bool fast = noParams && single && (idle || st.parseSafe || m_parsedShapes.contains(st.shape));
    bool sent = false;
    if (fast) {
        QByteArray sql;
        sql.reserve(text.size() + 96);
        sql += idle ? "BEGIN;" : "SAVEPOINT zub_stmt;";
        sql += text;
        expected = 2;
        // Outside a transaction no release is needed, because BEGIN takes the savepoint's place.
        if (!idle) {
            sql += ";RELEASE SAVEPOINT zub_stmt";
            ++expected;
        }
        if (st.blockEndsTransaction) {
            sql += ';';
            sql += blockFlagSql;
            ++expected;
        }
        sent = oneMessage(sql, expected, results);
    } else {
        std::vector<const char *> sqls;
        sqls.reserve(4);
        if (idle) {
            // The transaction starts with this statement: if it fails, rolling the whole
            // (otherwise empty) transaction back undoes exactly the statement.
            sqls = {"BEGIN", text.constData()};
        } else {
            sqls = {savepointSql, text.constData(), releaseSql};
        }
        if (st.blockEndsTransaction)
            sqls.push_back(blockFlagSql);
        expected = sqls.size();
        sent = pipeline(sqls, stmtIndex, params, results);
    }
    // Any statement result already read feeds the lost-connection text; if the connection still
    // lives, fail with no result reports 3113.
    if (!sent) {
        checkAlive(results.size() > stmtIndex ? results[stmtIndex].get() : nullptr);
        if (!m_lost)
            fail(nullptr, &st);
        return out;
    }
    // Fewer results than expected means the one-message path stopped at a failed statement.
    bool allOk = results.size() == expected;
    for (const auto &r : results)
        allOk = allOk && r && succeeded(r.get());
    if (!allOk) {
        // The first fatal result belongs to the statement that failed; later ones in a pipeline
        // were only aborted.
        const PGresult *culprit = nullptr;
        for (const auto &r : results) {
            if (r && PQresultStatus(r.get()) == PGRES_FATAL_ERROR) {
                culprit = r.get();
                break;
            }
        }
        fail(culprit, &st);
        const char *state = culprit ? PQresultErrorField(culprit, PG_DIAG_SQLSTATE) : nullptr;
        // Any error other than a syntax error (SQLSTATE 42601) shows that the server parsed the
        // shape, so the statement may take the one-message path next time.
        if (!st.shape.isEmpty() && state && qstrcmp(state, "42601") != 0)
            rememberShape(st.shape);
        // Outside a transaction the BEGIN is undone along with everything after it; inside one,
        // only the work since the savepoint is undone, and earlier work stays.
        if (idle)
            ResultPtr(PQexec(c, "ROLLBACK"));
        else if (!m_lost)
            ResultPtr(PQexec(c, undoSql));
        return out;
    }
    if (!st.shape.isEmpty())
        rememberShape(st.shape);
    finish(std::move(results[stmtIndex]));
    // Only SETs run inside an open transaction are recorded, since those are the ones a rollback
    // would undo.
    if (!idle && st.kind == StatementKind::Session && st.verb == QLatin1String("SET"))
        m_settingsInTransaction.append(text);
    // The statement itself succeeded, but the commit or rollback the block asked for may still
    // fail and turn the outcome into a failure.
    if (st.blockEndsTransaction && !finishBlock(results.back().get()))
        out.ok = false;
    return out;
}

} // namespace zub::db::detail
