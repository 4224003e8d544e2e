#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace zub::db::sql {

// ADO's parameter directions, as the program's parameter descriptors give them.
enum class ParameterDirection { Unknown = 0, Input = 1, Output = 2, InputOutput = 3, ReturnValue = 4 };

// A stored-routine call on PostgreSQL:
//   { call p(?, …) }             -> CALL p($1, NULL, …)   an output '?' is NULL in the text
//   { ? = call f(?, …) }         -> SELECT f($1, …)
//   owner.proc(args)             -> CALL owner.proc(args) a bare call sent as a statement
//   owner.package.procedure(…)   -> CALL package.procedure(…)   (see routineName)
// The values of input and input/output '?' are bound as $1, $2, … in the order of `inputs`;
// the row the server returns holds the output and input/output values, column by column in
// the order of `outputs` (for a function, its one value for the return '?').
// The text of the arguments other than '?' is kept for the session layer's own passes
// ('' literals and the like), which must still run over `sql`.
struct CallStatement
{
    bool recognised = false;   // false: not a call; the text is ordinary SQL
    QString sql;
    std::vector<int> inputs;   // for $1, $2, …: index of the '?' whose value is bound
    std::vector<int> outputs;  // for each column of the returned row: index of the '?' that receives it
    QString error;             // the call cannot be built; names the fault
};

// `directions` has one entry per '?' in the text, in order; a text without '?' takes none.
CallStatement translateCall(QStringView oracle, const std::vector<ParameterDirection> &directions = {});

} // namespace zub::db::sql
