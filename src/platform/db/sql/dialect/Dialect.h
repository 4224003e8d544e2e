#pragma once

#include "platform/db/sql/Tokenizer.h"

#include <QString>

namespace zub::db::sql {

// The structural Oracle rewrites (hierarchical queries, outer-join markers, set operators,
// DECODE/NVL, call escapes, account statements, dictionary names). Runs on the tokens of one
// statement before the translator's own token-level rewrites, so it still sees the literals as the
// program wrote them ('' included). Returns false with `error` naming the construct when the text
// cannot be run; the tokens are then discarded.
bool applyDialectRewrites(TokenList &tokens, QString &error);

} // namespace zub::db::sql
