/*
 * Implements the form lifecycle. It keeps a process-wide registry of live forms in load order.
 * Unloading runs Form_QueryUnload, then Form_Unload, and only then deregisters and deletes the
 * form. Key preview runs through an application-wide event filter, and button and timer events are
 * wired to handler methods by name. Unload from code and closing the window share
 * runUnloadHandlers and finishUnload; m_unloading stops re-entry and silences key preview and
 * Form_Activate once teardown starts. The virtual handlers do nothing by default.
 */
#include "Form.h"

#include "ControlInfo.h"
#include "Controls.h"
#include "KeyCodes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace zub::ui {

namespace {

// Holds raw pointers that it does not own. Forms add themselves when constructed and are removed
// both in finishUnload and in the destructor.
std::vector<Form *> &registry()
{
    static std::vector<Form *> forms;
    return forms;
}

void forget(Form *form)
{
    auto &forms = registry();
    // Erase-remove drops every copy of the pointer, so the second call (destructor after
    // finishUnload) finds nothing and does nothing.
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

} // namespace

Form::Form(QWidget *parent)
    : QDialog(parent)
{
    registry().push_back(this);
    // Key preview sees the keys of every control of the form, whatever control is added later.
    qApp->installEventFilter(this);
}

Form::~Form()
{
    forget(this);
}

QList<Form *> Form::loadedForms()
{
    const auto &forms = registry();
    return QList<Form *>(forms.begin(), forms.end());
}

Form *Form::loadedForm(QStringView name)
{
    for (Form *form : registry()) {
        if (form->Name().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

QString Form::Name() const
{
    return typeName(this);
}

bool Form::runUnloadHandlers(int mode)
{
    // Cancel starts at 0, and any nonzero value from Form_QueryUnload stops the unload before
    // Form_Unload runs.
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel != 0)
        return false;
    Form_Unload(cancel);
    return cancel == 0;
}

void Form::finishUnload()
{
    // Set first, so that an Unload or closeEvent reached while tearing down returns at once
    // without running the handlers again.
    m_unloading = true;
    forget(this);
    qApp->removeEventFilter(this);
    // Ends a modal show; the object goes once control is back in the event loop, so a handler
    // of the form that unloads it can still return through it.
    if (isVisible())
        done(QDialog::Rejected);
    deleteLater();
}

bool Form::Unload()
{
    // A second Unload during teardown reports success, since the form is already on its way out.
    if (m_unloading)
        return true;
    if (!runUnloadHandlers(FromCode))
        return false;
    finishUnload();
    return true;
}

QObject *Form::control(QStringView name, int index) const
{
    return findControl(this, name, index);
}

CallResult Form::call(QStringView member, const QVariantList &arguments)
{
    return callByName(this, member, arguments);
}

void Form::connectHandlersByName()
{
    // findChildren is recursive, so controls inside frames are included. The zubHandlersWired flag
    // makes a repeat call skip children already connected, so no handler fires twice.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children) {
        if (child->property("zubHandlersWired").toBool())
            continue;
        const QString name = controlName(child);
        const int index = controlIndex(child);
        // A control-array element (index ≥ 0) passes its index as the handler's single argument,
        // as in TextFields_Click(Index).
        const QVariantList arguments = index >= 0 ? QVariantList {index} : QVariantList {};
        if (auto *button = qobject_cast<QAbstractButton *>(child)) {
            const QString handler = name + QStringLiteral("_Click");
            // A button with no matching handler is left unflagged and unconnected.
            if (!hasMethod(this, handler))
                continue;
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler, arguments] { callByName(this, handler, arguments); });
        } else if (auto *timer = qobject_cast<Timer *>(child)) {
            const QString handler = name + QStringLiteral("_Timer");
            if (!hasMethod(this, handler))
                continue;
            connect(timer, &Timer::Tick, this,
                    [this, handler, arguments] { callByName(this, handler, arguments); });
        } else {
            // Other child types are neither wired nor flagged.
            continue;
        }
        child->setProperty("zubHandlersWired", true);
    }
}

void Form::setBorderStyle(int style)
{
    m_borderStyle = style;
    setWindowFlag(Qt::FramelessWindowHint, style == 0);
    setSizeGripEnabled(style == 2);
    // Sizable clears any fixed size set earlier by showEvent. A fixed style freezes the current
    // size now only if the form is visible; otherwise showEvent freezes it later.
    if (style == 2) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (isVisible()) {
        setFixedSize(size());
    }
}

int Form::WindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    return (windowState() & Qt::WindowMaximized) ? 2 : 0;
}

void Form::setWindowStateCode(int state)
{
    // Any code other than 1 or 2, such as 5, gives the normal state.
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_borderStyle != 2)
        setFixedSize(size());
}

void Form::Form_KeyDown(int &, int &) {}
void Form::Form_QueryUnload(int &, int) {}
void Form::Form_Unload(int &) {}
void Form::Form_Activate() {}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // Non-key events, preview off and teardown all go to the default handling untouched.
    if (event->type() != QEvent::KeyPress || !m_keyPreview || m_unloading)
        return QDialog::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys bound for other windows pass through; each form's filter acts only on its own window.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);

    // A key the focused control ignores travels up to its parents as the same event; the
    // form sees it once.
    if (event == m_lastKey && m_lastKeyReceiver && m_lastKeyReceiver->parentWidget() == widget) {
        // Moves the receiver up one level so the next hop matches too. For example, a key ignored
        // by a text box reaches its frame and then the form, and each hop's watched object is the
        // parent of the last.
        m_lastKeyReceiver = widget;
        return false;
    }
    m_lastKey = event;
    m_lastKeyReceiver = widget;

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    int keyCode = vbKeyCode(keyEvent);
    // Keys with no code of their own never reach Form_KeyDown.
    if (keyCode == 0)
        return false;
    int shift = vbShift(keyEvent->modifiers());
    Form_KeyDown(keyCode, shift);
    // Only a KeyCode set to 0 by the handler consumes the key. Any other value, even a changed
    // one, lets the original event through unchanged.
    return keyCode == 0;
}

bool Form::event(QEvent *event)
{
    // Activation that arrives after teardown began does not call Form_Activate.
    if (event->type() == QEvent::WindowActivate && !m_unloading)
        Form_Activate();
    return QDialog::event(event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Esc and Enter do what the form's handlers say, not what a dialog does by default.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter) {
        // Ignoring the key keeps QDialog's default reject-on-Esc and default-button-on-Enter
        // handling from running here.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    // Closing the window runs the same handlers with mode FromControlMenu; ignoring the event
    // keeps the window open.
    if (!runUnloadHandlers(FromControlMenu)) {
        event->ignore();
        return;
    }
    event->accept();
    finishUnload();
}

} // namespace zub::ui
