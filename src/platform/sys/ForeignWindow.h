#pragma once

#include <QString>

namespace zub::sys {

// Another program's top-level window, looked up by its exact title. On an X11 display the
// windows of every client are searched; on any other display (or none) nothing is found.
bool foreignWindowExists(const QString &title);

// Finds the window as above, shows it in its normal state and brings it to the foreground.
// Returns false when no window has that title.
bool raiseForeignWindow(const QString &title);

} // namespace zub::sys
