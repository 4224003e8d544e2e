#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QObject;

namespace zub::ui {

// The outcome of calling a member by name. `found` tells whether the object has a public
// member of that name taking that many arguments, so each caller decides whether a missing
// member is ignored or an error; `ok` whether the call itself went through (arguments could be
// converted to the member's parameter types).
struct CallResult
{
    bool found = false;
    bool ok = false;
    QVariant value;

    explicit operator bool() const { return found && ok; }
};

// Calls a public slot or Q_INVOKABLE method by name, ignoring letter case
// ("CmdGrabar_Click", "SetVariablesABMLocal"). Arguments are converted to the parameter types.
CallResult callByName(QObject *target, QStringView member, const QVariantList &arguments = {});

// Whether the object has a callable member of that name (any number of arguments).
bool hasMethod(const QObject *target, QStringView member);

// Public variables of a form and members of controls declared as Q_PROPERTY, by name and
// ignoring letter case. Reading a missing property gives nothing; writing one gives false.
std::optional<QVariant> propertyByName(const QObject *target, QStringView name);
bool setPropertyByName(QObject *target, QStringView name, const QVariant &value);

} // namespace zub::ui
