/*
 * Turns one Oracle SQL statement or anonymous PL/SQL block into PostgreSQL text, together with
 * what the session needs to know about it: its kind, whether it opens a transaction or locks rows,
 * its parameter count and its literal-free shape. translateTokens tokenizes once, and every later
 * step edits the same Builder token list in this order: trivia trimming, the ODBC call escape, the
 * dialect rewrites, classification by the leading words, then sequence, word and parameter
 * rewrites. Blocks then get the PL/SQL pass and the DO wrapper. translate puts a mutex-guarded
 * cache in front of translateUncached.
 */
#include "platform/db/sql/Translator.h"

#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/dialect/Dialect.h"

#include <QHash>
#include <QMutex>
#include <QSet>

namespace zub::db::sql {
namespace {

// Tokens made by a rewrite carry pos -1, because they have no offset in the source text.
Token make(TokenKind kind, const QString &text)
{
    return Token{kind, text, -1};
}

// Index of the previous significant token before i, or npos.
constexpr std::size_t npos = std::size_t(-1);
std::size_t prevSignificant(const TokenList &t, std::size_t i)
{
    // The loop decrements before testing, so t[i] itself is never looked at. i may be t.size(),
    // and i == 0 gives npos at once.
    while (i > 0) {
        --i;
        if (!t[i].isTrivia())
            return i;
    }
    return npos;
}

// Keywords are Word tokens too, so a keyword also passes as a name.
bool isName(const Token &t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent;
}

// Where a statement may begin inside a block (or the text).
bool startsStatement(const TokenList &t, std::size_t prev)
{
    // With no significant token before it, the token is at the start of the text.
    if (prev == npos)
        return true;
    const Token &p = t[prev];
    return p.isPunct(u';') || p.is(u"BEGIN") || p.is(u"THEN") || p.is(u"ELSE") || p.is(u"LOOP")
        || p.is(u"DECLARE") || p.is(u"EXCEPTION");
}

// Working state shared by the rewrite passes: t is the token list being edited in place, and out
// is the Translation being filled. A pass that fails records out.error and returns false, and the
// caller stops there.
struct Builder
{
    TokenList t;
    Translation out;

    // Blanks out tokens [a, b] (inclusive), keeping their positions in the list.
    void erase(std::size_t a, std::size_t b)
    {
        // The range is clamped to the list, so a b past the end is harmless. Erased tokens become
        // empty Whitespace, which join writes as nothing and every pass skips as trivia.
        for (std::size_t i = a; i <= b && i < t.size(); ++i)
            t[i] = make(TokenKind::Whitespace, QString());
    }
    // Collapses [a, b] into one token at a, so indexes after b stay valid. For "s . NEXTVAL" the
    // slots become the new word followed by empty whitespace tokens. a must be inside the list.
    void replace(std::size_t a, std::size_t b, TokenKind kind, const QString &text)
    {
        erase(a, b);
        t[a] = make(kind, text);
    }

    std::size_t next(std::size_t i) const { return nextSignificant(t, i); }
    std::size_t prev(std::size_t i) const { return prevSignificant(t, i); }
    // npos is the largest size_t, so at() is false both for npos from prev() and for t.size() from
    // next(). Callers test either "none" result with it.
    bool at(std::size_t i) const { return i < t.size(); }
};

// Upper-case leading words that make a statement DDL; the caller upper-cases the word before the
// lookup. The set is built once, on first use.
const QSet<QString> &ddlWords()
{
    static const QSet<QString> words{QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("DROP"),
                                     QStringLiteral("TRUNCATE"), QStringLiteral("GRANT"), QStringLiteral("REVOKE"),
                                     QStringLiteral("RENAME"), QStringLiteral("COMMENT"), QStringLiteral("ANALYZE"),
                                     QStringLiteral("AUDIT"), QStringLiteral("NOAUDIT"), QStringLiteral("REINDEX"),
                                     QStringLiteral("VACUUM"), QStringLiteral("CLUSTER"), QStringLiteral("PURGE"),
                                     QStringLiteral("FLASHBACK")};
    return words;
}

// "{ call p(?) }" and "{ ? = call f(?) }", the ODBC call escapes.
bool rewriteCallEscape(Builder &b)
{
    // Returns true and changes nothing unless the first significant token is "{". For "{ ? = call
    // f(?) }", the tokens from "{" to CALL are blanked, CALL's slot becomes SELECT, and "}" is cut
    // with everything after it. The result is SELECT f(?) with returnsValue set. "{ call p }"
    // becomes CALL p(), because "()" is appended when the token before "}" is not ")".
    std::size_t open = firstSignificant(b.t);
    if (!b.at(open) || !b.t[open].isOperator(u"{"))
        return true;
    std::size_t i = b.next(open);
    std::size_t retMarker = npos;
    if (b.at(i) && b.t[i].kind == TokenKind::Parameter) {
        retMarker = i;
        i = b.next(i);
        if (!b.at(i) || !b.t[i].isOperator(u"=")) {
            b.out.error = QStringLiteral("secuencia de llamada ODBC mal formada: falta \"=\" tras \"?\"");
            return false;
        }
        i = b.next(i);
    }
    if (!b.at(i) || !b.t[i].is(u"call")) {
        b.out.error = QStringLiteral("secuencia de llamada ODBC mal formada: falta CALL");
        return false;
    }
    std::size_t close = b.t.size();
    // Steps back over trailing blanks, comments and semicolons, so that close - 1 is the token
    // that must be "}".
    while (close > 0 && (b.t[close - 1].isTrivia() || b.t[close - 1].isPunct(u';')))
        --close;
    if (close == 0 || !b.t[close - 1].isOperator(u"}")) {
        b.out.error = QStringLiteral("secuencia de llamada ODBC sin cerrar: falta \"}\"");
        return false;
    }
    const std::size_t last = prevSignificant(b.t, close - 1);
    const bool hasParens = last != npos && b.t[last].isPunct(u')');
    // Removes "}" and everything after it. open and i lie before close, so they stay valid.
    b.t.erase(b.t.begin() + std::ptrdiff_t(close - 1), b.t.end());
    while (!b.t.empty() && b.t.back().isTrivia())
        b.t.pop_back();
    if (!hasParens)
        b.t.push_back(make(TokenKind::Punct, QStringLiteral("()")));
    b.out.returnsValue = retMarker != npos;
    // Blanks "{", the return marker, "=" and CALL, with the trivia between them; the CALL slot is
    // then refilled.
    b.erase(open, i);
    b.t[i] = make(TokenKind::Word, b.out.returnsValue ? QStringLiteral("SELECT") : QStringLiteral("CALL"));
    return true;
}

// Turns seq.NEXTVAL into nextval('seq') and owner.seq.CURRVAL into currval('owner.seq'). Unquoted
// parts are lower-cased and quoted ones keep their quotes, so "Seq".NEXTVAL gives
// nextval('"Seq"'). A NEXTVAL with no name before its dot, as after ")", is left as it is.
void rewriteSequences(Builder &b)
{
    for (std::size_t i = 0; i < b.t.size(); ++i) {
        if (!(b.t[i].is(u"NEXTVAL") || b.t[i].is(u"CURRVAL")))
            continue;
        std::size_t dot = b.prev(i);
        if (dot == npos || !b.t[dot].isPunct(u'.'))
            continue;
        // Walk back over name . name . NEXTVAL
        std::size_t first = npos;
        QStringList parts;
        std::size_t k = dot;
        // Each round takes the name before the current dot and moves k to the token before that
        // name. The walk goes on while that token is another dot.
        while (k != npos && b.t[k].isPunct(u'.')) {
            const std::size_t n = b.prev(k);
            if (n == npos || !isName(b.t[n]))
                break;
            parts.prepend(b.t[n].kind == TokenKind::Word ? b.t[n].text.toLower() : b.t[n].text);
            first = n;
            k = b.prev(n);
        }
        if (first == npos)
            continue;
        const QString fn = b.t[i].is(u"NEXTVAL") ? QStringLiteral("nextval") : QStringLiteral("currval");
        // The whole chain, from the first name to NEXTVAL, becomes one token, and the loop
        // continues from i + 1.
        b.replace(first, i, TokenKind::Word, fn + u'(' + quoteLiteral(parts.join(u'.')) + u')');
    }
}

// When ddl is set, the USER and DELETE rewrites are skipped. query allows USER to get a column
// alias, and the caller also sets it for INSERT.
void rewriteWords(Builder &b, bool ddl, bool query)
{
    // This is the parenthesis depth over the whole text. USER gets an alias only at depth 0, not
    // inside a subquery or an argument list.
    int depth = 0;
    for (std::size_t i = 0; i < b.t.size(); ++i) {
        Token &tok = b.t[i];
        if (tok.isPunct(u'('))
            ++depth;
        else if (tok.isPunct(u')'))
            --depth;
        if (tok.kind == TokenKind::String) {
            if (tok.text == QLatin1String("''")) // Oracle: the empty text is NULL
                tok = make(TokenKind::Word, QStringLiteral("NULL"));
            continue;
        }
        if (tok.kind != TokenKind::Word)
            continue;
        const std::size_t p = b.prev(i);
        const std::size_t n = b.next(i);
        const bool afterDot = p != npos && b.t[p].isPunct(u'.');
        const bool beforeParen = b.at(n) && b.t[n].isPunct(u'(');
        const bool beforeDot = b.at(n) && b.t[n].isPunct(u'.');
        // Only the bare word is rewritten: t.SYSDATE, SYSDATE(...) and SYSDATE.x stay as they are.
        if (tok.is(u"SYSDATE") && !afterDot && !beforeParen && !beforeDot) {
            // The server's clock at statement time, whole seconds (sysdate() of schema 005).
            tok = make(TokenKind::Word, QStringLiteral("sysdate()"));
        } else if (tok.is(u"USER") && !ddl && !afterDot && !beforeParen && !beforeDot) {
            QString text = QStringLiteral("upper(CURRENT_USER::text)");
            // A bare select-list item sits at depth 0 after SELECT or ",", and before ",", FROM or
            // the end. "SELECT USER FROM DUAL" gets AS "USER", so the column keeps the name USER,
            // while "SELECT USER || 'x'" gets no alias.
            const bool selectItem = query && depth == 0 && p != npos && (b.t[p].is(u"SELECT") || b.t[p].isPunct(u','))
                && (!b.at(n) || b.t[n].isPunct(u',') || b.t[n].is(u"FROM"));
            if (selectItem)
                text += QStringLiteral(" AS \"USER\"");
            tok = make(TokenKind::Word, text);
        } else if (tok.is(u"FROM") && b.at(n) && b.t[n].is(u"DUAL")) {
            const std::size_t after = b.next(n);
            // DUAL goes only when nothing of its own follows it, such as an alias or a join.
            // "SELECT 1 FROM DUAL WHERE x = 1" becomes "SELECT 1 WHERE x = 1", while "FROM DUAL d"
            // stays.
            const bool alone = !b.at(after) || b.t[after].isPunct(u')') || b.t[after].isPunct(u';')
                || b.t[after].is(u"WHERE") || b.t[after].is(u"UNION") || b.t[after].is(u"INTERSECT")
                || b.t[after].is(u"MINUS") || b.t[after].is(u"EXCEPT") || b.t[after].is(u"ORDER")
                || b.t[after].is(u"GROUP") || b.t[after].is(u"INTO");
            // The blank just before FROM goes too, together with everything from FROM to DUAL.
            if (alone)
                b.erase(i > 0 && b.t[i - 1].kind == TokenKind::Whitespace ? i - 1 : i, n);
        } else if (tok.is(u"DELETE") && !ddl && startsStatement(b.t, p) && b.at(n) && isName(b.t[n]) && !b.t[n].is(u"FROM")) {
            // "DELETE emp WHERE ..." becomes "DELETE FROM emp WHERE ...", keeping the written case
            // of DELETE. This applies only at the start of a statement, and only when a name other
            // than FROM follows.
            tok = make(TokenKind::Word, tok.text + QStringLiteral(" FROM"));
        } else if (!afterDot && isName(tok) && beforeDot) {
            // owner.package.procedure( : the package is the schema, the owner goes.
            const std::size_t n2 = b.next(n);
            const std::size_t d2 = b.at(n2) ? b.next(n2) : npos;
            const std::size_t n3 = (d2 != npos && b.at(d2)) ? b.next(d2) : npos;
            const std::size_t paren = (n3 != npos && b.at(n3)) ? b.next(n3) : npos;
            // Requires name . name . name ( with the first name not after a dot. "a.b.c(1)"
            // becomes "b.c(1)" by blanking a and its dot, while "a.b(1)" and a bare "a.b.c" stay.
            if (b.at(n2) && isName(b.t[n2]) && d2 != npos && b.at(d2) && b.t[d2].isPunct(u'.') && n3 != npos && b.at(n3)
                && isName(b.t[n3]) && paren != npos && b.at(paren) && b.t[paren].isPunct(u'(')) {
                b.erase(i, n);
            }
        }
    }
}

void numberParameters(Builder &b)
{
    // Only ? markers are numbered, in text order, so "f(?, :x, ?)" becomes "f($1, :x, $2)". :name
    // binds keep their text and are not counted.
    int n = 0;
    for (Token &tok : b.t) {
        if (tok.kind == TokenKind::Parameter && tok.text == QLatin1String("?"))
            tok = make(TokenKind::Parameter, QStringLiteral("$%1").arg(++n));
    }
    // The "? =" of a call escape went with the escape, but it is still a marker of the caller's.
    b.out.parameterCount = n + (b.out.returnsValue ? 1 : 0);
}

// PL/SQL pieces of an anonymous block, then the DO wrapper.
bool translateBlock(Builder &b)
{
    // Runs after numberParameters and works through the block in passes. The first pass handles
    // SQL% attributes. The second handles COMMIT, ROLLBACK, SAVEPOINT and RAISE_APPLICATION_ERROR.
    // The third handles NUMBER, DUP_VAL_ON_INDEX and SELECT INTO, and the last adds the row-count
    // bookkeeping. A construct it cannot translate sets out.error and returns false.
    bool usesRowCount = false;
    for (std::size_t i = 0; i < b.t.size(); ++i) {
        if (b.t[i].is(u"SQL")) {
            const std::size_t pct = b.next(i);
            const std::size_t attr = b.at(pct) ? b.next(pct) : npos;
            // Needs SQL, then a "%" operator, then a token. SQL%NOTFOUND collapses into NOT FOUND,
            // SQL%ISOPEN into the constant false, and SQL%ROWCOUNT into the zub_rowcount variable
            // declared further down.
            if (b.at(pct) && b.t[pct].isOperator(u"%") && attr != npos && b.at(attr)) {
                const Token &a = b.t[attr];
                if (a.is(u"NOTFOUND"))
                    b.replace(i, attr, TokenKind::Word, QStringLiteral("NOT FOUND"));
                else if (a.is(u"FOUND"))
                    b.replace(i, attr, TokenKind::Word, QStringLiteral("FOUND"));
                else if (a.is(u"ROWCOUNT")) {
                    b.replace(i, attr, TokenKind::Word, QStringLiteral("zub_rowcount"));
                    usesRowCount = true;
                } else if (a.is(u"ISOPEN"))
                    b.replace(i, attr, TokenKind::Word, QStringLiteral("false"));
                else {
                    b.out.error = QStringLiteral("atributo SQL%%%1 no soportado en un bloque").arg(a.text);
                    return false;
                }
            }
        }
    }
    // Parameters are numbered by now, so a ? in a block is reported as $1, $2 and so on; :name
    // binds are rejected too.
    for (std::size_t i = 0; i < b.t.size(); ++i) {
        Token &tok = b.t[i];
        if (tok.kind == TokenKind::Parameter) {
            b.out.error = QStringLiteral("parámetro %1 dentro de un bloque anónimo").arg(tok.text);
            return false;
        }
        if (tok.kind != TokenKind::Word)
            continue;
        const std::size_t p = b.prev(i);
        if ((tok.is(u"COMMIT") || tok.is(u"ROLLBACK")) && startsStatement(b.t, p)) {
            // The accepted forms are COMMIT; and COMMIT WORK;, and the same for ROLLBACK.
            // "ROLLBACK TO s;" fails here, because TO is not ";".
            std::size_t end = b.next(i);
            if (b.at(end) && b.t[end].is(u"WORK"))
                end = b.next(end);
            if (!b.at(end) || !b.t[end].isPunct(u';')) {
                b.out.error = QStringLiteral("%1 con opciones dentro de un bloque").arg(tok.text.toUpper());
                return false;
            }
            // The layer ends the transaction after the block, with everything pending.
            const QString what = tok.is(u"COMMIT") ? QStringLiteral("commit") : QStringLiteral("rollback");
            // The replacement stops at end - 1, so the statement's own ";" stays after the
            // PERFORM. The final argument true makes the setting local to the current transaction.
            b.replace(i, end - 1, TokenKind::Word,
                      QStringLiteral("PERFORM pg_catalog.set_config('zub.block_txn', '%1', true)").arg(what));
            b.out.blockEndsTransaction = true;
        } else if (tok.is(u"SAVEPOINT") && startsStatement(b.t, p)) {
            b.out.error = QStringLiteral("SAVEPOINT dentro de un bloque anónimo");
            return false;
        } else if (tok.is(u"RAISE_APPLICATION_ERROR")) {
            // For example, RAISE_APPLICATION_ERROR(-20001, 'Bad') becomes RAISE EXCEPTION USING
            // ERRCODE = '45001', MESSAGE = 'ORA-20001: Bad'.
            std::size_t open = b.next(i);
            if (!b.at(open) || !b.t[open].isPunct(u'(')) {
                b.out.error = QStringLiteral("RAISE_APPLICATION_ERROR sin argumentos");
                return false;
            }
            // Arguments at depth 1.
            std::vector<std::pair<std::size_t, std::size_t>> args; // [first, last) token ranges
            int depth = 0;
            std::size_t start = open + 1;
            std::size_t close = npos;
            // Starting at the "(" itself takes depth to 1. Commas at depth 1 split the arguments,
            // and the ")" that brings depth back to 0 closes the call, so commas inside nested
            // calls stay within their argument.
            for (std::size_t k = open; k < b.t.size(); ++k) {
                if (b.t[k].isPunct(u'(')) {
                    ++depth;
                } else if (b.t[k].isPunct(u')')) {
                    if (--depth == 0) {
                        args.push_back({start, k});
                        close = k;
                        break;
                    }
                } else if (depth == 1 && b.t[k].isPunct(u',')) {
                    args.push_back({start, k});
                    start = k + 1;
                }
            }
            // A third argument, if there is one, is dropped along with the rest of the call when
            // it is replaced.
            if (close == npos || args.size() < 2) {
                b.out.error = QStringLiteral("RAISE_APPLICATION_ERROR mal formado");
                return false;
            }
            QString number;
            // The code is read from its non-trivia tokens joined together, so "- 20001" gives
            // "-20001". A variable or an expression fails toInt and is an error.
            for (std::size_t k = args[0].first; k < args[0].second; ++k) {
                if (!b.t[k].isTrivia())
                    number += b.t[k].text;
            }
            bool ok = false;
            const int code = number.toInt(&ok);
            if (!ok || code > -20000 || code < -20999) {
                b.out.error = QStringLiteral("RAISE_APPLICATION_ERROR con un número que no es un literal entre -20999 y -20000: %1").arg(number);
                return false;
            }
            const int oracle = -code;
            // The SQLSTATE is "45" followed by the last three digits of the code: -20001 gives
            // 45001, -20999 gives 45999, and -20000 gives 45000.
            const QString state = QStringLiteral("45%1").arg(oracle - 20000, 3, 10, QLatin1Char('0'));
            const QString prefix = QStringLiteral("ORA-%1: ").arg(oracle);
            std::vector<std::size_t> msgTokens;
            for (std::size_t k = args[1].first; k < args[1].second; ++k) {
                if (!b.t[k].isTrivia())
                    msgTokens.push_back(k);
            }
            QString message;
            // A lone string literal is folded, with the prefix, into one literal: 'It''s' gives
            // 'ORA-20001: It''s'. Anything else stays an expression, as in 'ORA-20001: ' ||
            // (v_msg).
            if (msgTokens.size() == 1 && b.t[msgTokens[0]].kind == TokenKind::String)
                message = quoteLiteral(prefix + b.t[msgTokens[0]].stringValue());
            else
                message = quoteLiteral(prefix) + QStringLiteral(" || (") + join(b.t.cbegin() + std::ptrdiff_t(args[1].first), b.t.cbegin() + std::ptrdiff_t(args[1].second)) + u')';
            b.replace(i, close, TokenKind::Word,
                      QStringLiteral("RAISE EXCEPTION USING ERRCODE = '%1', MESSAGE = %2").arg(state, message));
        }
    }
    // PL/SQL words PL/pgSQL spells otherwise: NUMBER declarations, the unique-key exception, and
    // SELECT ... INTO, which in PL/SQL raises NO_DATA_FOUND / TOO_MANY_ROWS (STRICT in PL/pgSQL).
    for (std::size_t i = 0; i < b.t.size(); ++i) {
        Token &tok = b.t[i];
        if (tok.kind != TokenKind::Word)
            continue;
        const std::size_t p = b.prev(i);
        const bool afterDot = p != npos && b.t[p].isPunct(u'.');
        // A NUMBER after a dot is a member named NUMBER, so it stays.
        if (tok.is(u"NUMBER") && !afterDot) {
            tok = make(TokenKind::Word, QStringLiteral("numeric"));
        } else if (tok.is(u"DUP_VAL_ON_INDEX") && p != npos && (b.t[p].is(u"WHEN") || b.t[p].is(u"OR"))) {
            tok = make(TokenKind::Word, QStringLiteral("unique_violation"));
        } else if (tok.is(u"SELECT") && startsStatement(b.t, p)) {
            // Scans for an INTO at depth 0 before the statement's FROM or ";". "SELECT x INTO v
            // FROM t;" becomes "SELECT x INTO STRICT v FROM t;". An INTO already followed by
            // STRICT is left alone, and the scan stops at the first INTO.
            int depth = 0;
            for (std::size_t k = i + 1; k < b.t.size(); ++k) {
                if (b.t[k].isPunct(u'('))
                    ++depth;
                else if (b.t[k].isPunct(u')'))
                    --depth;
                else if (depth == 0 && (b.t[k].isPunct(u';') || b.t[k].is(u"FROM")))
                    break;
                else if (depth == 0 && b.t[k].is(u"INTO")) {
                    const std::size_t n = b.next(k);
                    if (b.at(n) && !b.t[n].is(u"STRICT"))
                        b.t[k] = make(TokenKind::Word, b.t[k].text + QStringLiteral(" STRICT"));
                    break;
                }
            }
        }
    }
    if (usesRowCount) {
        // Every SQL statement of the block leaves its row count where SQL%ROWCOUNT reads it.
        for (std::size_t i = 0; i < b.t.size(); ++i) {
            const Token &tok = b.t[i];
            if (!(tok.is(u"INSERT") || tok.is(u"UPDATE") || tok.is(u"DELETE") || tok.is(u"SELECT") || tok.is(u"MERGE"))
                || !startsStatement(b.t, b.prev(i)))
                continue;
            int depth = 0;
            for (std::size_t k = i; k < b.t.size(); ++k) {
                if (b.t[k].isPunct(u'('))
                    ++depth;
                else if (b.t[k].isPunct(u')'))
                    --depth;
                else if (depth == 0 && b.t[k].isPunct(u';')) {
                    // The ";" at depth 0 ends the statement. Scanning resumes after the
                    // replacement, so the statement's own words are not visited again.
                    b.t[k] = make(TokenKind::Punct, QStringLiteral("; GET DIAGNOSTICS zub_rowcount = ROW_COUNT;"));
                    i = k;
                    break;
                }
            }
        }
        const std::size_t first = firstSignificant(b.t);
        // A block that starts with DECLARE gets the variable as its first declaration. One that
        // starts with BEGIN gets a DECLARE section in front.
        if (b.t[first].is(u"DECLARE"))
            b.t[first].text += QStringLiteral(" zub_rowcount bigint := 0;");
        else
            b.t[first].text.prepend(QStringLiteral("DECLARE zub_rowcount bigint := 0; "));
    }
    QString body = join(b.t);
    QString tag = QStringLiteral("$zub$");
    // The tag is $zub$, or else $zub1$, $zub2$ and so on, until it does not occur in the body.
    // That way nothing inside the body can end the quoting early.
    for (int k = 1; body.contains(tag); ++k)
        tag = QStringLiteral("$zub%1$").arg(k);
    // The whole block becomes one Word token, for example DO $zub$BEGIN NULL; END;$zub$.
    b.t = {make(TokenKind::Word, QStringLiteral("DO ") + tag + body + tag)};
    return true;
}

// The text with every literal value replaced by one of its class. Where a literal's content
// can matter to the server's parser (E'', U&'' and UESCAPE strings) or the text holds more than
// one statement, there is no shape.
QString shapeOf(const TokenList &t)
{
    // For example, "SELECT * FROM t WHERE id = 42 AND n = 'x'" gives "SELECT * FROM t WHERE id = 0
    // AND n = '?'". Blanks and comments are kept as written, so texts that differ only in spacing
    // have different shapes.
    QString out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Token &tok = t[i];
        switch (tok.kind) {
        case TokenKind::String:
            // Only the token right before the string is checked, so even "x LIKE'a'", where a word
            // touches the string, gives no shape.
            if (i > 0 && (t[i - 1].kind == TokenKind::Word || t[i - 1].isOperator(u"&")))
                return QString();
            out += QLatin1String("'?'");
            break;
        case TokenKind::Number:
            // Numbers keep their class: 1e10 gives 0e0, 1.5 gives 0.0, and 12 gives 0.
            out += tok.text.contains(u'e') || tok.text.contains(u'E') ? QLatin1String("0e0")
                 : tok.text.contains(u'.')                          ? QLatin1String("0.0")
                                                                    : QLatin1String("0");
            break;
        case TokenKind::Punct:
            // Trailing semicolons were removed earlier for everything but blocks, so any ";" left
            // here separates statements.
            if (tok.isPunct(u';'))
                return QString();
            out += tok.text;
            break;
        case TokenKind::Word:
            if (tok.is(u"UESCAPE"))
                return QString();
            out += tok.text;
            break;
        default:
            out += tok.text;
            break;
        }
    }
    return out;
}

Translation translateTokens(QStringView oracleText)
{
    // On a tokenizer error, out.kind stays Empty and the error is returned as it is.
    Builder b;
    TokenizeResult tr = tokenize(oracleText);
    if (!tr.error.isEmpty()) {
        b.out.error = tr.error;
        return b.out;
    }
    b.t = std::move(tr.tokens);
    // These are collected from the source tokens before any rewrite. "Name" adds Name, and ROWID
    // in any case sets namesRowid.
    for (const Token &tok : b.t) {
        if (tok.kind == TokenKind::QuotedIdent)
            b.out.quotedNames << tok.text.mid(1, tok.text.size() - 2);
        else if (tok.is(u"ROWID"))
            b.out.namesRowid = true;
    }
    // Surrounding blanks, comments and, for SQL, a final ";" are not part of the statement.
    while (!b.t.empty() && b.t.back().isTrivia())
        b.t.pop_back();
    const std::size_t first = firstSignificant(b.t);
    if (first >= b.t.size()) {
        b.out.kind = StatementKind::Empty;
        return b.out;
    }
    // Cutting the leading trivia makes index 0 the first significant token.
    b.t.erase(b.t.begin(), b.t.begin() + std::ptrdiff_t(first));
    // The verb is taken before the call escape is rewritten, so "{ call p }" has the verb "{".
    b.out.verb = b.t.front().kind == TokenKind::Word ? b.t.front().text.toUpper() : b.t.front().text;
    const bool block = b.t.front().is(u"BEGIN") || b.t.front().is(u"DECLARE");
    if (!block) {
        // A block keeps its final ";", as in END;. Any other statement loses its trailing
        // semicolons.
        while (!b.t.empty() && (b.t.back().isTrivia() || b.t.back().isPunct(u';')))
            b.t.pop_back();
    }

    if (!rewriteCallEscape(b))
        return b.out;
    QString dialectError;
    bool oracleDdl = false;
    // An empty error message from a failed call is replaced by a generic one. When oracleDdl is
    // set, the statement becomes Ddl below, whatever its first word.
    if (!applyDialectRewrites(b.t, dialectError, &oracleDdl)) {
        b.out.error = dialectError.isEmpty() ? QStringLiteral("construcción no soportada") : dialectError;
        return b.out;
    }
    // The head is found again because the call escape blanked the leading tokens. "{ call p }" now
    // starts with CALL, and "{ ? = call f }" starts with SELECT, which makes it a Query.
    const std::size_t head = firstSignificant(b.t);
    if (head >= b.t.size()) {
        b.out.kind = StatementKind::Empty;
        return b.out;
    }
    const Token &h = b.t[head];
    const QString word = h.kind == TokenKind::Word ? h.text.toUpper() : QString();
    const std::size_t second = nextSignificant(b.t, head);
    const QString word2 = second < b.t.size() && b.t[second].kind == TokenKind::Word ? b.t[second].text.toUpper() : QString();
    StatementKind kind = StatementKind::Session;
    // A leading "(" is a parenthesised query. A word that matches no case keeps the kind Session,
    // and so do ALTER SESSION and ALTER SYSTEM.
    if (word == u"SELECT" || word == u"WITH" || word == u"VALUES" || word == u"SHOW" || word == u"EXPLAIN" || h.isPunct(u'('))
        kind = StatementKind::Query;
    else if (word == u"INSERT" || word == u"UPDATE" || word == u"DELETE" || word == u"MERGE")
        kind = StatementKind::Dml;
    else if (word == u"LOCK")
        kind = StatementKind::Lock;
    else if (word == u"BEGIN" || word == u"DECLARE" || word == u"DO")
        kind = StatementKind::Block;
    else if (word == u"CALL")
        kind = StatementKind::Call;
    else if (word == u"COMMIT")
        kind = StatementKind::Commit;
    else if (word == u"ROLLBACK")
        kind = word2 == u"TO" ? StatementKind::Savepoint : StatementKind::Rollback;
    else if (word == u"SAVEPOINT" || word == u"RELEASE")
        kind = StatementKind::Savepoint;
    else if (ddlWords().contains(word) && !(word == u"ALTER" && (word2 == u"SESSION" || word2 == u"SYSTEM")))
        kind = StatementKind::Ddl;
    if (oracleDdl)
        kind = StatementKind::Ddl;
    b.out.kind = kind;
    // The server's own transaction words would end the session's transaction behind its back.
    if (word == u"END" || word == u"ABORT" || word == u"START" || word == u"PREPARE") {
        b.out.error = QStringLiteral("sentencia %1 no soportada").arg(word);
        return b.out;
    }
    if (kind == StatementKind::Commit || kind == StatementKind::Rollback) {
        // "COMMIT", "COMMIT WORK", "ROLLBACK", "RollBack": nothing else may follow.
        const std::size_t rest = word2 == u"WORK" ? nextSignificant(b.t, second) : second;
        // rest is the first token after COMMIT or ROLLBACK, or after their WORK. Anything there is
        // an error that quotes it.
        if (rest < b.t.size()) {
            b.out.error = QStringLiteral("%1 con opciones no soportadas: %2").arg(word, join(b.t.cbegin() + std::ptrdiff_t(rest), b.t.cend()));
            return b.out;
        }
        // The text is just the upper-cased word, so "commit work" is sent as COMMIT.
        b.out.text = word;
        return b.out;
    }
    if (kind == StatementKind::Query) {
        // FOR UPDATE or FOR SHARE anywhere in the query, subqueries included, sets locksRows.
        for (std::size_t i = head; i < b.t.size(); ++i) {
            if (b.t[i].is(u"FOR")) {
                const std::size_t n = nextSignificant(b.t, i);
                if (n < b.t.size() && (b.t[n].is(u"UPDATE") || b.t[n].is(u"SHARE"))) {
                    b.out.locksRows = true;
                    break;
                }
            }
        }
    }
    b.out.opensTransaction = kind == StatementKind::Dml || kind == StatementKind::Lock || kind == StatementKind::Block
        || kind == StatementKind::Call || b.out.locksRows;

    // Sequence references are folded into single tokens before rewriteWords looks at dotted names.
    // Parameters are numbered before translateBlock, which then reports them as $n.
    rewriteSequences(b);
    rewriteWords(b, kind == StatementKind::Ddl, kind == StatementKind::Query || word == u"INSERT");
    numberParameters(b);
    // A text that already starts with DO is left as the writer's own PL/pgSQL.
    if (kind == StatementKind::Block && word != u"DO") {
        if (!translateBlock(b))
            return b.out;
    }
    b.out.text = join(b.t).trimmed();
    // A block is one DO with a dollar-quoted body, so it gets parseSafe instead of a shape.
    if (kind == StatementKind::Block)
        b.out.parseSafe = true;
    else
        b.out.shape = shapeOf(b.t);
    return b.out;
}

} // namespace

Translation translateUncached(QStringView oracleText)
{
    // Runs the same steps as translate, without the cache. kind, verb and the flags are kept even
    // when error is set.
    Translation t = translateTokens(oracleText);
    if (!t.ok())
        t.text.clear(); // nothing half-translated is ever handed out
    return t;
}

// The first call for a text records only its hash in seen. A later call whose hash is in seen
// stores the translation, and calls after that return the stored copy. Because seen holds hashes,
// a different text with the same hash is stored the first time it is seen. Failed translations are
// cached the same way.
Translation translate(QStringView oracleText)
{
    // Most texts carry their values and are seen once; only a text seen before is kept, so a
    // stream of distinct statements pays a hash, not a copy of itself and its translation.
    static QMutex mutex;
    static QHash<QString, Translation> cache;
    static QSet<std::size_t> seen;
    const QString key = oracleText.toString();
    const std::size_t hash = qHash(key);
    bool repeated = false;
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.cend())
            return *it;
        repeated = seen.contains(hash);
        if (!repeated) {
            // Each set is emptied in full when it reaches its limit: seen at 65536 hashes and
            // cache at 4096 entries. After that, texts start over as unseen.
            if (seen.size() >= 65536)
                seen.clear();
            seen.insert(hash);
        }
    }
    // Translation runs outside the lock, so two threads may translate the same text at once; the
    // later insert replaces the earlier one.
    Translation t = translateUncached(oracleText);
    if (repeated) {
        QMutexLocker lock(&mutex);
        if (cache.size() >= 4096)
            cache.clear();
        cache.insert(key, t);
    }
    return t;
}

} // namespace zub::db::sql
