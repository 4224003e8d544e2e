/*
 * Wraps standard Qt widgets as the forms' controls and translates the forms' conventions. These
 * include alignment codes 0, 1 and 2, a MaxLength of 0 meaning unlimited, and check values 0, 1
 * and 2. Colours go through ControlInfo's palette helpers. Labels gain a Click signal. The Timer
 * runs its QTimer only while it is enabled and has a positive interval, and restarts it whenever
 * either setting changes.
 */
#include "Controls.h"

#include "ControlInfo.h"

#include <QMouseEvent>

namespace zub::ui {

Qt::Alignment alignmentFromCode(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

int alignmentCode(Qt::Alignment alignment)
{
    // Right is tested first, and any alignment with neither right nor centre maps to code 0.
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
}

int TextBox::MaxLength() const
{
    // 32767 is QLineEdit's default limit, reported as 0 for no limit: setMaxLength(0) stores 32767
    // and reads back as 0.
    return maxLength() == 32767 ? 0 : maxLength();
}

void TextBox::setMaxLength(int length)
{
    QLineEdit::setMaxLength(length <= 0 ? 32767 : length);
}

quint32 TextBox::BackColor() const { return backColor(this); }
void TextBox::setBackColor(quint32 color) { zub::ui::setBackColor(this, color); }
quint32 TextBox::ForeColor() const { return foreColor(this); }
void TextBox::setForeColor(quint32 color) { zub::ui::setForeColor(this, color); }

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
}

quint32 Label::BackColor() const { return backColor(this); }
void Label::setBackColor(quint32 color) { zub::ui::setBackColor(this, color); }
quint32 Label::ForeColor() const { return foreColor(this); }
void Label::setForeColor(quint32 color) { zub::ui::setForeColor(this, color); }

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Click fires only when the left button is released inside the label, so a press dragged off
    // the label does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

Frame::Frame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

quint32 Frame::ForeColor() const { return foreColor(this); }
void Frame::setForeColor(quint32 color) { zub::ui::setForeColor(this, color); }

CommandButton::CommandButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Enter belongs to the form's key handling, not to whichever button had the focus last.
    setAutoDefault(false);
}

void CommandButton::setPicture(const QIcon &picture)
{
    setIcon(picture);
}

CheckBox::CheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    // Value 2 switches tristate on so the partial state is kept; later values never switch it off.
    if (value == 2)
        setTristate(true);
    // Any value other than 1 or 2 unchecks the box.
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

quint32 CheckBox::ForeColor() const { return foreColor(this); }
void CheckBox::setForeColor(quint32 color) { zub::ui::setForeColor(this, color); }

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
}

quint32 OptionButton::ForeColor() const { return foreColor(this); }
void OptionButton::setForeColor(quint32 color) { zub::ui::setForeColor(this, color); }

ProgressBar::ProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
}

UpDown::UpDown(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(0, 10);
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setInterval(int milliseconds)
{
    // A negative interval is clamped to 0, which leaves the timer stopped.
    m_interval = qMax(0, milliseconds);
    restart();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::restart()
{
    // Stopping first means every change starts a fresh full interval instead of continuing the old
    // one.
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

} // namespace zub::ui
