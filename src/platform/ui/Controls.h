/*
 * Declares the form controls as thin subclasses of Qt widgets. Each carries a TypeName class info
 * and exposes its form-level members as Q_PROPERTY entries, most of them mapped straight onto the
 * Qt getter and setter (text, title, isChecked, minimum, singleStep). Where a member differs from
 * Qt's, the class declares its own accessor: integer alignment codes, quint32 colours, an int
 * check value, and a max length where 0 means no limit. Alignment codes convert through the two
 * free functions. Timer is a plain QObject that owns a QTimer and offers Tick as its signal.
 * Form::connectHandlersByName connects Tick, and the clicked signal of the button types, to
 * handlers by name.
 */
#pragma once

// The intrinsic controls of the forms, each answering its type name and offering its members
// under the names the forms use (as Q_PROPERTY, so generic code reaches them by name too).
// Sizes are in pixels here; Twips.h converts where a form computes in twips.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace zub::ui {

// Alignment codes of text in controls and columns: 0 left, 1 right, 2 centre.
Qt::Alignment alignmentFromCode(int code);
// These are the two directions of one mapping. Every Alignment getter below reads through
// alignmentCode, and every setter writes through alignmentFromCode.
int alignmentCode(Qt::Alignment alignment);

// Text is the USER property, the one generic code treats as the control's value. Locked is
// QLineEdit's read-only flag, so a locked box still lets its text be selected and copied.
class TextBox final : public QLineEdit
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "TextBox")
    Q_PROPERTY(QString Text READ text WRITE setText USER true)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Locked READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignmentCode)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit TextBox(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TextBox)

    QString Text() const { return text(); }
    // 0 means no limit, as the forms write it.
    int MaxLength() const;
    // This hides QLineEdit's non-virtual setMaxLength. The zero rule therefore applies only to
    // calls made through a TextBox, which includes the property system, and not to calls made
    // through a QLineEdit pointer.
    void setMaxLength(int length);
    int Alignment() const { return alignmentCode(alignment()); }
    // AlignVCenter is always added, so code 1 gives text that is right-aligned and vertically
    // centred.
    void setAlignmentCode(int code) { setAlignment(alignmentFromCode(code) | Qt::AlignVCenter); }
    quint32 BackColor() const;
    void setBackColor(quint32 color);
    quint32 ForeColor() const;
    void setForeColor(quint32 color);
};

class Label final : public QLabel
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "Label")
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignmentCode)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit Label(const QString &caption = QString(), QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(Label)

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    int Alignment() const { return alignmentCode(alignment()); }
    void setAlignmentCode(int code) { setAlignment(alignmentFromCode(code) | Qt::AlignVCenter); }
    quint32 BackColor() const;
    void setBackColor(quint32 color);
    quint32 ForeColor() const;
    void setForeColor(quint32 color);

Q_SIGNALS:
    // QLabel has no clicked signal of its own, so Label declares Click next to its
    // mouseReleaseEvent override.
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class Frame final : public QGroupBox
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "Frame")
    Q_PROPERTY(QString Caption READ title WRITE setTitle)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit Frame(const QString &caption = QString(), QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(Frame)

    QString Caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }
    quint32 ForeColor() const;
    void setForeColor(quint32 color);
};

// As a QAbstractButton, like CheckBox and OptionButton, this control gets its clicked signal wired
// to a `<name>_Click` handler by Form::connectHandlersByName.
class CommandButton final : public QPushButton
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "CommandButton")
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString ToolTipText READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)

public:
    explicit CommandButton(const QString &caption = QString(), QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(CommandButton)

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }
    void setPicture(const QIcon &picture);
};

class CheckBox final : public QCheckBox
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "CheckBox")
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(int Value READ Value WRITE setValue USER true)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    // Values: 0 unchecked, 1 checked, 2 grayed.
    explicit CheckBox(const QString &caption = QString(), QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(CheckBox)

    QString Caption() const { return text(); }
    // Value is an int USER property rather than QCheckBox's bool checked, which leaves room for
    // the grayed state.
    int Value() const;
    void setValue(int value);
    quint32 ForeColor() const;
    void setForeColor(quint32 color);
};

class OptionButton final : public QRadioButton
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "OptionButton")
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Value READ isChecked WRITE setChecked USER true)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit OptionButton(const QString &caption = QString(), QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(OptionButton)

    QString Caption() const { return text(); }
    // Unlike CheckBox, Value here is QRadioButton's plain bool checked state.
    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    quint32 ForeColor() const;
    void setForeColor(quint32 color);
};

class ProgressBar final : public QProgressBar
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "ProgressBar")
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Value READ value WRITE setValue)

public:
    // Min, Max and Value are QProgressBar's own minimum, maximum and value, with no conversion.
    explicit ProgressBar(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProgressBar)

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
};

// The up-down arrows with the number they step, in one control.
class UpDown final : public QSpinBox
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "UpDown")
    Q_PROPERTY(int Value READ value WRITE setValue USER true)
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Increment READ singleStep WRITE setSingleStep)

public:
    explicit UpDown(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(UpDown)

    int Value() const { return value(); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    // Increment is QSpinBox's singleStep, the amount one arrow click adds or takes away.
    int Increment() const { return singleStep(); }
};

// A form's timer: it ticks every Interval milliseconds while Enabled and Interval > 0.
// Enabling it again, or changing the interval, starts the count afresh.
class Timer final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "Timer")
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    explicit Timer(QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(Timer)

    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // This reports the QTimer itself, which can differ from Enabled: a new Timer is enabled with
    // Interval 0 and is not running.
    bool isRunning() const { return m_timer.isActive(); }

Q_SIGNALS:
    void Tick();

private:
    void restart();

    // The QTimer is held by value, so it is destroyed together with its Timer.
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace zub::ui
