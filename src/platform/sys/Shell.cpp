/*
 * Opens a URL, a document or a program and reports the outcome as a ShellResult number. Text with
 * a scheme of two or more letters goes straight to the desktop's URL handler. Anything else is
 * resolved against the given folder or the current one, and a bare name is then searched along the
 * PATH. Existing executable regular files are started detached, with their parameters split as a
 * shell would split them. Other existing paths go to the desktop as local file URLs.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zub::sys {

namespace {

bool looksLikeUrl(const QString &text)
{
    // "http://…", "mailto:…"; a one-letter scheme would be a drive, which this system has not.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return false;
    const QUrl url(text, QUrl::StrictMode);
    // Requiring the scheme's length to equal the colon's position ties the scheme to that first
    // colon: "ab:c" has its colon at 2 and the scheme "ab".
    return url.isValid() && !url.scheme().isEmpty() && url.scheme().size() == colon;
}

int openDocument(const QUrl &url)
{
    return QDesktopServices::openUrl(url) ? ShellStarted : ShellNoAssociation;
}

int startProgram(const QString &program, const QString &parameters, const QString &directory)
{
    const QStringList arguments = QProcess::splitCommand(parameters);
    // A failure to start is reported as access denied, whatever its cause.
    return QProcess::startDetached(program, arguments, directory) ? ShellStarted : ShellAccessDenied;
}

} // namespace

int openFileOrProgram(const QString &file, const QString &parameters, const QString &directory)
{
    if (!directory.isEmpty() && !QFileInfo(directory).isDir())
        return ShellPathNotFound;
    if (file.isEmpty())
        return ShellFileNotFound;
    if (looksLikeUrl(file))
        return openDocument(QUrl(file));

    const QDir base = directory.isEmpty() ? QDir::current() : QDir(directory);
    const QFileInfo info(base, file);
    if (!info.exists()) {
        // Only a name without a slash is searched along the PATH.
        if (!file.contains(QLatin1Char('/'))) {
            const QString onPath = QStandardPaths::findExecutable(file);
            if (!onPath.isEmpty())
                return startProgram(onPath, parameters, directory);
        }
        // For a missing "docs/a.txt", the result is FileNotFound if "docs" exists and PathNotFound
        // if it does not.
        return QFileInfo(info.absolutePath()).isDir() ? ShellFileNotFound : ShellPathNotFound;
    }
    if (!info.isReadable() && !info.isExecutable())
        return ShellAccessDenied;
    if (info.isFile() && info.isExecutable())
        return startProgram(info.absoluteFilePath(), parameters, directory);
    return openDocument(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace zub::sys
