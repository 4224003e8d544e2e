#pragma once

#include <QString>

class QWidget;

namespace zub::ui {

// The program's input box: a prompt, a title and a default text; the text typed, or the empty
// text when the user cancels. Tests queue what the user would type with `setNextText`
// (`setNextCancel` for a cancelled box); with nobody to answer, the box counts as cancelled.
class InputBox final
{
public:
    static QString ask(const QString &prompt, const QString &title = QString(),
                       const QString &defaultText = QString(), bool *accepted = nullptr,
                       QWidget *parent = nullptr);

    static void setNextText(const QString &text);
    static void setNextCancel();
    static void clearAnswers();

    InputBox() = delete;
};

} // namespace zub::ui
