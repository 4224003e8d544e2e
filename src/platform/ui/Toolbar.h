/*
 * Declares the toolbar and its buttons, with their properties registered through Q_PROPERTY under
 * the names given there. Caption, ToolTipText, Visible and Enabled live in the button's QAction;
 * Key, Tag, Image and Style are kept in the button itself, and Index is asked of the toolbar on
 * each read.
 */
#pragma once

#include <QAction>
#include <QList>
#include <QPointer>
#include <QToolBar>

namespace zub::ui {

class ImageList;
class Toolbar;

// A button of a toolbar: Key, Caption, ToolTipText, Tag, Image (index in the toolbar's image
// list), Style (0 button, 3 separator), Visible, Enabled; Index counts from 1.
class ToolbarButton final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "Button")
    Q_PROPERTY(QString Key READ Key)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Image READ Image WRITE setImage)
    Q_PROPERTY(int Style READ Style)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Index READ Index)

public:
    // Only these two values are named; Style is fixed at creation and has no setter.
    enum ButtonStyle : int { Default = 0, Separator = 3 };

    ToolbarButton(Toolbar *toolbar, QAction *action, const QString &key, int style);
    Q_DISABLE_COPY_MOVE(ToolbarButton)

    QString Key() const { return m_key; }
    QString Caption() const { return m_action->text(); }
    void setCaption(const QString &caption);
    QString ToolTipText() const { return m_action->toolTip(); }
    void setToolTipText(const QString &text) { m_action->setToolTip(text); }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // The stored index, not the icon; 0 until an image is set.
    int Image() const { return m_image; }
    void setImage(int index);
    int Style() const { return m_style; }
    bool Visible() const { return m_action->isVisible(); }
    void setVisible(bool visible) { m_action->setVisible(visible); }
    bool Enabled() const { return m_action->isEnabled(); }
    void setEnabled(bool enabled) { m_action->setEnabled(enabled); }
    // Recomputed on each call, so it shifts when buttons are inserted before this one.
    int Index() const;
    QAction *action() const { return m_action; }

private:
    // Also the button's QObject parent, so the button is deleted with the toolbar.
    Toolbar *m_toolbar;
    QAction *m_action;
    QString m_key;
    QString m_tag;
    int m_image = 0;
    int m_style;
};

class Toolbar final : public QToolBar
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "Toolbar")

public:
    explicit Toolbar(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(Toolbar)

    void setImageList(ImageList *images);
    ImageList *imageList() const { return m_images; }

    // Adds a button at position `index` (from 1; -1 adds it last).
    ToolbarButton *AddButton(int index = -1, const QString &key = QString(), const QString &caption = QString(),
                             int style = ToolbarButton::Default, int image = 0);
    int ButtonCount() const { return int(m_buttons.size()); }
    ToolbarButton *Button(int index) const;
    ToolbarButton *Button(const QString &key) const;
    // A linear search; 0 for a button not in this toolbar, since indexOf gives -1 then.
    int indexOf(const ToolbarButton *button) const { return int(m_buttons.indexOf(button)) + 1; }

Q_SIGNALS:
    void ButtonClick(zub::ui::ToolbarButton *button);

private:
    // QPointer turns null if the image list is destroyed, so setImage then skips the icon.
    QPointer<ImageList> m_images;
    QList<ToolbarButton *> m_buttons;
};

} // namespace zub::ui
