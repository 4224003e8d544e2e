#pragma once

#include <QString>

namespace zub::ui {

// Queues keystrokes for the window that has the focus, in the text notation the forms use:
// "{Tab}", "+{Tab}" (Shift), "^x" (Ctrl), "%x" (Alt), "{Home}", "{END}", "{ENTER}" or "~",
// "{Left}", "{F5}", "{{}" for a brace, and plain characters. Like the system's keyboard queue
// they act after the key or event being handled now, each on the control that has the focus
// when its turn comes. Returns false (and queues nothing) for a name it does not know.
bool sendKeys(const QString &keys);

} // namespace zub::ui
