/*
 * Answers an input box from the first of these that applies: a queue of scripted answers, then a
 * warning and a cancel when the platform has no user, then a real text dialog. Each queued answer
 * is an optional text, where an empty optional stands for a cancelled box. The queue is shared by
 * all callers until clearAnswers empties it.
 */
#include "InputBox.h"

#include "MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QQueue>

#include <optional>

namespace zub::ui {

namespace {

QQueue<std::optional<QString>> &answers()
{
    static QQueue<std::optional<QString>> queue;
    return queue;
}

} // namespace

QString InputBox::ask(const QString &prompt, const QString &title, const QString &defaultText,
                      bool *accepted, QWidget *parent)
{
    std::optional<QString> answer;
    // A queued answer wins even when a user could answer.
    if (!answers().isEmpty()) {
        answer = answers().dequeue();
    } else if (nobodyToAnswer()) {
        qWarning("Unanswered input box \"%s\" taken as cancelled", qUtf8Printable(prompt));
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(
            parent, title.isEmpty() ? QApplication::applicationName() : title, prompt,
            QLineEdit::Normal, defaultText, &ok);
        if (ok)
            answer = text;
    }
    // accepted tells whether there was an answer; a cancelled box returns the empty text.
    if (accepted)
        *accepted = answer.has_value();
    return answer.value_or(QString());
}

void InputBox::setNextText(const QString &text)
{
    answers().enqueue(text);
}

void InputBox::setNextCancel()
{
    answers().enqueue(std::nullopt);
}

void InputBox::clearAnswers()
{
    answers().clear();
}

} // namespace zub::ui
