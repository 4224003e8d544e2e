#include "SystemNames.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace zub::sys {

QString workstationName()
{
    QString name = QSysInfo::machineHostName();
    // A fully qualified host name carries the domain; the workstation is its first label.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    const qsizetype nul = name.indexOf(QChar(u'\0'));
    if (nul >= 0)
        name.truncate(nul);
    return name.trimmed();
}

QString logonUserName()
{
    // The account database, not the environment: a variable can be set to anything.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(static_cast<size_t>(size));
    passwd entry {};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // An account without an entry (a container's arbitrary uid) still has a number.
    return QString::number(::geteuid());
}

} // namespace zub::sys
