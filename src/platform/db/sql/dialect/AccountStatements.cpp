/*
 * Recognises Oracle account, role, session, constraint and lock statements and turns each into a
 * list of PostgreSQL statements, or into a refusal carrying an error number; it also masks
 * passwords in statement text for logs and builds the texts a connection uses to register itself.
 * translateAccountStatement tokenises the text into a Words cursor, and translate dispatches on
 * the leading keywords to one parser per statement kind. Each parser moves the shared cursor
 * forward and must consume every remaining token or refuse. An AccountStatement whose recognised
 * flag is false hands the text back to ordinary translation. maskSecrets tokenises on its own,
 * blanks password tokens and joins the tokens back into text.
 */
#include "platform/db/sql/dialect/AccountStatements.h"

#include "platform/db/sql/Tokenizer.h"
#include "platform/db/sql/dialect/QueryStructure.h"
#include "platform/db/sql/dialect/Scram.h"

#include <QRegularExpression>

namespace zub::db::sql {

using dialect::npos;

namespace {

// The significant tokens of the statement, without a trailing ';'.
struct Words
{
    // Holds only non-trivia tokens; `at` is the single cursor that every parser below advances.
    TokenList tokens;
    std::size_t at = 0;

    bool atEnd() const { return at >= tokens.size(); }
    const Token &peek(std::size_t ahead = 0) const
    {
        // Looking past the end yields one shared default Token, so callers can test its kind or
        // call is() on it without a bounds check; accountName of it is empty.
        static const Token none;
        return at + ahead < tokens.size() ? tokens[at + ahead] : none;
    }
    // Advances only on a match, so a chain such as take(IDENTIFIED) && take(BY) stops at the first
    // miss with the cursor just after what did match.
    bool take(QStringView word)
    {
        if (!atEnd() && tokens[at].is(word)) {
            ++at;
            return true;
        }
        return false;
    }
    bool takePunct(QChar c)
    {
        if (!atEnd() && tokens[at].isPunct(c)) {
            ++at;
            return true;
        }
        return false;
    }
};

// On a tokenizer error it returns false and adds nothing. All trailing ';' are dropped, so "DROP
// USER a;;" ends at `a`. The tokens are moved out because the TokenizeResult is discarded.
bool significantWords(QStringView oracle, Words *out)
{
    TokenizeResult r = tokenize(oracle);
    if (!r.error.isEmpty())
        return false;
    for (Token &t : r.tokens)
        if (!t.isTrivia())
            out->tokens.push_back(std::move(t));
    while (!out->tokens.empty() && out->tokens.back().isPunct(u';'))
        out->tokens.pop_back();
    return true;
}

// An account or role name as the statement writes it, lower-cased; empty when it is not a
// name an account may have.
QString accountName(const Token &tok)
{
    // A letter and then at most 29 more characters gives the 30-character limit.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    QString name;
    // The quoted form's text carries its delimiters, hence mid(1, size - 2); a size of 2 or less
    // is rejected. Quoted names are lower-cased too, so "Ana" and ANA name the same account.
    if (tok.kind == TokenKind::Word)
        name = tok.text;
    else if (tok.kind == TokenKind::QuotedIdent && tok.text.size() > 2)
        name = tok.text.mid(1, tok.text.size() - 2);
    else
        return QString();
    if (!valid.match(name).hasMatch())
        return QString();
    return name.toLower();
}

// The password after IDENTIFIED BY: one word, number or quoted identifier, or several such
// tokens written together (R2X9 is a number followed by a word).
bool takePassword(Words &w, QString *password)
{
    // Cleared first so that a failed read never leaves a partial password behind.
    password->clear();
    if (w.atEnd())
        return false;
    const Token &first = w.peek();
    // A quoted password keeps its case and loses its delimiters; an empty quoted one fails.
    if (first.kind == TokenKind::QuotedIdent) {
        *password = first.text.mid(1, first.text.size() - 2);
        ++w.at;
        return !password->isEmpty();
    }
    // `end` is the position just past the previous piece, and -1 means no piece yet. For example,
    // a Number "2" at position 10 followed by a Word "abc" at 11 touch (end 11 equals pos 11) and
    // give "2abc"; a space between them ends the password at "2".
    qsizetype end = -1;
    while (!w.atEnd()) {
        const Token &t = w.peek();
        const bool part = t.kind == TokenKind::Word || t.kind == TokenKind::Number;
        if (!part || (end >= 0 && t.pos != end))
            break;
        // After the first piece, a touching DEFAULT or TEMPORARY ends the password and is left for
        // the tablespace clause; as the first piece it is taken as the password.
        if (end >= 0 && (t.is(u"DEFAULT") || t.is(u"TEMPORARY")))
            break;
        *password += t.text;
        end = t.pos + t.text.size();
        ++w.at;
    }
    return !password->isEmpty();
}

// Marks the text as recognised so the caller reports the message rather than retrying the text as
// ordinary SQL; `statements` stays empty. Session statements pass ddl false.
AccountStatement refused(const QString &message, int oracleError, bool ddl = true)
{
    AccountStatement s;
    s.recognised = true;
    s.ddl = ddl;
    s.error = message;
    s.oracleError = oracleError;
    return s;
}

AccountStatement missingName(const QString &statement)
{
    return refused(QStringLiteral("%1: falta el nombre del usuario o rol, o no es un nombre válido").arg(statement), 1935);
}

// The only output is one call carrying the lower-cased name and a SCRAM verifier computed from the
// password, so the password text itself never appears in `statements`.
AccountStatement createUser(Words &w)
{
    const QString name = accountName(w.peek());
    if (name.isEmpty())
        return missingName(QStringLiteral("CREATE USER"));
    ++w.at;
    if (!w.take(u"IDENTIFIED") || !w.take(u"BY"))
        return refused(QStringLiteral("CREATE USER: falta IDENTIFIED BY"), 922);
    QString password;
    if (!takePassword(w, &password))
        return refused(QStringLiteral("CREATE USER: falta la contraseña"), 988);
    // Tablespaces: the server keeps every role's objects where the database says.
    while (!w.atEnd()) {
        // Each pass accepts one DEFAULT TABLESPACE x or TEMPORARY TABLESPACE x and drops it. Any
        // other token, or a clause missing its name, refuses the whole statement.
        if ((w.take(u"DEFAULT") || w.take(u"TEMPORARY")) && w.take(u"TABLESPACE") && !w.atEnd()
            && (w.peek().kind == TokenKind::Word || w.peek().kind == TokenKind::QuotedIdent)) {
            ++w.at;
            continue;
        }
        return refused(QStringLiteral("CREATE USER: opción no soportada"), 922);
    }
    AccountStatement s;
    s.recognised = true;
    s.ddl = true;
    s.secret = true;
    s.statements << QStringLiteral("SELECT public.zub_create_user(%1, %2)").arg(quoteLiteral(name), quoteLiteral(scramVerifier(password)));
    return s;
}

// Only a password change is accepted; any token after the password is refused.
AccountStatement alterUser(Words &w)
{
    const QString name = accountName(w.peek());
    if (name.isEmpty())
        return missingName(QStringLiteral("ALTER USER"));
    ++w.at;
    if (!w.take(u"IDENTIFIED") || !w.take(u"BY"))
        return refused(QStringLiteral("ALTER USER: sólo se admite IDENTIFIED BY"), 922);
    QString password;
    if (!takePassword(w, &password))
        return refused(QStringLiteral("ALTER USER: falta la contraseña"), 988);
    if (!w.atEnd())
        return refused(QStringLiteral("ALTER USER: opción no soportada"), 922);
    AccountStatement s;
    s.recognised = true;
    s.ddl = true;
    s.secret = true;
    s.statements << QStringLiteral("SELECT public.zub_alter_user_password(%1, %2)").arg(quoteLiteral(name), quoteLiteral(scramVerifier(password)));
    return s;
}

AccountStatement dropUser(Words &w)
{
    const QString name = accountName(w.peek());
    if (name.isEmpty())
        return missingName(QStringLiteral("DROP USER"));
    ++w.at;
    // CASCADE is optional and reaches the server function as a boolean literal.
    const bool cascade = w.take(u"CASCADE");
    if (!w.atEnd())
        return refused(QStringLiteral("DROP USER: opción no soportada"), 922);
    AccountStatement s;
    s.recognised = true;
    s.ddl = true;
    s.statements << QStringLiteral("SELECT public.zub_drop_user(%1, %2)").arg(quoteLiteral(name), cascade ? QStringLiteral("true") : QStringLiteral("false"));
    return s;
}

// GRANT/REVOKE of system privileges and roles; `toWord` is TO or FROM.
AccountStatement grantOrRevoke(Words &w, bool grant)
{
    // Before this point, an ON anywhere in the rest of the text marks an object privilege, which
    // is returned unrecognised for ordinary translation.
    const QString statement = grant ? QStringLiteral("GRANT") : QStringLiteral("REVOKE");
    // Object privileges (GRANT SELECT ON t TO u) are ordinary SQL.
    for (std::size_t i = w.at; i < w.tokens.size(); ++i)
        if (w.tokens[i].is(u"ON"))
            return AccountStatement{};
    QStringList items;
    for (;;) {
        if (w.atEnd())
            return refused(QStringLiteral("%1: falta el privilegio o rol").arg(statement), 990);
        QString item;
        // Two-word privileges become lower-case phrases such as "create user". Every other item
        // must pass accountName, so CONNECT becomes "connect".
        if ((w.peek().is(u"CREATE") || w.peek().is(u"ALTER") || w.peek().is(u"DROP")) && w.peek(1).is(u"USER")) {
            item = w.peek().text.toLower() + QStringLiteral(" user");
            w.at += 2;
        } else if (w.peek().is(u"CREATE") && w.peek(1).is(u"SESSION")) {
            item = QStringLiteral("create session");
            w.at += 2;
        } else {
            item = accountName(w.peek());
            // Rejecting TO and FROM keeps "GRANT TO u" from taking TO as a role name.
            if (item.isEmpty() || w.peek().is(u"TO") || w.peek().is(u"FROM"))
                return refused(QStringLiteral("%1: privilegio o rol no válido").arg(statement), 990);
            ++w.at;
        }
        items << item;
        if (!w.takePunct(u','))
            break;
    }
    if (!w.take(grant ? u"TO" : u"FROM"))
        return refused(QStringLiteral("%1: privilegio no soportado o falta %2").arg(statement, grant ? QStringLiteral("TO") : QStringLiteral("FROM")), 990);
    QStringList grantees;
    for (;;) {
        const QString name = accountName(w.peek());
        // PUBLIC would pass accountName, so it is rejected here as a grantee.
        if (name.isEmpty() || w.peek().is(u"PUBLIC"))
            return missingName(statement);
        grantees << name;
        ++w.at;
        if (!w.takePunct(u','))
            break;
    }
    bool admin = false;
    // WITH ADMIN OPTION is read only for GRANT; in a REVOKE a WITH is left over and refused by the
    // end check.
    if (grant && w.take(u"WITH")) {
        if (!w.take(u"ADMIN") || !w.take(u"OPTION"))
            return refused(QStringLiteral("GRANT: opción no soportada"), 922);
        admin = true;
    }
    if (!w.atEnd())
        return refused(QStringLiteral("%1: opción no soportada").arg(statement), 922);
    AccountStatement s;
    s.recognised = true;
    s.ddl = true;
    // Emits one call per item and grantee pair, items outermost. For example, GRANT a, b TO x, y
    // gives four calls in the order a→x, a→y, b→x, b→y.
    for (const QString &item : std::as_const(items))
        for (const QString &grantee : std::as_const(grantees))
            s.statements << (grant ? QStringLiteral("SELECT public.zub_grant(%1, %2, %3)")
                                         .arg(quoteLiteral(item), quoteLiteral(grantee), admin ? QStringLiteral("true") : QStringLiteral("false"))
                                   : QStringLiteral("SELECT public.zub_revoke(%1, %2)").arg(quoteLiteral(item), quoteLiteral(grantee)));
    return s;
}

// Session statements are not DDL, so every refusal here passes ddl false. NONE maps to SET ROLE
// NONE and ALL maps to RESET ROLE.
AccountStatement setRole(Words &w)
{
    AccountStatement s;
    s.recognised = true;
    if (w.take(u"NONE")) {
        s.statements << QStringLiteral("SET ROLE NONE");
    } else if (w.take(u"ALL")) {
        s.statements << QStringLiteral("RESET ROLE");
    } else {
        const QString role = accountName(w.peek());
        if (role.isEmpty())
            return refused(QStringLiteral("SET ROLE: falta el nombre del rol, o no es un nombre válido"), 1937, false);
        ++w.at;
        QString password;
        // Short-circuit order: a password is read only when IDENTIFIED is present, and then BY and
        // a non-empty password must both follow.
        if (w.take(u"IDENTIFIED") && (!w.take(u"BY") || !takePassword(w, &password)))
            return refused(QStringLiteral("SET ROLE: falta la contraseña del rol"), 988, false);
        if (w.takePunct(u','))
            return refused(QStringLiteral("SET ROLE: sólo se admite un rol por sentencia"), 922, false);
        // The role name is interpolated without quoting. accountName has already limited it to
        // lower-case letters, digits, _, $ and #.
        if (password.isEmpty()) {
            // The server's own SET ROLE: a session setting the session layer keeps across a
            // rollback. Only a role's password needs the check of the database.
            s.statements << QStringLiteral("SET ROLE %1").arg(role);
        } else {
            s.statements << QStringLiteral("SELECT public.zub_set_role(%1, %2)").arg(quoteLiteral(role), quoteLiteral(password));
        }
    }
    // The end check covers the NONE and ALL branches too, so SET ROLE ALL EXCEPT r is refused.
    if (!w.atEnd())
        return refused(QStringLiteral("SET ROLE: opción no soportada"), 922, false);
    return s;
}

AccountStatement killSession(Words &w)
{
    // The session must be a single string token. Its stringValue goes to the server function as a
    // new literal, and IMMEDIATE is accepted and dropped.
    if (w.atEnd() || w.peek().kind != TokenKind::String)
        return refused(QStringLiteral("ALTER SYSTEM KILL SESSION: falta 'sid,serial#'"), 26, false);
    const QString session = w.peek().stringValue();
    ++w.at;
    w.take(u"IMMEDIATE");
    if (!w.atEnd())
        return refused(QStringLiteral("ALTER SYSTEM KILL SESSION: opción no soportada"), 922, false);
    AccountStatement s;
    s.recognised = true;
    s.statements << QStringLiteral("SELECT public.zub_kill_session(%1)").arg(quoteLiteral(session));
    return s;
}

// A table name as text for a regclass literal: unquoted parts folded as the server folds them.
bool takeTableName(Words &w, QString *name)
{
    // Dot-separated parts. Words are lower-cased and quoted identifiers keep their delimiters, so
    // the regclass cast reads them as the server would; for example, Ventas."Linea" becomes
    // ventas."Linea". On false, the cursor may already have moved past a part.
    name->clear();
    for (;;) {
        const Token &t = w.peek();
        if (t.kind == TokenKind::Word)
            *name += t.text.toLower();
        else if (t.kind == TokenKind::QuotedIdent)
            *name += t.text;
        else
            return false;
        ++w.at;
        if (!w.takePunct(u'.'))
            return true;
        *name += u'.';
    }
}

AccountStatement constraintSwitch(Words &w)
{
    QString table;
    const std::size_t start = w.at;
    // Anything that is not a table name, or any ALTER TABLE other than DISABLE or ENABLE, returns
    // unrecognised and goes to ordinary DDL.
    if (!takeTableName(w, &table)) {
        w.at = start;
        return AccountStatement{};
    }
    bool disable = false;
    if (w.take(u"DISABLE"))
        disable = true;
    else if (!w.take(u"ENABLE"))
        return AccountStatement{}; // another ALTER TABLE: ordinary DDL
    // The optional VALIDATE or NOVALIDATE is consumed for its side effect and not emitted.
    w.take(u"VALIDATE") || w.take(u"NOVALIDATE");
    if (!w.take(u"CONSTRAINT"))
        return refused(QStringLiteral("ALTER TABLE %1: sólo se admite %2 CONSTRAINT")
                           .arg(table, disable ? QStringLiteral("DISABLE") : QStringLiteral("ENABLE")),
                       922);
    // The constraint name goes through accountName, so it is lower-cased and subject to the same
    // 30-character rule.
    const QString constraint = accountName(w.peek());
    if (constraint.isEmpty())
        return refused(QStringLiteral("ALTER TABLE %1: falta el nombre de la restricción").arg(table), 904);
    ++w.at;
    if (!w.atEnd())
        return refused(QStringLiteral("ALTER TABLE %1: opción no soportada").arg(table), 922);
    AccountStatement s;
    s.recognised = true;
    s.ddl = true;
    // The table text reaches the server as a literal cast to regclass, and the constraint name as
    // a second literal.
    s.statements << QStringLiteral("SELECT public.%1(%2::regclass, %3)")
                        .arg(disable ? QStringLiteral("zub_disable_constraint") : QStringLiteral("zub_enable_constraint"),
                             quoteLiteral(table), quoteLiteral(constraint));
    return s;
}

// LOCK TABLE is marked transactional rather than ddl, so it runs inside the open transaction.
AccountStatement lockTable(Words &w)
{
    QStringList tables;
    for (;;) {
        QString table;
        if (!takeTableName(w, &table))
            return refused(QStringLiteral("LOCK TABLE: falta el nombre de la tabla"), 903, false);
        tables << table;
        if (!w.takePunct(u','))
            break;
    }
    if (!w.take(u"IN"))
        return refused(QStringLiteral("LOCK TABLE: falta IN … MODE"), 905, false);
    QStringList mode;
    // Every token up to MODE is collected upper-cased, punctuation included; an unknown
    // combination is refused further down. For example, "in share update mode nowait" gives "LOCK
    // TABLE t IN ROW SHARE MODE NOWAIT".
    while (!w.atEnd() && !w.peek().is(u"MODE")) {
        mode << w.peek().text.toUpper();
        ++w.at;
    }
    if (!w.take(u"MODE"))
        return refused(QStringLiteral("LOCK TABLE: falta MODE"), 905, false);
    const bool nowait = w.take(u"NOWAIT");
    if (!w.atEnd())
        return refused(QStringLiteral("LOCK TABLE: opción no soportada"), 922, false);
    QString pgMode = mode.join(u' ');
    // Oracle's SHARE UPDATE is its old name of ROW SHARE; the other modes share their names.
    if (pgMode == QLatin1String("SHARE UPDATE"))
        pgMode = QStringLiteral("ROW SHARE");
    static const QStringList known{QStringLiteral("ROW SHARE"), QStringLiteral("ROW EXCLUSIVE"), QStringLiteral("SHARE"),
                                   QStringLiteral("SHARE ROW EXCLUSIVE"), QStringLiteral("EXCLUSIVE")};
    if (!known.contains(pgMode))
        return refused(QStringLiteral("LOCK TABLE: modo de bloqueo no válido"), 905, false);
    AccountStatement s;
    s.recognised = true;
    s.transactional = true;
    // Each table appears as takeTableName produced it, joined by ", ".
    s.statements << QStringLiteral("LOCK TABLE %1 IN %2 MODE%3").arg(tables.join(QStringLiteral(", ")), pgMode, nowait ? QStringLiteral(" NOWAIT") : QString());
    return s;
}

} // namespace

namespace {

// A matched first keyword with an unhandled second one, such as CREATE TABLE, returns
// unrecognised. ALTER SYSTEM other than KILL SESSION is refused instead.
AccountStatement translate(Words &w)
{
    if (w.take(u"CREATE")) {
        if (w.take(u"USER"))
            return createUser(w);
        return AccountStatement{};
    }
    if (w.take(u"ALTER")) {
        if (w.take(u"USER"))
            return alterUser(w);
        if (w.take(u"SYSTEM")) {
            if (w.take(u"KILL") && w.take(u"SESSION"))
                return killSession(w);
            return refused(QStringLiteral("ALTER SYSTEM: sólo se admite KILL SESSION"), 2065, false);
        }
        if (w.take(u"TABLE"))
            return constraintSwitch(w);
        return AccountStatement{};
    }
    if (w.take(u"DROP")) {
        if (w.take(u"USER"))
            return dropUser(w);
        return AccountStatement{};
    }
    if (w.take(u"GRANT"))
        return grantOrRevoke(w, true);
    if (w.take(u"REVOKE"))
        return grantOrRevoke(w, false);
    if (w.take(u"SET")) {
        if (w.take(u"ROLE"))
            return setRole(w);
        // Recognised with no statements, so nothing runs; the tokens after SEGMENT are not
        // checked.
        if (w.take(u"TRANSACTION") && w.take(u"USE") && w.take(u"ROLLBACK") && w.take(u"SEGMENT")) {
            // Rollback segments are the server's business here; the statement changes nothing.
            AccountStatement s;
            s.recognised = true;
            return s;
        }
        return AccountStatement{};
    }
    if (w.take(u"LOCK")) {
        if (w.take(u"TABLE"))
            return lockTable(w);
        return AccountStatement{};
    }
    return AccountStatement{};
}

} // namespace

AccountStatement translateAccountStatement(QStringView oracle)
{
    Words w;
    // An unreadable or empty text is unrecognised.
    if (!significantWords(oracle, &w) || w.atEnd())
        return AccountStatement{};
    // The loop after translate scans every token, consumed or not, so a refused CREATE USER that
    // contains IDENTIFIED is also secret. An unrecognised text keeps secret false.
    AccountStatement s = translate(w);
    // Whatever became of it, a text with a password is never written out as it is.
    for (const Token &t : w.tokens)
        if (t.is(u"IDENTIFIED"))
            s.secret = s.recognised;
    return s;
}

namespace {

// The typed task password is the third argument of claveTareaCorrecta(sistema, tarea, clave).
void maskTaskPassword(TokenList &t, std::size_t name)
{
    // `name` indexes the claveTareaCorrecta token, and nothing is masked unless '(' follows it.
    std::size_t open = nextSignificant(t, name);
    if (open >= t.size() || !t[open].isPunct(u'('))
        return;
    int depth = 0;
    int argument = 0;
    bool masked = false;
    // Commas at depth 1 count arguments. From the third argument on, the first non-trivia,
    // non-parenthesis token becomes '********' and later ones become empty, so 'a' || 'b' shows a
    // single mask. The walk ends at the matching ')'.
    for (std::size_t k = open; k < t.size(); ++k) {
        if (t[k].isPunct(u'(')) {
            ++depth;
        } else if (t[k].isPunct(u')')) {
            if (--depth == 0)
                return;
        } else if (depth == 1 && t[k].isPunct(u',')) {
            ++argument;
        } else if (depth >= 1 && argument == 2 && !t[k].isTrivia()) {
            t[k].text = masked ? QString() : QStringLiteral("'********'");
            masked = true;
        }
    }
}

} // namespace

QString maskSecrets(QStringView oracle)
{
    // Logs and traces pass every statement through here; most have nothing to hide.
    const bool identified = oracle.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive);
    // The case-insensitive substring test spares most statements the tokenizer.
    const bool taskPassword = oracle.contains(QLatin1String("claveTareaCorrecta"), Qt::CaseInsensitive);
    if (!identified && !taskPassword)
        return oracle.toString();
    TokenizeResult r = tokenize(oracle);
    // The text is cut at the first IDENTIFIED, or at the first claveTareaCorrecta when IDENTIFIED
    // is absent, and a fixed mask replaces everything after it. The substring test above
    // guarantees that the search finds a match.
    if (!r.error.isEmpty()) {
        // Unreadable text: hide everything after the first secret, whatever it is.
        const QString text = oracle.toString();
        const qsizetype at = text.indexOf(identified ? QLatin1String("IDENTIFIED") : QLatin1String("claveTareaCorrecta"),
                                          0, Qt::CaseInsensitive);
        return text.left(at) + (identified ? QStringLiteral("IDENTIFIED BY ********") : QStringLiteral("claveTareaCorrecta(********)"));
    }
    TokenList &t = r.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].is(u"claveTareaCorrecta")) {
            maskTaskPassword(t, i);
            continue;
        }
        if (!t[i].is(u"IDENTIFIED"))
            continue;
        // An IDENTIFIED not followed by BY is left as it is.
        std::size_t by = nextSignificant(t, i);
        if (by >= t.size() || !t[by].is(u"BY"))
            continue;
        std::size_t k = nextSignificant(t, by);
        qsizetype end = -1;
        // Password pieces are words, numbers, quoted identifiers and strings that touch one
        // another, stopping at a touching DEFAULT or TEMPORARY as takePassword does. The first
        // piece becomes ******** and the rest become empty, so IDENTIFIED BY 2abc shows one mask.
        while (k < t.size() && (t[k].kind == TokenKind::Word || t[k].kind == TokenKind::Number || t[k].kind == TokenKind::QuotedIdent
                                || t[k].kind == TokenKind::String)
               && (end < 0 || t[k].pos == end) && !(end >= 0 && (t[k].is(u"DEFAULT") || t[k].is(u"TEMPORARY")))) {
            end = t[k].pos + t[k].text.size();
            t[k].text = end >= 0 && k == nextSignificant(t, by) ? QStringLiteral("********") : QString();
            ++k;
        }
    }
    // join rebuilds the text from every token, trivia included, so spacing and comments survive.
    return join(t);
}

QString sessionApplicationName(const QString &program, const QString &process, const QString &osUser,
                               const QString &terminal)
{
    // The server keeps printable ASCII only, 63 bytes at most; '|' separates the parts.
    auto clean = [](const QString &part, int max) {
        // Each part is truncated to its maximum, and any character outside 0x20–0x7e, or '|',
        // becomes '?'. The maxima 20 + 10 + 15 + 15 plus three separators add up to 63, so
        // left(63) never cuts further.
        QString out;
        for (QChar c : part) {
            if (out.size() >= max)
                break;
            out += (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'|') ? c : QChar(u'?');
        }
        return out;
    };
    return (clean(program, 20) + u'|' + clean(process, 10) + u'|' + clean(osUser, 15) + u'|' + clean(terminal, 15)).left(63);
}

QString sessionRegistration(const QString &program, const QString &terminal, const QString &osUser,
                            const QString &machine, const QString &process)
{
    // Each part is quoted as a literal with no length or character limit applied. The parameter
    // order here differs from sessionApplicationName's.
    return QStringLiteral("SELECT public.zub_registrar_sesion(%1, %2, %3, %4, %5)")
        .arg(quoteLiteral(program), quoteLiteral(terminal), quoteLiteral(osUser), quoteLiteral(machine), quoteLiteral(process));
}

} // namespace zub::db::sql
