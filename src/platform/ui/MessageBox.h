#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zub::ui {

// The program's plain message box. `show` takes the style as the forms give it (buttons +
// icon + default button) and returns the standard result of the button chosen.
// Tests queue the answers with `setNextAnswer`; a question asked with nobody to answer it (an
// offscreen run with no answer queued) is answered as if Esc had been pressed, with a warning,
// so no run ever waits for a person.
class MessageBox final
{
public:
    enum Result : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
    enum Style : int {
        OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
        Critical = 16, Question = 32, Exclamation = 48, Information = 64,
        DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512,
    };

    struct Asked
    {
        QString prompt;
        int style = 0;
        QString title;
        int answer = 0;
    };

    // An empty title shows the program's name.
    static int show(const QString &prompt, int style = OkOnly, const QString &title = QString(),
                    QWidget *parent = nullptr);

    static void setNextAnswer(int answer);
    static void clearAnswers();
    // Every question asked since the last clearAnswers(), answered or not, in order.
    static QList<Asked> asked();

    // What Esc gives for a style's buttons (the answer of an unanswered question).
    static int escapeAnswer(int style);

    MessageBox() = delete;
};

// True where no person can answer a modal question: the offscreen and minimal platforms of
// tests and headless runs. Every modal seam answers by itself there instead of waiting.
bool nobodyToAnswer();

} // namespace zub::ui
