#include "platform/db/sql/dialect/Rewriter.h"

// NVL(a, b): coalesce keeps Oracle's meaning once '' has become NULL, which the later pass
// of the translator does for every '' literal.
namespace zub::db::sql::dialect {

QString rewriteNvl(Rewriter &r, std::size_t word, std::size_t close)
{
    const TokenList &t = r.t;
    const std::size_t open = nextSignificant(t, word);
    const auto args = splitCommas(t, {open + 1, close});
    if (args.size() != 2 || firstIn(t, args[0].b, args[0].e) >= args[0].e || firstIn(t, args[1].b, args[1].e) >= args[1].e) {
        r.fail(QStringLiteral("NVL necesita dos argumentos (posición %1)").arg(t[word].pos + 1));
        return QString();
    }
    return QStringLiteral("coalesce(") + r.span(args[0]).trimmed() + QStringLiteral(", ") + r.span(args[1]).trimmed() + u')';
}

} // namespace zub::db::sql::dialect
