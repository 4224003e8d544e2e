#pragma once

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zub::db {

class Connection;

enum CommandTypeEnum { adCmdText = 1, adCmdStoredProc = 4, adCmdUnknown = 8 };
enum ParameterDirectionEnum {
    adParamUnknown = 0,
    adParamInput = 1,
    adParamOutput = 2,
    adParamInputOutput = 3,
    adParamReturnValue = 4,
};

// A parameter of a command: one `?` marker of the command text, in order of appending.
struct Parameter
{
    QString Name;
    int Type = adVarChar;          // adVarChar (200) or adInteger (3)
    int Direction = adParamInput;  // ParameterDirectionEnum
    int Size = 0;
    QVariant Value;                // input value before Execute; output value after it
};

// ADO's Command: a text (or a stored-procedure call) with parameters, run on a connection.
//   adCmdText: the text as given; "{ call p(?, ?) }" call escapes included.
//   adCmdStoredProc: "name(args)" or "name", run as a procedure call.
// Input and input/output parameters are bound (an empty text is sent as NULL, as Oracle stores it);
// output and return-value markers are sent as NULL. After a successful call, each output,
// input/output and return-value parameter holds the value the procedure returned, in marker order.
class Command final
{
public:
    Command() = default;
    explicit Command(Connection *connection) : m_connection(connection) {}

    void setActiveConnection(Connection *connection) { m_connection = connection; }
    Connection *ActiveConnection() const { return m_connection; }
    QString CommandText;
    int CommandType = adCmdText;

    static Parameter CreateParameter(const QString &name, int type, int direction, int size,
                                     const QVariant &value = QVariant())
    {
        return Parameter{name, type, direction, size, value};
    }
    void Append(const Parameter &parameter) { m_parameters.append(parameter); }
    QList<Parameter> &Parameters() { return m_parameters; }
    const QList<Parameter> &Parameters() const { return m_parameters; }
    // By name, case-insensitive; nullptr when missing.
    Parameter *Parameters(const QString &name);

    // Runs the command; rows as an open recordset, a closed one for statements without rows,
    // nullptr on failure (the error is in the connection's Errors()).
    RecordsetPtr Execute(qint64 *recordsAffected = nullptr);

private:
    Connection *m_connection = nullptr;
    QList<Parameter> m_parameters;
};

} // namespace zub::db
