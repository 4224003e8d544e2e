/*
 * Shows message boxes whose button set, icon and default button come from bits of one style
 * number, and returns the answer code of the chosen button. An answer comes from the first of
 * these that applies: a queue of scripted answers, then the escape answer when the platform has no
 * user, then a real box. Every call is added to a history that tests can read, however it was
 * answered. The queue and the history are shared by all callers until clearAnswers empties both.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace zub::ui {

namespace {

QQueue<int> &answers()
{
    static QQueue<int> queue;
    return queue;
}

QList<MessageBox::Asked> &history()
{
    static QList<MessageBox::Asked> list;
    return list;
}

struct ButtonSpec
{
    int result;
    const char *text;
    QMessageBox::ButtonRole role;
};

QList<ButtonSpec> buttonsFor(int style)
{
    // The low four bits pick the button set; any value not listed shows only Aceptar.
    switch (style & 0x0F) {
    case MessageBox::OkCancel:
        return {{MessageBox::Ok, "Aceptar", QMessageBox::AcceptRole},
                {MessageBox::Cancel, "Cancelar", QMessageBox::RejectRole}};
    case MessageBox::AbortRetryIgnore:
        return {{MessageBox::Abort, "Anular", QMessageBox::RejectRole},
                {MessageBox::Retry, "Reintentar", QMessageBox::AcceptRole},
                {MessageBox::Ignore, "Omitir", QMessageBox::AcceptRole}};
    case MessageBox::YesNoCancel:
        return {{MessageBox::Yes, "Sí", QMessageBox::YesRole},
                {MessageBox::No, "No", QMessageBox::NoRole},
                {MessageBox::Cancel, "Cancelar", QMessageBox::RejectRole}};
    case MessageBox::YesNo:
        return {{MessageBox::Yes, "Sí", QMessageBox::YesRole},
                {MessageBox::No, "No", QMessageBox::NoRole}};
    case MessageBox::RetryCancel:
        return {{MessageBox::Retry, "Reintentar", QMessageBox::AcceptRole},
                {MessageBox::Cancel, "Cancelar", QMessageBox::RejectRole}};
    default:
        return {{MessageBox::Ok, "Aceptar", QMessageBox::AcceptRole}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    // Bits 0x70 pick the icon; any other value shows none.
    switch (style & 0x70) {
    case MessageBox::Critical: return QMessageBox::Critical;
    case MessageBox::Question: return QMessageBox::Question;
    case MessageBox::Exclamation: return QMessageBox::Warning;
    case MessageBox::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

bool nobodyToAnswer()
{
    // The offscreen and minimal platforms show nothing, so no user can answer; the input box uses
    // the same test.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// The answer a box gives when no button is chosen: Cancel where the set has one, otherwise Abort,
// No or Ok.
int MessageBox::escapeAnswer(int style)
{
    switch (style & 0x0F) {
    case OkCancel:
    case YesNoCancel:
    case RetryCancel:
        return Cancel;
    case AbortRetryIgnore:
        return Abort;
    case YesNo:
        return No;
    default:
        return Ok;
    }
}

int MessageBox::show(const QString &prompt, int style, const QString &title, QWidget *parent)
{
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    Asked entry {prompt, style, caption, 0};
    if (!answers().isEmpty()) {
        entry.answer = answers().dequeue();
    } else if (nobodyToAnswer()) {
        entry.answer = escapeAnswer(style);
        qWarning("Unanswered message box \"%s\" taken as %d", qUtf8Printable(prompt), entry.answer);
    } else {
        QMessageBox box(iconFor(style), caption, prompt, QMessageBox::NoButton, parent);
        const QList<ButtonSpec> specs = buttonsFor(style);
        QList<QPushButton *> buttons;
        for (const ButtonSpec &spec : specs)
            buttons.append(box.addButton(QString::fromUtf8(spec.text), spec.role));
        // DefaultButton3 wins over DefaultButton2. A default past the last button falls back to
        // the first, so YesNo with DefaultButton3 defaults to Sí.
        const int defaultIndex = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
        box.setDefaultButton(buttons.value(defaultIndex, buttons.first()));
        // Esc only where the buttons offer a way out, as the system box did.
        const int escape = escapeAnswer(style);
        for (int i = 0; i < specs.size(); ++i) {
            // YesNo and AbortRetryIgnore get no Esc button. In the default set the escape answer
            // is Ok, so Esc picks Aceptar.
            const int base = style & 0x0F;
            if (specs.at(i).result == escape && base != YesNo && base != AbortRetryIgnore)
                box.setEscapeButton(buttons.at(i));
        }
        box.exec();
        // If no listed button was clicked, the box answers as if escaped.
        entry.answer = escape;
        for (int i = 0; i < specs.size(); ++i) {
            if (box.clickedButton() == buttons.at(i))
                entry.answer = specs.at(i).result;
        }
    }
    history().append(entry);
    return entry.answer;
}

void MessageBox::setNextAnswer(int answer)
{
    answers().enqueue(answer);
}

void MessageBox::clearAnswers()
{
    answers().clear();
    history().clear();
}

QList<MessageBox::Asked> MessageBox::asked()
{
    return history();
}

} // namespace zub::ui
