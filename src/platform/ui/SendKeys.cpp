/*
 * Turns a key string into strokes and sends each as a press and release to whichever widget has
 * the focus when its turn comes. parse reads the whole string first, so a bad name queues nothing.
 * The strokes are then delivered in one queued call on the application object, after the current
 * event finishes.
 */
#include "SendKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

namespace zub::ui {

namespace {

// One keystroke: key, modifiers and the text it types, which is empty for keys with no text.
struct Stroke
{
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Names are matched in upper case, so they are listed only in upper case here.
constexpr std::array<std::pair<const char *, Qt::Key>, 24> namedKeys {{
    {"TAB", Qt::Key_Tab}, {"HOME", Qt::Key_Home}, {"END", Qt::Key_End},
    {"ENTER", Qt::Key_Return}, {"ESC", Qt::Key_Escape}, {"ESCAPE", Qt::Key_Escape},
    {"LEFT", Qt::Key_Left}, {"RIGHT", Qt::Key_Right}, {"UP", Qt::Key_Up}, {"DOWN", Qt::Key_Down},
    {"PGUP", Qt::Key_PageUp}, {"PGDN", Qt::Key_PageDown}, {"DEL", Qt::Key_Delete},
    {"DELETE", Qt::Key_Delete}, {"INS", Qt::Key_Insert}, {"INSERT", Qt::Key_Insert},
    {"BACKSPACE", Qt::Key_Backspace}, {"BS", Qt::Key_Backspace}, {"BKSP", Qt::Key_Backspace},
    {"SPACE", Qt::Key_Space}, {"F1", Qt::Key_F1}, {"F2", Qt::Key_F2}, {"F3", Qt::Key_F3},
    {"F4", Qt::Key_F4},
}};

std::optional<Qt::Key> keyByName(const QString &name)
{
    const QString upper = name.toUpper();
    for (const auto &[text, key] : namedKeys) {
        if (upper == QLatin1String(text))
            return key;
    }
    // Function keys outside the table are computed: "F12" gives Key_F1 + 11, and anything past F16
    // is unknown.
    if (upper.size() >= 2 && upper.at(0) == QLatin1Char('F')) {
        bool ok = false;
        const int n = upper.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 16)
            return Qt::Key(Qt::Key_F1 + n - 1);
    }
    return std::nullopt;
}

// Letters map to Key_A to Key_Z whatever their case, and the text keeps the original case. Other
// characters use their upper-case code point as the key.
Stroke characterStroke(QChar c, Qt::KeyboardModifiers modifiers)
{
    Stroke stroke;
    stroke.modifiers = modifiers;
    stroke.text = QString(c);
    const QChar upper = c.toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        stroke.key = Qt::Key(Qt::Key_A + (upper.unicode() - 'A'));
    else
        stroke.key = Qt::Key(upper.unicode());
    return stroke;
}

bool parse(const QString &keys, QList<Stroke> &strokes)
{
    Qt::KeyboardModifiers modifiers;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        // Prefixes accumulate until the next stroke consumes them, so "+^x" is Shift+Ctrl+x. A
        // prefix at the very end produces no stroke.
        if (c == QLatin1Char('+')) { modifiers |= Qt::ShiftModifier; continue; }
        if (c == QLatin1Char('^')) { modifiers |= Qt::ControlModifier; continue; }
        if (c == QLatin1Char('%')) { modifiers |= Qt::AltModifier; continue; }
        Stroke stroke;
        if (c == QLatin1Char('~')) {
            stroke.key = Qt::Key_Return;
            stroke.modifiers = modifiers;
            stroke.text = QStringLiteral("\r");
        } else if (c == QLatin1Char('{')) {
            // "{{}" and "{}}" name the braces themselves; "{+}" any special character.
            qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            // The closing brace is searched from i + 2, so in "{}}" and "{{}" the first brace
            // after the opening one is part of the name. An empty "{}" has no close and fails the
            // whole parse.
            if (i + 2 < keys.size() && keys.at(i + 2) == QLatin1Char('}') )
                close = i + 2;
            if (close < 0)
                return false;
            const QString name = keys.mid(i + 1, close - i - 1);
            // A one-character name is typed as that character, so "{+}" sends '+' rather than
            // setting Shift.
            if (name.size() == 1) {
                stroke = characterStroke(name.at(0), modifiers);
            } else {
                const auto key = keyByName(name);
                if (!key)
                    return false;
                stroke.key = *key;
                stroke.modifiers = modifiers;
                // Only Enter and Tab among the named keys carry text; the others send an empty
                // text.
                if (*key == Qt::Key_Return)
                    stroke.text = QStringLiteral("\r");
                else if (*key == Qt::Key_Tab)
                    stroke.text = QStringLiteral("\t");
            }
            // Skips past the closing brace; the loop's increment moves to the next character.
            i = close;
        } else {
            stroke = characterStroke(c, modifiers);
        }
        // Shift+Tab arrives as Backtab, as the keyboard gives it.
        if (stroke.key == Qt::Key_Tab && (stroke.modifiers & Qt::ShiftModifier))
            stroke.key = Qt::Key_Backtab;
        strokes.append(stroke);
        // Modifiers apply to one stroke only.
        modifiers = {};
    }
    return true;
}

void deliver(const Stroke &stroke)
{
    // Falls back to the active window when nothing has focus; with neither, the stroke is dropped.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    QApplication::sendEvent(target, &press);
    // The press may have moved the focus (Tab) or closed the window.
    QWidget *after = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
    // The release goes to the widget focused after the press, so a Tab's release lands on the
    // newly focused control.
    QApplication::sendEvent(after, &release);
}

} // namespace

bool sendKeys(const QString &keys)
{
    QList<Stroke> strokes;
    // A failed parse leaves nothing queued and returns false.
    if (!parse(keys, strokes))
        return false;
    // Queued behind what is being handled now; each stroke finds the focus where the previous
    // one left it.
    QMetaObject::invokeMethod(
        qApp,
        [strokes] {
            // The strokes are copied into the lambda, so the list outlives this call.
            for (const Stroke &stroke : strokes)
                deliver(stroke);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace zub::ui
