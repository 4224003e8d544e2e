#pragma once

#include <QString>

namespace zub::sys {

// Results of opening a file or program, numbered as the shell's open call numbered them so
// that callers keep their table of messages: anything above 32 means it was started.
enum ShellResult : int {
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellNoAssociation = 31,
    ShellStarted = 42,
};

// Opens a file with the program the desktop associates with it, or starts a program with the
// given parameters in the given folder, without waiting for it. A relative file is looked up in
// `directory` when given, then (for a bare program name) along the PATH.
int openFileOrProgram(const QString &file, const QString &parameters = QString(),
                      const QString &directory = QString());

} // namespace zub::sys
