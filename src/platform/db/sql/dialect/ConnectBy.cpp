#include "platform/db/sql/dialect/Rewriter.h"

// START WITH / CONNECT BY [NOCYCLE] PRIOR as a recursive query:
//
//   WITH RECURSIVE h AS (
//     SELECT a.*, 1 AS zub_lvl, ARRAY[a.ctid] AS zub_path, false AS zub_cyc FROM t a WHERE <start with>
//     UNION ALL
//     SELECT a.*, p.zub_lvl + 1, array_append(p.zub_path, a.ctid), a.ctid = ANY(p.zub_path)
//       FROM h p JOIN t a ON <connect by, PRIOR x as p.x> WHERE NOT p.zub_cyc)
//   [SEARCH DEPTH FIRST BY <sibling keys>, zub_rid SET zub_ord]
//   SELECT <list> FROM h a WHERE <where> ORDER BY a.zub_path (or the sibling order)
//
// Rows come in Oracle's depth-first order, each row's descendants right after it, siblings in
// ORDER SIBLINGS BY order or else in the table's physical order, which is the order of
// insertion for rows never updated. The WHERE clause filters the rows of the finished
// hierarchy without pruning their children, as Oracle does. A row met again among its own
// ancestors is a loop: NOCYCLE leaves it out, otherwise the query fails with ORA-01436.
namespace zub::db::sql::dialect {

namespace {

const QString parentAlias = QStringLiteral("zub_p");

// A name on its own: neither qualified nor aliased (after "." or AS), nor a qualifier or a call
// (before "." or "(").
bool standsAlone(const TokenList &t, std::size_t i, Span s)
{
    const std::size_t prev = prevSignificant(t, i, s.b);
    if (prev != npos && (t[prev].isPunct(u'.') || t[prev].is(u"AS")))
        return false;
    const std::size_t next = nextSignificant(t, i);
    return !(next < s.e && (t[next].isPunct(u'(') || t[next].isPunct(u'.')));
}

bool isColumnWord(const TokenList &t, std::size_t i, Span s)
{
    return t[i].kind == TokenKind::Word && !isExpressionKeyword(t[i]) && standsAlone(t, i, s);
}

bool isLevel(const TokenList &t, std::size_t i, Span s)
{
    return t[i].is(u"LEVEL") && standsAlone(t, i, s);
}

// Every token at depth 0 of the span that `matches` and that no other rewrite has taken yet is
// written as `text(i)`.
template<typename Matches, typename Text>
void substituteAtTop(Rewriter &r, Span s, Matches matches, Text text)
{
    DepthWalk walk;
    for (std::size_t i = s.b; i < s.e; ++i) {
        if (walk.atTop(r.t[i]) && !r.subst.count(i) && matches(i))
            r.subst[i] = text(i);
    }
}

// Every LEVEL at depth 0 of the span is written as `text`.
void replaceLevel(Rewriter &r, Span s, const QString &text)
{
    if (!s.valid())
        return;
    substituteAtTop(r, s, [&](std::size_t i) { return isLevel(r.t, i, s); }, [&](std::size_t) { return text; });
}

// Bare column names at depth 0 get the alias: in the recursive step two relations share them.
void qualifyBare(Rewriter &r, Span s, const QString &alias)
{
    substituteAtTop(r, s, [&](std::size_t i) { return isColumnWord(r.t, i, s); },
                    [&](std::size_t i) { return alias + u'.' + r.t[i].text; });
}

bool mentionsAggregate(const TokenList &t, Span s)
{
    DepthWalk walk;
    for (std::size_t i = s.b; i < s.e; ++i) {
        if (walk.atTop(t[i])
            && (t[i].is(u"COUNT") || t[i].is(u"SUM") || t[i].is(u"MIN") || t[i].is(u"MAX") || t[i].is(u"AVG"))) {
            const std::size_t next = nextSignificant(t, i);
            if (next < s.e && t[next].isPunct(u'('))
                return true;
        }
    }
    return false;
}

} // namespace

QString rewriteConnectBy(Rewriter &r, const QueryBlock &q, Span s)
{
    const TokenList &t = r.t;
    if (!q.connectBy.valid()) {
        r.fail(QStringLiteral("START WITH sin CONNECT BY"));
        return QString();
    }
    if (!q.from.valid()) {
        r.fail(QStringLiteral("CONNECT BY sin FROM"));
        return QString();
    }
    if (q.forUpdate.valid()) {
        r.fail(QStringLiteral("CONNECT BY con FOR UPDATE"));
        return QString();
    }
    const auto fromItems = splitCommas(t, q.from);
    if (fromItems.size() != 1) {
        r.fail(QStringLiteral("CONNECT BY sobre varias tablas"));
        return QString();
    }
    for (std::size_t i = q.from.b; i < q.from.e; ++i) {
        if (t[i].is(u"JOIN")) {
            r.fail(QStringLiteral("CONNECT BY sobre un JOIN"));
            return QString();
        }
    }
    const FromItem item = parseFromItem(t, fromItems.front());
    if (item.key.isEmpty()) {
        r.fail(QStringLiteral("CONNECT BY sin tabla"));
        return QString();
    }
    const QString alias = item.alias.isEmpty() ? item.key : item.alias;
    const QString cte = r.nextName("zub_h");

    // The select list: LEVEL is the row's depth; a * would show the bookkeeping columns.
    for (const Span &piece : splitCommas(t, q.select)) {
        const std::size_t first = firstIn(t, piece.b, piece.e);
        const std::size_t last = lastIn(t, piece.b, piece.e);
        if (first < piece.e && t[last].isOperator(u"*")) {
            r.fail(QStringLiteral("SELECT * en una consulta jerárquica"));
            return QString();
        }
        if (first < piece.e && first == last && isLevel(t, first, piece))
            r.subst[first] = alias + QStringLiteral(".zub_lvl AS level");
    }
    replaceLevel(r, q.select, alias + QStringLiteral(".zub_lvl"));
    replaceLevel(r, q.where, alias + QStringLiteral(".zub_lvl"));
    replaceLevel(r, q.groupBy, alias + QStringLiteral(".zub_lvl"));
    replaceLevel(r, q.having, alias + QStringLiteral(".zub_lvl"));
    if (!q.orderSiblings)
        replaceLevel(r, q.orderBy, alias + QStringLiteral(".zub_lvl"));
    replaceLevel(r, q.startWith, QStringLiteral("1"));

    // CONNECT BY: PRIOR names the parent row, everything else the child.
    DepthWalk walk;
    const Span cb = q.connectBy;
    for (std::size_t i = cb.b; i < cb.e; ++i) {
        const Token &tok = t[i];
        if (!walk.atTop(tok) || tok.kind != TokenKind::Word)
            continue;
        if (tok.is(u"PRIOR")) {
            const std::size_t a = nextSignificant(t, i);
            if (a >= cb.e || (t[a].kind != TokenKind::Word && t[a].kind != TokenKind::QuotedIdent)) {
                r.fail(QStringLiteral("PRIOR seguido de una expresión (posición %1)").arg(tok.pos + 1));
                return QString();
            }
            r.subst[i] = QString();
            for (std::size_t k = i + 1; k < a; ++k)
                r.subst[k] = QString();
            const std::size_t dot = nextSignificant(t, a);
            if (dot < cb.e && t[dot].isPunct(u'.')) {
                const QString qualifier = t[a].text.toLower();
                if (qualifier != item.key && qualifier != alias.toLower()) {
                    r.fail(QStringLiteral("PRIOR sobre otra tabla: %1").arg(t[a].text));
                    return QString();
                }
                r.subst[a] = parentAlias;
                i = dot;
            } else {
                r.subst[a] = parentAlias + u'.' + t[a].text;
                i = a;
            }
            continue;
        }
        if (isLevel(t, i, cb)) {
            r.subst[i] = parentAlias + QStringLiteral(".zub_lvl + 1");
            continue;
        }
    }
    qualifyBare(r, cb, alias);

    // ORDER SIBLINGS BY: keys computed once per row and used by the depth-first ordering.
    QStringList keyColumns;
    QStringList keyExpressions;
    if (q.orderSiblings) {
        int n = 0;
        for (const Span &piece : splitCommas(t, q.orderBy)) {
            Span key = piece;
            const std::size_t last = lastIn(t, piece.b, piece.e);
            if (last != npos && t[last].is(u"DESC")) {
                r.fail(QStringLiteral("ORDER SIBLINGS BY … DESC"));
                return QString();
            }
            if (last != npos && t[last].is(u"ASC"))
                key.e = last;
            qualifyBare(r, key, alias);
            const QString name = QStringLiteral("zub_k%1").arg(++n);
            keyColumns << name;
            keyExpressions << u'(' + r.span(key).trimmed() + QStringLiteral(") AS ") + name;
        }
    }
    const QString table = r.span(item.tableSpan).trimmed();
    const bool siblings = !keyExpressions.isEmpty();
    // Siblings in key order need the keys in the ordering path, which SEARCH builds; otherwise
    // the path of row addresses is the order, and a plain array sorts much faster.
    const QString keys = siblings ? QStringLiteral(", %1.ctid AS zub_rid, ").arg(alias) + keyExpressions.join(QStringLiteral(", ")) : QString();
    const QString recursiveKeys = siblings ? QStringLiteral(", %1.ctid, ").arg(alias) + keyExpressions.join(QStringLiteral(", ")) : QString();

    QString out = QStringLiteral("WITH RECURSIVE %1 AS (SELECT %2.*, 1 AS zub_lvl, ARRAY[%2.ctid] AS zub_path, false AS zub_cyc%3 FROM %4 %2")
                      .arg(cte, alias, keys, table);
    if (q.startWith.valid())
        out += QStringLiteral(" WHERE ") + r.span(q.startWith).trimmed();
    // array_append, not ||: the later passes make || Oracle's null-safe text concatenation.
    out += QStringLiteral(" UNION ALL SELECT %2.*, %5.zub_lvl + 1, array_append(%5.zub_path, %2.ctid), %2.ctid = ANY(%5.zub_path)%3 FROM %1 %5 JOIN %4 %2 ON ")
               .arg(cte, alias, recursiveKeys, table, parentAlias);
    out += r.span(cb).trimmed();
    // A row met again among its ancestors is marked and not followed further.
    out += QStringLiteral(" WHERE NOT %1.zub_cyc)").arg(parentAlias);
    QString orderColumn = QStringLiteral("zub_path");
    QString extra;
    if (siblings) {
        keyColumns << QStringLiteral("zub_rid");
        out += QStringLiteral(" SEARCH DEPTH FIRST BY %1 SET zub_ord").arg(keyColumns.join(QStringLiteral(", ")));
        // A * over the recursive query leaves the ordering column out, hence its own name here.
        extra = QStringLiteral(", zub_ord AS zub_order");
        orderColumn = QStringLiteral("zub_order");
    }
    out += u' ';

    const std::size_t selectWord = firstIn(t, s.b, s.e);
    out += t[selectWord].text + r.span(q.select).trimmed().prepend(u' ');
    if (q.nocycle) {
        out += QStringLiteral(" FROM (SELECT *%3 FROM %1 WHERE NOT zub_cyc) %2").arg(cte, alias, extra);
    } else {
        // The loop check sits below the WHERE so that no condition can hide the loop.
        out += QStringLiteral(" FROM (SELECT *%3 FROM %1 WHERE NOT zub_cyc OR public.zub_connect_by_loop() OFFSET 0) %2")
                   .arg(cte, alias, extra);
    }
    if (q.where.valid())
        out += QStringLiteral(" WHERE ") + r.span(q.where).trimmed();
    if (q.groupBy.valid())
        out += QStringLiteral(" GROUP BY ") + r.span(q.groupBy).trimmed();
    if (q.having.valid())
        out += QStringLiteral(" HAVING ") + r.span(q.having).trimmed();

    // No order where it cannot apply (grouping, DISTINCT) or where nobody sees it (IN (…)).
    const std::size_t before = prevSignificant(t, s.b);
    const std::size_t beforeParen = before == npos ? npos : prevSignificant(t, before);
    const bool insideIn = before != npos && t[before].isPunct(u'(') && beforeParen != npos && t[beforeParen].is(u"IN");
    const bool ordered = !q.groupBy.valid() && !q.distinct && !mentionsAggregate(t, q.select) && !insideIn;
    if (q.orderBy.valid() && !q.orderSiblings)
        out += QStringLiteral(" ORDER BY ") + r.span(q.orderBy).trimmed() + (ordered ? QStringLiteral(", %1.%2").arg(alias, orderColumn) : QString());
    else if (ordered)
        out += QStringLiteral(" ORDER BY %1.%2").arg(alias, orderColumn);

    // Standalone, or the whole content of a parenthesis: as is; elsewhere (an operand of
    // UNION) a WITH needs parentheses of its own.
    const std::size_t after = firstIn(t, s.e, t.size());
    const bool standalone = (before == npos || t[before].isPunct(u'('))
                            && (after >= t.size() || t[after].isPunct(u')') || t[after].isPunct(u';'));
    const QString lead = r.span(s.b, selectWord);
    if (!standalone)
        return lead + u'(' + out + QStringLiteral(") ");
    return lead + out + u' ';
}

} // namespace zub::db::sql::dialect
