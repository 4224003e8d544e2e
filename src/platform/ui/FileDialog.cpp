/*
 * Routes each file and folder picker through a shared FIFO of preset answers before any real
 * dialog is shown. A queued name is returned as it is; when nobodyToAnswer() holds, an empty
 * QString is returned; otherwise the Qt static dialog runs. All three pickers use the same queue,
 * so answers are used up in call order, whichever picker asks.
 */
#include "FileDialog.h"

#include "MessageBox.h"

#include <QFileDialog>
#include <QQueue>

#include <optional>

namespace zub::ui {

namespace {

// A function-local static: it is built on first use and is shared by every picker call.
QQueue<QString> &names()
{
    static QQueue<QString> queue;
    return queue;
}

// A queued answer, or the cancelled dialog when nobody is there to choose.
std::optional<QString> seamAnswer(const QString &caption)
{
    if (!names().isEmpty())
        return names().dequeue();
    if (nobodyToAnswer()) {
        qWarning("Unanswered file dialog \"%s\" taken as cancelled", qUtf8Printable(caption));
        // An empty string is also what the Qt pickers return on cancel, so callers need to handle
        // only one case.
        return QString();
    }
    return std::nullopt;
}

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter)
{
    if (auto answer = seamAnswer(caption))
        return *answer;
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter)
{
    if (auto answer = seamAnswer(caption))
        return *answer;
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString FileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    if (auto answer = seamAnswer(caption))
        return *answer;
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

void FileDialog::setNextFileName(const QString &fileName)
{
    names().enqueue(fileName);
}

void FileDialog::clearAnswers()
{
    names().clear();
}

} // namespace zub::ui
