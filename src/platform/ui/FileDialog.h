#pragma once

#include <QString>

class QWidget;

namespace zub::ui {

// The file and folder pickers of the program. Tests queue the names the user would choose
// with `setNextFileName` (an empty name is a cancelled dialog); with nobody to answer (an
// offscreen run with nothing queued) the dialog counts as cancelled, so no run waits.
class FileDialog final
{
public:
    static QString getOpenFileName(QWidget *parent, const QString &caption,
                                   const QString &directory = QString(), const QString &filter = QString());
    static QString getSaveFileName(QWidget *parent, const QString &caption,
                                   const QString &directory = QString(), const QString &filter = QString());
    static QString getExistingDirectory(QWidget *parent, const QString &caption,
                                        const QString &directory = QString());

    static void setNextFileName(const QString &fileName);
    static void clearAnswers();

    FileDialog() = delete;
};

} // namespace zub::ui
