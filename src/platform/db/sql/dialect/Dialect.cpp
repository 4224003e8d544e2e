/*
 * Drives the structural Oracle-to-PostgreSQL rewrites of one statement. applyDialectRewrites
 * tries, in order, an account statement, then a whole-statement procedure call, then
 * rewriteStructure. rewriteStructure skips statements without trigger words, serves repeats from a
 * per-thread cache, checks that parentheses pair up, runs the Rewriter, retokenizes its text and
 * rejects any Oracle construct still left. Inside the Rewriter, statement hands queries to query,
 * which hands single blocks to block and everything else to span. span emits tokens, recursing
 * into parentheses and subqueries. Rewrites record replacement text per token index in `subst`
 * before the range is emitted, and span consults that map and the `skip` flags as it writes.
 */
#include "platform/db/sql/dialect/Dialect.h"

#include "platform/db/sql/dialect/AccountStatements.h"
#include "platform/db/sql/dialect/Calls.h"
#include "platform/db/sql/dialect/Packages.h"
#include "platform/db/sql/dialect/Rewriter.h"

#include <QHash>

namespace zub::db::sql {

using namespace dialect;

namespace dialect {

namespace {

// True when the span holds "(", "+", ")" in that order with only insignificant tokens between. The
// i + 2 bound leaves room for all three.
bool hasPlusMarker(const TokenList &t, Span s)
{
    for (std::size_t i = s.b; i + 2 < s.e; ++i) {
        if (t[i].isPunct(u'(')) {
            const std::size_t a = nextSignificant(t, i);
            if (a < s.e && t[a].isOperator(u"+")) {
                const std::size_t c = nextSignificant(t, a);
                if (c < s.e && t[c].isPunct(u')'))
                    return true;
            }
        }
    }
    return false;
}

// serial# and the like: '#' is no identifier character for PostgreSQL.
QString quotedWord(const Token &tok)
{
    return u'"' + tok.text.toLower() + u'"';
}

} // namespace

// Only a text whose first significant token is SELECT or WITH goes through query. INSERT, UPDATE
// or a PL/SQL block goes through span, which still finds the SELECTs inside it. Leading comments
// are copied as they are.
QString Rewriter::statement()
{
    const std::size_t first = firstIn(t, 0, t.size());
    if (first < t.size() && (t[first].is(u"SELECT") || t[first].is(u"WITH")))
        return span(0, first) + query(first, t.size());
    return span(0, t.size());
}

// Emission stops as soon as any rewrite has failed, so a partial result is never mistaken for a
// complete one.
QString Rewriter::span(std::size_t b, std::size_t e)
{
    QString out;
    for (std::size_t i = b; i < e && !failed(); ++i) {
        if (skip[i])
            continue;
        if (!subst.empty()) {
            const auto found = subst.find(i);
            if (found != subst.end()) {
                out += found->second;
                continue;
            }
        }
        const Token &tok = t[i];
        if (tok.isPunct(u'(')) {
            // The pair must close inside [b, e); a range that cuts a pair fails here.
            const std::size_t close = matchParen(t, i, e);
            if (close == npos) {
                fail(QStringLiteral("paréntesis sin cerrar en la posición %1").arg(tok.pos + 1));
                return out;
            }
            const std::size_t inner = firstIn(t, i + 1, close);
            // A parenthesis starting with SELECT or WITH is a subquery, so its CONNECT BY, (+) or
            // set operators are rewritten too. Then i jumps to the closing parenthesis.
            if (inner < close && (t[inner].is(u"SELECT") || t[inner].is(u"WITH")))
                out += u'(' + span(i + 1, inner) + query(inner, close) + u')';
            else
                out += u'(' + span(i + 1, close) + u')';
            i = close;
            continue;
        }
        if (tok.kind == TokenKind::Comment && tok.text.startsWith(QLatin1String("--"))) {
            // Rewrites put text after ranges; a line comment would swallow it.
            out += QStringLiteral("/*") + tok.text.mid(2).replace(QLatin1String("*/"), QLatin1String("* /")) + QStringLiteral("*/");
            continue;
        }
        if (tok.kind != TokenKind::Word) {
            out += tok.text;
            continue;
        }
        // The previous-token search stops at b. A dotted name such as x.DECODE is not taken for
        // the function.
        const std::size_t prev = prevSignificant(t, i, b);
        const bool qualified = prev != npos && t[prev].isPunct(u'.');
        const std::size_t next = nextSignificant(t, i);
        if (!qualified && next < e && t[next].isPunct(u'(') && (tok.is(u"DECODE") || tok.is(u"NVL"))) {
            const std::size_t close = matchParen(t, next, e);
            if (close == npos) {
                fail(QStringLiteral("%1 sin cerrar en la posición %2").arg(tok.text.toUpper()).arg(tok.pos + 1));
                return out;
            }
            out += tok.is(u"DECODE") ? rewriteDecode(*this, i, close) : rewriteNvl(*this, i, close);
            i = close;
            continue;
        }
        // Ends at the first top-level ';' or at e. i is set to end - 1 because the loop
        // increments, so the ';' itself is then emitted as ordinary text.
        if (tok.is(u"SELECT")) {
            // INSERT … SELECT, or a query inside a PL/SQL block: up to the next ';' here.
            std::size_t end = i;
            DepthWalk walk;
            for (; end < e; ++end) {
                if (walk.atTop(t[end]) && t[end].isPunct(u';'))
                    break;
            }
            out += query(i, end);
            i = end - 1;
            continue;
        }
        // For example "INSERT INTO hr.emp e (a)" is written as "INTO hr.emp AS e (a)". span(i,
        // alias) copies INTO and the table name unchanged.
        if (tok.is(u"INTO") && prev != npos && t[prev].is(u"INSERT")) {
            const std::size_t alias = insertAliasAt(t, i, e);
            if (alias != npos) {
                out += span(i, alias) + QStringLiteral("AS ") + t[alias].text;
                i = alias;
                continue;
            }
        }
        if (!qualified) {
            // owner.package.function(…): the package is a schema of its own.
            const std::size_t d1 = next;
            const std::size_t w2 = d1 < e && t[d1].isPunct(u'.') ? nextSignificant(t, d1) : e;
            const std::size_t d2 = w2 < e && t[w2].kind == TokenKind::Word ? nextSignificant(t, w2) : e;
            const std::size_t w3 = d2 < e && t[d2].isPunct(u'.') ? nextSignificant(t, d2) : e;
            const std::size_t paren = w3 < e && t[w3].kind == TokenKind::Word ? nextSignificant(t, w3) : e;
            if (paren < e && t[paren].isPunct(u'(')) {
                out += routineName({tok.text, t[w2].text, t[w3].text});
                i = w3;
                continue;
            }
        }
        if (tok.text.contains(u'#')) {
            // For example SERIAL# comes out as "serial#", lowercased inside the quotes.
            out += quotedWord(tok);
            continue;
        }
        out += tok.text;
    }
    return out;
}

QString Rewriter::query(std::size_t b, std::size_t e)
{
    const std::size_t first = firstIn(t, b, e);
    // The CTE bodies are parenthesized, so span rewrites each of them as a subquery. The main
    // SELECT after them goes through query. A WITH with no top-level SELECT is copied through
    // span.
    if (first < e && t[first].is(u"WITH")) {
        // WITH name AS (…) [, …] SELECT …: the common table expressions are ranges of their own.
        DepthWalk walk;
        for (std::size_t i = first + 1; i < e; ++i) {
            if (walk.atTop(t[i]) && t[i].is(u"SELECT"))
                return span(b, i) + query(i, e);
        }
        return span(b, e);
    }
    const auto operands = splitSetOperators(t, {b, e});
    // More than one operand means MINUS, INTERSECT or similar at the top, which
    // rewriteSetOperators handles operand by operand.
    if (operands.size() > 1)
        return rewriteSetOperators(*this, operands);
    const std::size_t f = firstIn(t, b, e);
    // A range opening with a parenthesis, such as (SELECT …) ORDER BY …, goes through span, which
    // treats the inner part as a subquery.
    if (f < e && t[f].isPunct(u'('))
        return span(b, e);
    return block({b, e});
}

QString Rewriter::block(Span s)
{
    const std::size_t first = firstIn(t, s.b, s.e);
    if (first >= s.e || !t[first].is(u"SELECT"))
        return span(s);
    const QueryBlock q = parseBlock(t, s);
    // One rewrite per block, with CONNECT BY taking precedence over the (+) join.
    if (q.connectBy.valid() || q.startWith.valid())
        return rewriteConnectBy(*this, q, s);
    if (q.where.valid() && hasPlusMarker(t, q.where))
        return rewriteOuterJoin(*this, q, s);
    // The SELECT word is emitted here, outside span, because span treats a SELECT token as a
    // nested query and would hand this same block back to query without end.
    return span(s.b, first) + t[first].text + span(first + 1, s.e);
}

// The last word is an alias unless a dot precedes it. "hr.emp e" gives alias e, table "hr.emp" and
// key "e". "hr.emp" gives no alias and key "emp". A single word has no alias. The key is always
// lowercased.
FromItem parseFromItem(const TokenList &t, Span s)
{
    FromItem item;
    item.span = s;
    const std::size_t first = firstIn(t, s.b, s.e);
    const std::size_t last = lastIn(t, s.b, s.e);
    if (first >= s.e || last == npos)
        return item;
    std::size_t tableEnd = last + 1;
    if (last > first && t[last].kind == TokenKind::Word) {
        const std::size_t before = prevSignificant(t, last, first);
        if (before != npos && !t[before].isPunct(u'.')) {
            item.alias = t[last].text;
            tableEnd = before + 1;
        }
    }
    item.tableSpan = {first, tableEnd};
    item.table = join(t.begin() + std::ptrdiff_t(first), t.begin() + std::ptrdiff_t(tableEnd));
    if (!item.alias.isEmpty()) {
        item.key = item.alias.toLower();
    } else {
        const std::size_t lastName = lastIn(t, first, tableEnd);
        item.key = lastName == npos ? QString() : t[lastName].text.toLower();
    }
    return item;
}

} // namespace dialect

namespace {

// The words that make the walk worth its cost; most statements hold none of them.
bool needsRewrite(const TokenList &tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token &tok = tokens[i];
        if (tok.kind == TokenKind::Word) {
            const QChar c = tok.text.at(0).toUpper();
            if ((c == u'C' && tok.is(u"CONNECT")) || (c == u'S' && tok.is(u"START")) || (c == u'M' && tok.is(u"MINUS"))
                || (c == u'D' && tok.is(u"DECODE")) || (c == u'N' && tok.is(u"NVL"))
                || (c == u'I' && tok.is(u"INTERSECT")) || tok.text.contains(u'#'))
                return true;
            if (c == u'I' && tok.is(u"INTO") && dialect::insertAliasAt(tokens, i, tokens.size()) != dialect::npos)
                return true;
        } else if (tok.isOperator(u"+") && i > 0 && tokens[i - 1].isPunct(u'(')) {
            return true;
        } else if (tok.isPunct(u'(') && i >= 5 && tokens[i - 2].isPunct(u'.') && tokens[i - 4].isPunct(u'.')) {
            return true; // owner.package.function(
        }
    }
    return false;
}

// A construct left over after the walk was not in a place the rewrites know; sending it
// would fail with a less helpful message, or worse, run with another meaning.
QString leftover(const TokenList &tokens)
{
    // Runs on the retokenized output, so anything found here survived every rewrite.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token &tok = tokens[i];
        if (tok.is(u"CONNECT") && nextSignificant(tokens, i) < tokens.size() && tokens[nextSignificant(tokens, i)].is(u"BY"))
            return QStringLiteral("CONNECT BY");
        if (tok.is(u"PRIOR"))
            return QStringLiteral("PRIOR");
        if (tok.is(u"MINUS"))
            return QStringLiteral("MINUS");
        if (tok.is(u"SYS_CONNECT_BY_PATH") || tok.is(u"CONNECT_BY_ROOT") || tok.is(u"CONNECT_BY_ISLEAF")
            || tok.is(u"CONNECT_BY_ISCYCLE"))
            return tok.text.toUpper();
        if (tok.isOperator(u"+") && i > 0 && tokens[i - 1].isPunct(u'(') && i + 1 < tokens.size() && tokens[i + 1].isPunct(u')'))
            return QStringLiteral("(+)");
    }
    return QString();
}

} // namespace

// The program sends the same texts again and again (menus, task lists, lookups); a rewritten
// statement is kept by its text, per thread, so the structural work is done once.
struct TranslationCache
{
    // When full, the cache is emptied at once rather than evicting single entries.
    static constexpr qsizetype capacity = 512;
    QHash<QString, TokenList> entries;
};

// Account and session statements as the one statement the session layer runs for them; false
// when the text is none of them.
static bool accountStatement(TokenList &tokens, QString &error, bool *handled, bool *oracleDdl)
{
    *handled = false;
    const std::size_t first = firstIn(tokens, 0, tokens.size());
    if (first >= tokens.size())
        return true;
    const Token &w = tokens[first];
    if (!(w.is(u"CREATE") || w.is(u"ALTER") || w.is(u"DROP") || w.is(u"GRANT") || w.is(u"REVOKE") || w.is(u"SET")
          || w.is(u"LOCK")))
        return true;
    const AccountStatement account = translateAccountStatement(join(tokens));
    if (!account.recognised)
        return true;
    *handled = true;
    if (!account.error.isEmpty()) {
        error = QStringLiteral("No se puede ejecutar la sentencia: ") + account.error;
        return false;
    }
    QString text; // stays empty when there is nothing to run
    // For example the steps "SELECT f(1)" and "g(2)" give "SELECT f(1)::text AS paso1, g(2)::text
    // AS paso2". mid(7) drops the leading "SELECT ".
    if (account.ddl && !account.statements.isEmpty()) {
        // Oracle commits before and after these; the caller learns it through oracleDdl. The steps
        // run in order as the columns of one SELECT.
        QStringList calls;
        for (const QString &statement : account.statements) {
            const QString call = statement.startsWith(QLatin1String("SELECT ")) ? statement.mid(7) : statement;
            calls << QStringLiteral("%1::text AS paso%2").arg(call).arg(calls.size() + 1);
        }
        text = QStringLiteral("SELECT ") + calls.join(QStringLiteral(", "));
        if (oracleDdl)
            *oracleDdl = true;
    } else if (account.statements.size() > 1) {
        error = QStringLiteral("No se puede ejecutar la sentencia: más de una sentencia");
        return false;
    } else {
        text = account.statements.value(0);
    }
    TokenizeResult r = tokenize(text);
    tokens = std::move(r.tokens);
    return true;
}

// The structural rewrites of one statement; `tokens` change only on success.
static bool rewriteStructure(TokenList &tokens, QString &error)
{
    if (!needsRewrite(tokens))
        return true;
    // Being per thread, the cache needs no locking. The key is the text before rewriting, and the
    // value is the final tokens.
    thread_local TranslationCache cache;
    const QString key = join(tokens);
    const auto hit = cache.entries.constFind(key);
    if (hit != cache.entries.cend()) {
        tokens = hit.value();
        return true;
    }
    // Every range the rewrites take is bounded by parentheses: they must pair up.
    int depth = 0;
    for (const Token &t : tokens) {
        if (t.isPunct(u'('))
            ++depth;
        else if (t.isPunct(u')') && --depth < 0) {
            error = QStringLiteral("No se puede traducir la sentencia: paréntesis de cierre sin apertura en la posición %1").arg(t.pos + 1);
            return false;
        }
    }
    if (depth != 0) {
        error = QStringLiteral("No se puede traducir la sentencia: paréntesis sin cerrar");
        return false;
    }
    Rewriter r(tokens);
    const QString text = r.statement();
    if (r.failed()) {
        error = QStringLiteral("No se puede traducir la sentencia: ") + r.error;
        return false;
    }
    // Retokenizing gives the later token-level passes real tokens for the new text, and gives
    // leftover something to scan.
    TokenizeResult again = tokenize(text);
    if (!again.error.isEmpty()) {
        error = QStringLiteral("No se puede traducir la sentencia: ") + again.error;
        return false;
    }
    const QString rest = leftover(again.tokens);
    if (!rest.isEmpty()) {
        error = QStringLiteral("No se puede traducir la sentencia: %1 en una posición no soportada").arg(rest);
        return false;
    }
    // Only successful translations are stored. A failed statement is rewritten again each time it
    // is sent.
    if (cache.entries.size() >= TranslationCache::capacity)
        cache.entries.clear();
    cache.entries.insert(key, again.tokens);
    tokens = std::move(again.tokens);
    return true;
}

bool applyDialectRewrites(TokenList &tokens, QString &error, bool *oracleDdl)
{
    if (oracleDdl)
        *oracleDdl = false;
    bool handled = false;
    if (!accountStatement(tokens, error, &handled, oracleDdl))
        return false;
    if (handled)
        return true;
    // A stored procedure named as the whole statement, owner.proc(args), is a call.
    const std::size_t first = firstIn(tokens, 0, tokens.size());
    const std::size_t afterFirst = first < tokens.size() ? nextSignificant(tokens, first) : tokens.size();
    if (afterFirst < tokens.size() && tokens[first].kind == TokenKind::Word && !tokens[first].is(u"CALL")
        && (tokens[afterFirst].isPunct(u'.') || tokens[afterFirst].isPunct(u'('))) {
        const CallStatement call = translateCall(join(tokens));
        if (call.recognised && call.error.isEmpty()) {
            TokenList called = tokenize(QStringLiteral("CALL ") + join(tokens.cbegin() + std::ptrdiff_t(first), tokens.cend())).tokens;
            if (!rewriteStructure(called, error))
                return false;
            tokens = std::move(called);
            return true;
        }
    }
    return rewriteStructure(tokens, error);
}

} // namespace zub::db::sql
