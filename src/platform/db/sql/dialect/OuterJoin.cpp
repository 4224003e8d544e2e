#include "platform/db/sql/dialect/Rewriter.h"

#include <QSet>

// Oracle's (+) outer joins as LEFT JOINs. Every condition in which a table's columns carry (+)
// goes into that table's ON, constants included: left in WHERE, "d.x(+) = 1" would turn the
// outer join back into an inner one. The other conditions stay in WHERE. Tables are joined in
// FROM order, each optional table after every table its ON refers to.
namespace zub::db::sql::dialect {

namespace {

struct Conjunct
{
    Span span;
    QString optional;   // key of the table whose columns carry (+); empty for a plain condition
    QSet<QString> refs; // keys of the other tables it names
};

// The qualifier key of the column that ends just before token `open` (the '(' of a marker),
// or an empty string when the column is not qualified.
QString qualifierBefore(const TokenList &t, std::size_t open, std::size_t floor, bool *isColumn)
{
    *isColumn = false;
    const std::size_t col = prevSignificant(t, open, floor);
    if (col == npos || (t[col].kind != TokenKind::Word && t[col].kind != TokenKind::QuotedIdent))
        return QString();
    *isColumn = true;
    const std::size_t dot = prevSignificant(t, col, floor);
    if (dot == npos || !t[dot].isPunct(u'.'))
        return QString();
    const std::size_t q = prevSignificant(t, dot, floor);
    if (q == npos)
        return QString();
    return t[q].text.toLower();
}

} // namespace

QString rewriteOuterJoin(Rewriter &r, const QueryBlock &q, Span s)
{
    const TokenList &t = r.t;
    if (!q.from.valid()) {
        r.fail(QStringLiteral("(+) en una consulta sin FROM"));
        return QString();
    }
    std::vector<FromItem> items;
    QSet<QString> keys;
    for (const Span &piece : splitCommas(t, q.from)) {
        FromItem item = parseFromItem(t, piece);
        for (std::size_t i = piece.b; i < piece.e; ++i) {
            if (t[i].is(u"JOIN")) {
                r.fail(QStringLiteral("(+) mezclado con JOIN en la misma consulta"));
                return QString();
            }
        }
        if (item.key.isEmpty()) {
            r.fail(QStringLiteral("elemento vacío en la lista FROM"));
            return QString();
        }
        keys.insert(item.key);
        items.push_back(item);
    }

    bool sawOr = false;
    const auto pieces = splitConjuncts(t, q.where, &sawOr);
    std::vector<Conjunct> conjuncts;
    for (const Span &piece : pieces) {
        Conjunct c{piece, QString(), {}};
        int depth = 0;
        for (std::size_t i = piece.b; i < piece.e; ++i) {
            const Token &tok = t[i];
            if (tok.isPunct(u'(') && depth > 0) {
                // Markers inside a subquery belong to that subquery's own block.
                ++depth;
                continue;
            }
            if (tok.isPunct(u'(')) {
                const std::size_t plus = nextSignificant(t, i);
                const std::size_t close = plus < piece.e ? nextSignificant(t, plus) : npos;
                if (plus < piece.e && t[plus].isOperator(u"+") && close < piece.e && t[close].isPunct(u')')) {
                    bool isColumn = false;
                    const QString key = qualifierBefore(t, i, piece.b, &isColumn);
                    if (!isColumn || key.isEmpty() || !keys.contains(key)) {
                        r.fail(QStringLiteral("(+) sobre una columna sin el alias de su tabla (posición %1)").arg(tok.pos + 1));
                        return QString();
                    }
                    if (!c.optional.isEmpty() && c.optional != key) {
                        r.fail(QStringLiteral("una condición con (+) sobre dos tablas (posición %1)").arg(tok.pos + 1));
                        return QString();
                    }
                    c.optional = key;
                    for (std::size_t k = i; k <= close; ++k)
                        r.skip[k] = true;
                    i = close;
                    continue;
                }
                ++depth;
                continue;
            }
            if (tok.isPunct(u')')) {
                --depth;
                continue;
            }
            if ((tok.kind == TokenKind::Word || tok.kind == TokenKind::QuotedIdent)) {
                const std::size_t dot = nextSignificant(t, i);
                if (dot < piece.e && t[dot].isPunct(u'.') && keys.contains(tok.text.toLower())) {
                    const std::size_t before = prevSignificant(t, i, piece.b);
                    if (before == npos || !t[before].isPunct(u'.'))
                        c.refs.insert(tok.text.toLower());
                }
            }
        }
        if (!c.optional.isEmpty())
            c.refs.remove(c.optional);
        conjuncts.push_back(c);
    }
    bool anyOuter = false;
    for (const Conjunct &c : conjuncts)
        anyOuter = anyOuter || !c.optional.isEmpty();
    if (sawOr && anyOuter) {
        r.fail(QStringLiteral("(+) en una condición con OR"));
        return QString();
    }

    // The ON of each optional table, and the tables it has to follow.
    QSet<QString> optional;
    for (const Conjunct &c : conjuncts)
        if (!c.optional.isEmpty())
            optional.insert(c.optional);

    QString from;
    QSet<QString> placed;
    std::vector<bool> done(items.size(), false);
    for (std::size_t round = 0; round < items.size(); ++round) {
        std::size_t pick = npos;
        for (std::size_t k = 0; k < items.size() && pick == npos; ++k) {
            if (done[k])
                continue;
            if (!optional.contains(items[k].key)) {
                pick = k;
                break;
            }
            bool ready = !placed.isEmpty();
            for (const Conjunct &c : conjuncts)
                if (c.optional == items[k].key)
                    for (const QString &ref : c.refs)
                        if (!placed.contains(ref))
                            ready = false;
            if (ready)
                pick = k;
        }
        if (pick == npos) {
            r.fail(QStringLiteral("las tablas unidas con (+) forman un ciclo"));
            return QString();
        }
        const FromItem &item = items[pick];
        const QString itemText = r.span(item.span).trimmed();
        if (placed.isEmpty()) {
            from = u' ' + itemText;
        } else if (optional.contains(item.key)) {
            QStringList on;
            for (const Conjunct &c : conjuncts)
                if (c.optional == item.key)
                    on << r.span(c.span).trimmed();
            from += QStringLiteral(" LEFT JOIN ") + itemText + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
        } else {
            from += QStringLiteral(" CROSS JOIN ") + itemText;
        }
        placed.insert(item.key);
        done[pick] = true;
    }

    QStringList where;
    for (const Conjunct &c : conjuncts)
        if (c.optional.isEmpty())
            where << r.span(c.span).trimmed();

    const std::size_t selectWord = firstIn(t, s.b, s.e);
    QString out = r.span(s.b, selectWord) + t[selectWord].text + r.span(q.select) + QStringLiteral("FROM") + from;
    if (!where.isEmpty())
        out += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    out += u' ';
    // Whatever follows WHERE (GROUP BY, ORDER BY, FOR UPDATE) is kept as written.
    if (q.where.e < s.e)
        out += r.span(q.where.e, s.e);
    return out;
}

} // namespace zub::db::sql::dialect
