#pragma once

#include <QString>

namespace zub::sys {

// The name of this workstation as the network knows it: the host name without its domain,
// with no trailing blanks or NUL characters.
QString workstationName();

// The logon name of the user that runs the program (the account, not the display name).
QString logonUserName();

} // namespace zub::sys
