#pragma once

#include "platform/db/sql/Tokenizer.h"

#include <QString>

namespace zub::db::sql {

// The structural Oracle rewrites of one statement, run before the token-level ones
// ('' literals, SYSDATE, USER, seq.NEXTVAL, dual, ||): START WITH / CONNECT BY becomes a
// recursive query in Oracle's depth-first order, (+) becomes LEFT JOIN, MINUS becomes EXCEPT
// (set operators evaluated left to right), DECODE and NVL become CASE and coalesce,
// INSERT INTO t alias gets its AS, and identifiers such as serial# are quoted.
// The tokens are replaced by those of the PostgreSQL text; literals, quoted identifiers and
// comments come out unchanged. On a construct that cannot be translated the result is false,
// `error` names it and `tokens` are left as they were: nothing half-translated is sent.
// Account statements (CREATE/ALTER/DROP USER, GRANT, REVOKE, DISABLE/ENABLE CONSTRAINT) come out
// as a SELECT of the database functions that do the work; `oracleDdl`, when given, is set for
// them, so the session layer commits pending work first and runs them on their own as Oracle does.
bool applyDialectRewrites(TokenList &tokens, QString &error, bool *oracleDdl = nullptr);

} // namespace zub::db::sql
