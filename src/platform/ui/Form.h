#pragma once

#include "ByName.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>

namespace zub::ui {

// The base of every form. A form exists from the moment it is created (loaded) until it is
// unloaded; `exec()` shows it modally, `Hide()` hides it (ending a modal show), `Unload()`
// asks the form (`Form_QueryUnload`), runs `Form_Unload` and deletes it. The platform keeps the
// loaded forms in load order.
//
// Key preview: while `KeyPreview` is on, `Form_KeyDown` sees every key pressed in the form
// before the control that has the focus; setting KeyCode to 0 there consumes the key.
//
// Controls are children whose objectName is the control's name ("CmdGrabar", "TextFields_0");
// `connectHandlersByName()` wires their events to the form's handlers named after them
// ("CmdGrabar_Click", "TextFields_Click(int Index)", "TimerModif_Timer").
class Form : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE setKeyPreview)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int WindowState READ WindowState WRITE setWindowStateCode)
    Q_PROPERTY(bool ShowInTaskbar READ ShowInTaskbar WRITE setShowInTaskbar)
    Q_PROPERTY(bool Moveable READ Moveable WRITE setMoveable)
    Q_PROPERTY(bool ClipControls READ ClipControls WRITE setClipControls)

public:
    // How an unload was started, as Form_QueryUnload receives it.
    enum UnloadFrom : int { FromControlMenu = 0, FromCode = 1 };

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;
    Q_DISABLE_COPY_MOVE(Form)

    // The loaded forms, in the order they were loaded.
    static QList<Form *> loadedForms();
    // The first loaded form whose type name is `name` (ignoring case), or null.
    static Form *loadedForm(QStringView name);

    // A form referred to by its class, as the program refers to frmPosInicio or frmUsuarios:
    // the loaded one, or a new one loaded now (created without a parent).
    template <typename F>
    static F *loaded()
    {
        for (Form *form : loadedForms()) {
            if (auto *wanted = qobject_cast<F *>(form))
                return wanted;
        }
        return nullptr;
    }
    template <typename F>
    static F *instance()
    {
        F *form = loaded<F>();
        return form ? form : new F;
    }

    // The form's type name ("frmUsuarios"): its class name without namespace.
    QString Name() const;

    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The window's border: 0 none, 1 fixed single, 2 sizable, 3 fixed dialog. Fixed borders
    // keep the size the form has when it is shown.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // Settings a form declares and the program's form log reports; the window system decides
    // taskbar and moving on this platform.
    bool ShowInTaskbar() const { return m_showInTaskbar; }
    void setShowInTaskbar(bool on) { m_showInTaskbar = on; }
    bool Moveable() const { return m_moveable; }
    void setMoveable(bool on) { m_moveable = on; }
    bool ClipControls() const { return m_clipControls; }
    void setClipControls(bool on) { m_clipControls = on; }

    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void setWindowStateCode(int state);
    // The control that has the focus in this form (null when none has).
    QWidget *ActiveControl() const { return focusWidget(); }

    void Hide() { hide(); }
    // False when Form_QueryUnload or Form_Unload cancelled it; the form is then still loaded.
    bool Unload();
    bool isUnloading() const { return m_unloading; }

    // Controls and members reached by name, ignoring letter case.
    QObject *control(QStringView name, int index = -1) const;
    CallResult call(QStringView member, const QVariantList &arguments = {});
    bool hasMember(QStringView member) const { return hasMethod(this, member); }

    // Wires Click of command buttons, check boxes and option buttons and Timer of timers to the
    // handlers the form declares (public slots or Q_INVOKABLE). Call it once the controls exist.
    void connectHandlersByName();

protected:
    virtual void Form_KeyDown(int &KeyCode, int &Shift);
    virtual void Form_QueryUnload(int &Cancel, int UnloadMode);
    virtual void Form_Unload(int &Cancel);
    virtual void Form_Activate();

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool runUnloadHandlers(int mode);
    void finishUnload();

    bool m_keyPreview = false;
    int m_borderStyle = 2;
    bool m_showInTaskbar = true;
    bool m_moveable = true;
    bool m_clipControls = true;
    bool m_unloading = false;
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
};

} // namespace zub::ui
