/*
 * Checks the SQL tokenizer. Each input is split, whitespace is dropped, and the other tokens are
 * compared as "kind:text" with the expected list. Joining all tokens must give back the input
 * exactly. Unclosed literals, quoted identifiers and comments must produce an error naming the
 * construct and its position. The literal helpers convert between quoted and plain text.
 */
#include "platform/db/sql/Tokenizer.h"

#include <QtTest>

using namespace zub::db::sql;

class tst_tokenizer final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kinds_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("significant"); // "kind:text" of each non-trivia token

        QTest::newRow("literal with doubled apostrophe")
            << QStringLiteral("SELECT 'O''Brien' FROM dual")
            << QStringList{"W:SELECT", "S:'O''Brien'", "W:FROM", "W:dual"};
        QTest::newRow("quoted identifier keeps case and blanks")
            << QStringLiteral("select \"Mi Col\" from t")
            << QStringList{"W:select", "Q:\"Mi Col\"", "W:from", "W:t"};
        QTest::newRow("comments are one token each")
            << QStringLiteral("a -- x 'no' \n/* 'y' */ b")
            << QStringList{"W:a", "C:-- x 'no' ", "C:/* 'y' */", "W:b"};
        QTest::newRow("outer join marker and concatenation")
            << QStringLiteral("a.x(+)=b.x||'z'")
            << QStringList{"W:a", "P:.", "W:x", "P:(", "O:+", "P:)", "O:=", "W:b", "P:.", "W:x", "O:||", "S:'z'"};
        QTest::newRow("oracle identifiers and attributes")
            << QStringLiteral("v$session.serial# SQL%NOTFOUND")
            << QStringList{"W:v$session", "P:.", "W:serial#", "W:SQL", "O:%", "W:NOTFOUND"};
        QTest::newRow("numbers and parameters")
            << QStringLiteral("x := 1.5 + .5 * 2e3 ? :p")
            << QStringList{"W:x", "O::=", "N:1.5", "O:+", "N:.5", "O:*", "N:2e3", "A:?", "A::p"};
        QTest::newRow("accented identifier")
            << QStringLiteral("SELECT descripción FROM t")
            << QStringList{"W:SELECT", "W:descripción", "W:FROM", "W:t"};
    }
    void kinds()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, significant);
        const auto result = tokenize(sql);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QStringList got;
        for (const Token &t : result.tokens) {
            // One letter per TokenKind, picked by the kind's integer value, giving the prefix used
            // in the data column; whitespace tokens are skipped before the lookup.
            static const char *const letters = "WQSNOPAWC";
            if (t.kind == TokenKind::Whitespace)
                continue;
            got << QString(QChar::fromLatin1(letters[int(t.kind)])) + u':' + t.text;
        }
        QCOMPARE(got, significant);
        // join of every token, whitespace included, must reproduce the input character for
        // character.
        QCOMPARE(join(result.tokens), sql); // nothing lost or added
    }

    void unterminated_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("at");
        QTest::newRow("literal") << QStringLiteral("SELECT 'abc FROM dual") << QStringLiteral("literal") << QStringLiteral("posición 8");
        QTest::newRow("identifier") << QStringLiteral("SELECT \"abc FROM dual") << QStringLiteral("identificador") << QStringLiteral("posición 8");
        QTest::newRow("comment") << QStringLiteral("SELECT 1 /* x") << QStringLiteral("comentario") << QStringLiteral("posición 10");
    }
    void unterminated()
    {
        QFETCH(QString, sql);
        QFETCH(QString, names);
        QFETCH(QString, at);
        const auto result = tokenize(sql);
        QVERIFY2(result.error.contains(names), qPrintable(result.error));
        QVERIFY2(result.error.contains(at), qPrintable(result.error));
    }

    void literalValues()
    {
        // stringValue removes the surrounding quotes and undoes the doubled apostrophe;
        // quoteLiteral does the reverse.
        const auto result = tokenize(u"'O''Brien'");
        QCOMPARE(result.tokens.at(0).stringValue(), QStringLiteral("O'Brien"));
        QCOMPARE(quoteLiteral(u"O'Brien"), QStringLiteral("'O''Brien'"));
    }
};

QTEST_GUILESS_MAIN(tst_tokenizer)
#include "tst_tokenizer.moc"
