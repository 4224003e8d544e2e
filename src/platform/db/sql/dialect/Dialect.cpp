#include "platform/db/sql/dialect/Dialect.h"

namespace zub::db::sql {

bool applyDialectRewrites(TokenList &tokens, QString &error)
{
    Q_UNUSED(tokens);
    Q_UNUSED(error);
    return true;
}

} // namespace zub::db::sql
