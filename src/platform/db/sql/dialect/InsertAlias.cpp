#include "platform/db/sql/dialect/Rewriter.h"

// INSERT INTO owner.table alias (…): PostgreSQL takes a table alias in an INSERT only after AS.
namespace zub::db::sql::dialect {

std::size_t insertAliasAt(const TokenList &t, std::size_t into, std::size_t end)
{
    std::size_t i = nextSignificant(t, into);
    // The table name: word or quoted identifier, then any number of ". part".
    if (i >= end || (t[i].kind != TokenKind::Word && t[i].kind != TokenKind::QuotedIdent))
        return npos;
    for (;;) {
        const std::size_t dot = nextSignificant(t, i);
        if (dot >= end || !t[dot].isPunct(u'.'))
            break;
        i = nextSignificant(t, dot);
        if (i >= end || (t[i].kind != TokenKind::Word && t[i].kind != TokenKind::QuotedIdent))
            return npos;
    }
    const std::size_t alias = nextSignificant(t, i);
    if (alias >= end || t[alias].kind != TokenKind::Word)
        return npos;
    if (t[alias].is(u"VALUES") || t[alias].is(u"SELECT") || t[alias].is(u"WITH") || t[alias].is(u"DEFAULT")
        || t[alias].is(u"AS") || t[alias].is(u"OVERRIDING"))
        return npos;
    const std::size_t after = nextSignificant(t, alias);
    if (after < end && (t[after].isPunct(u'(') || t[after].is(u"VALUES") || t[after].is(u"SELECT")))
        return alias;
    return npos;
}

} // namespace zub::db::sql::dialect
