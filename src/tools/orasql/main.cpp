// orasql USER PASSWORD [FILE]: runs Oracle-dialect statements through the session layer, the way
// the program runs them, and prints what comes back. For tests and diagnosis.
//
// A statement ends with ";" at the end of a line; a block (BEGIN / DECLARE) ends with a line
// holding only "/". Statements run as soon as they are complete, so a script piped in by another
// process can hold a lock while a second process tries it. Rows are printed as CSV with a header of
// column names; each error as "ORA-nnnnn: text". After an error the next statement runs, as in a
// script; the exit status is 1 when any statement failed (or the connection did not open).
// Work left pending at the end is rolled back, as when the program closes a connection.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/sql/Tokenizer.h"

#include <QDateTime>
#include <QString>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

using namespace zub::db;

namespace {

QString csvField(const QString &value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString out = value;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + out + u'"';
}

void print(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printRows(const Recordset &rs)
{
    QStringList header;
    for (int c = 0; c < rs.fieldCount(); ++c)
        header << csvField(rs.fieldName(c));
    print(header.join(u','));
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            QString text;
            if (!rs.isNull(r, c)) {
                text = rs.fieldType(c) == adDBTimeStamp
                    ? rs.value(r, c).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                    : rs.text(r, c);
            }
            line << csvField(text);
        }
        print(line.join(u','));
    }
}

// Whether the statement gathered so far is a PL/SQL block (ends with a "/" line).
bool isBlock(const QString &text)
{
    const auto tokens = zub::db::sql::tokenize(text);
    const std::size_t first = zub::db::sql::firstSignificant(tokens.tokens);
    return first < tokens.tokens.size() && (tokens.tokens[first].is(u"BEGIN") || tokens.tokens[first].is(u"DECLARE"));
}

// Whether a non-block statement is complete: its last significant token is ";" outside any
// literal or comment.
bool endsStatement(const QString &text)
{
    const auto tokens = zub::db::sql::tokenize(text);
    if (!tokens.error.isEmpty())
        return false;
    for (auto it = tokens.tokens.rbegin(); it != tokens.tokens.rend(); ++it) {
        if (it->isTrivia())
            continue;
        return it->isPunct(u';');
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "uso: orasql USUARIO CLAVE [ARCHIVO]\n");
        return 2;
    }
    std::ifstream file;
    if (argc == 4) {
        file.open(argv[3]);
        if (!file) {
            std::fprintf(stderr, "orasql: no se puede leer %s\n", argv[3]);
            return 2;
        }
    }
    std::istream &in = argc == 4 ? static_cast<std::istream &>(file) : std::cin;

    Connection connection;
    const QString text = QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=%1;PWD=%2")
                             .arg(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!connection.Open(text)) {
        print(connection.Errors().Item(0).Description);
        return 1;
    }

    bool anyFailed = false;
    auto run = [&](const QString &statement) {
        if (statement.trimmed().isEmpty())
            return;
        auto rs = connection.Execute(statement);
        if (!rs) {
            anyFailed = true;
            for (const Error &e : connection.Errors().items())
                print(e.Description);
            connection.Errors().Clear();
            return;
        }
        if (rs->State() == adStateOpen)
            printRows(*rs);
    };

    QString pending;
    std::string line;
    while (std::getline(in, line)) {
        const QString l = QString::fromUtf8(line.data(), qsizetype(line.size()));
        if (l.trimmed() == QLatin1String("/")) { // runs what was gathered, block or not
            run(pending);
            pending.clear();
            continue;
        }
        pending += l + u'\n';
        if (!isBlock(pending) && l.trimmed().endsWith(u';') && endsStatement(pending)) {
            run(pending);
            pending.clear();
        }
    }
    run(pending);
    connection.Close();
    return anyFailed ? 1 : 0;
}
