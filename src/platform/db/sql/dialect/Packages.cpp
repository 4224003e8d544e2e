/*
 * Turns Oracle routine names into PostgreSQL ones: unquoted parts are folded to lower case, quoted
 * ones are kept as written, and a three-part name drops its first part.
 */
#include "platform/db/sql/dialect/Packages.h"

namespace zub::db::sql {

namespace {

QString fold(const QString &part)
{
    return part.startsWith(u'"') ? part : part.toLower();
}

} // namespace

QString packageSchema(const QString &package)
{
    return fold(package);
}

QString routineName(const QStringList &parts)
{
    switch (parts.size()) {
    case 1:
        return fold(parts[0]);
    case 2:
        return fold(parts[0]) + u'.' + fold(parts[1]);
    case 3:
        return packageSchema(parts[1]) + u'.' + fold(parts[2]);
    default:
        return QString();
    }
}

} // namespace zub::db::sql
