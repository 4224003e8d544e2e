#pragma once

#include "platform/db/Error.h"
#include "platform/db/sql/Translator.h"

#include <libpq-fe.h>

namespace zub::db::detail {

// An error with an Oracle number and Oracle's wording: "ORA-00054: ...".
Error oracleError(int nativeError, const QString &text, const QString &sqlState = QString());

// The Oracle form of a statement's error result. `statement` (may be null) tells INSERT from DELETE
// for foreign keys and blocks from plain SQL for compile errors.
Error mapResultError(const PGresult *result, const sql::Translation *statement);

// The Oracle form of a connection failure, from libpq's verbose error text (there is no result
// at connect time). The text is checked so that no password can be copied into the description.
Error mapConnectError(const QString &libpqMessage);

// Errors of a connection that broke while in use: 28 when the server ended the session, 3113
// otherwise.
Error mapLostConnection(const QString &libpqMessage);

} // namespace zub::db::detail
