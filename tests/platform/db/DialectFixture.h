#pragma once

// What the dialect tests share: the menus fixture, and raw connections that run the translated
// texts beside the session layer, with results read as "a|b" rows (NULL shown as ~).
#include "support/TestDatabase.h"

#include <QFile>
#include <QStringList>

#include <libpq-fe.h>

#include <memory>

namespace zub::test {

struct ConnCloser { void operator()(PGconn *c) const { PQfinish(c); } };
struct ResultCloser { void operator()(PGresult *r) const { PQclear(r); } };
using ConnPtr = std::unique_ptr<PGconn, ConnCloser>;
using ResultPtr = std::unique_ptr<PGresult, ResultCloser>;

// Loads tests/platform/db/dialect/menus.sql as the superuser; the error text, empty on success.
inline QString loadMenusFixture(const TestDatabase &db)
{
    QFile fixture(qEnvironmentVariable("ZUB_SOURCE_DIR") + QStringLiteral("/tests/platform/db/dialect/menus.sql"));
    if (!fixture.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + fixture.fileName();
    return db.execAsSuperuser(QString::fromUtf8(fixture.readAll()));
}

// A connection to the test's database through the superuser's service; `options` (libpq
// "key=value" words) name another user or set more.
inline ConnPtr connectRaw(const TestDatabase &db, const QByteArray &options = QByteArray())
{
    QByteArray info = "service=" + QByteArray(TestDatabase::superService) + " dbname=" + db.name().toUtf8();
    if (!options.isEmpty())
        info += ' ' + options;
    return ConnPtr(PQconnectdb(info.constData()));
}

inline QStringList resultRows(const PGresult *res)
{
    QStringList rows;
    for (int r = 0; r < PQntuples(res); ++r) {
        QStringList cells;
        for (int c = 0; c < PQnfields(res); ++c)
            cells << (PQgetisnull(res, r, c) ? QStringLiteral("~") : QString::fromUtf8(PQgetvalue(res, r, c)));
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace zub::test
