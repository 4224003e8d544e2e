/*
 * Wraps each toolbar button in a ToolbarButton around a QAction the toolbar owns, with m_buttons
 * kept in the same order as the toolbar's actions. AddButton inserts the new action before the
 * action of the button now at the target position, and each action's triggered signal is
 * re-emitted as ButtonClick with its button. Image indexes are stored on the button and become
 * icons whenever an image list is present.
 */
#include "Toolbar.h"

#include "Collections.h"
#include "ImageList.h"

namespace zub::ui {

ToolbarButton::ToolbarButton(Toolbar *toolbar, QAction *action, const QString &key, int style)
    : QObject(toolbar)
    , m_toolbar(toolbar)
    , m_action(action)
    , m_key(key)
    , m_style(style)
{
}

void ToolbarButton::setCaption(const QString &caption)
{
    m_action->setText(caption);
    // Buttons with a picture show the picture only; the caption still names the action.
    m_action->setIconText(caption);
}

void ToolbarButton::setImage(int index)
{
    m_image = index;
    // With no image list the index is only stored; setImageList applies it later.
    if (ImageList *images = m_toolbar->imageList())
        m_action->setIcon(images->Image(index));
}

int ToolbarButton::Index() const
{
    return m_toolbar->indexOf(this);
}

Toolbar::Toolbar(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

void Toolbar::setImageList(ImageList *images)
{
    m_images = images;
    for (ToolbarButton *button : std::as_const(m_buttons))
        button->setImage(button->Image());
}

ToolbarButton *Toolbar::AddButton(int index, const QString &key, const QString &caption, int style, int image)
{
    const int at = insertionPoint(m_buttons, index);
    // Null when appending, which makes insertAction put the action at the end.
    QAction *before = at < m_buttons.size() ? m_buttons.at(at)->action() : nullptr;
    auto *action = new QAction(caption, this);
    action->setSeparator(style == ToolbarButton::Separator);
    insertAction(before, action);
    auto *button = new ToolbarButton(this, action, key, style);
    m_buttons.insert(at, button);
    if (image > 0)
        button->setImage(image);
    connect(action, &QAction::triggered, this, [this, button] { Q_EMIT ButtonClick(button); });
    return button;
}

ToolbarButton *Toolbar::Button(int index) const
{
    return elementAt(m_buttons, index);
}

ToolbarButton *Toolbar::Button(const QString &key) const
{
    return elementByKey(m_buttons, key);
}

} // namespace zub::ui
