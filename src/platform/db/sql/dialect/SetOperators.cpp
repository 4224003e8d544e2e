#include "platform/db/sql/dialect/Rewriter.h"

// Oracle evaluates UNION, INTERSECT and MINUS from left to right with equal precedence;
// PostgreSQL binds INTERSECT tighter. MINUS becomes EXCEPT, and where an INTERSECT follows
// another operator the left side is parenthesised so the order stays Oracle's.
namespace zub::db::sql::dialect {

QString rewriteSetOperators(Rewriter &r, const std::vector<SetOperand> &operands)
{
    const TokenList &t = r.t;
    bool regroup = false;
    for (std::size_t k = 2; k < operands.size(); ++k)
        if (operands[k].op.startsWith(QLatin1String("INTERSECT")))
            regroup = true;

    // A trailing ORDER BY belongs to the whole query, not to the last operand.
    Span last = operands.back().span;
    QString trailer;
    if (regroup) {
        const std::size_t first = firstIn(t, last.b, last.e);
        if (first < last.e && t[first].is(u"SELECT")) {
            const QueryBlock q = parseBlock(t, last);
            if (q.orderBy.valid()) {
                std::size_t kw = prevSignificant(t, q.orderBy.b, last.b); // BY
                kw = prevSignificant(t, kw, last.b);                          // ORDER
                trailer = QStringLiteral(" ORDER BY") + r.span(q.orderBy);
                last.e = kw;
            }
        }
    }

    QString out;
    for (std::size_t k = 0; k < operands.size(); ++k) {
        const Span s = k + 1 == operands.size() ? last : operands[k].span;
        const std::size_t first = firstIn(t, s.b, s.e);
        QString text;
        if (first < s.e && t[first].isPunct(u'('))
            text = r.span(s);
        else
            text = r.block(s);
        if (k == 0) {
            out = text;
            continue;
        }
        if (regroup)
            out = u'(' + out.trimmed() + QStringLiteral(") ");
        out += operands[k].op + u' ' + text;
    }
    return out + trailer;
}

} // namespace zub::db::sql::dialect
