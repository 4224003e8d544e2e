#pragma once

#include <QString>
#include <QStringList>

namespace zub::db::sql {

// Where a stored routine lives. The one place that decides how Oracle's packages map onto
// PostgreSQL: a package is a schema of its own name, so
//   owner.package.procedure -> package.procedure   (the owner is not needed to find it)
//   owner.procedure         -> owner.procedure     (the owner's schema)
//   package.procedure       -> package.procedure
//   procedure               -> procedure           (found through the search path)
// Unquoted parts are folded to lower case; quoted ones keep their quotes.
// `parts` are the name's parts as written; an empty result means too many parts.
QString routineName(const QStringList &parts);

// The schema that holds a package's routines.
QString packageSchema(const QString &package);

} // namespace zub::db::sql
