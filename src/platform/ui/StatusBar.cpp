/*
 * Builds a form status bar from label panels held in order in m_panels, with panel indexes counted
 * from 1. Panels set their own widths in twips, alignment and bevel, and emit Click on a left
 * click. The bar forwards a click as PanelClick with the panel's current index.
 */
#include "StatusBar.h"

#include "Collections.h"
#include "Controls.h"
#include "Twips.h"

#include <QMouseEvent>

namespace zub::ui {

StatusPanel::StatusPanel(StatusBar *bar, const QString &key, const QString &text)
    : QLabel(text, bar)
    , m_bar(bar)
    , m_key(key)
{
    // A new panel starts inset and left-aligned, matching the member defaults.
    setBevel(1);
    setAlignmentCode(0);
}

int StatusPanel::Index() const
{
    return m_bar->indexOf(this);
}

int StatusPanel::Width() const
{
    // Until a width is set, the panel reports its laid-out pixel width converted to twips.
    return m_widthTwips >= 0 ? m_widthTwips : pixelsToTwips(width());
}

void StatusPanel::setWidth(int twips)
{
    // Negative widths clamp to 0, and the panel's pixel width becomes fixed.
    m_widthTwips = qMax(0, twips);
    setFixedWidth(twipsToPixels(m_widthTwips));
}

void StatusPanel::setAlignmentCode(int code)
{
    m_alignment = code;
    // Any code other than 1 or 2 is treated as left.
    const Qt::Alignment horizontal = code == 1 ? Qt::AlignHCenter : code == 2 ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void StatusPanel::setBevel(int bevel)
{
    m_bevel = bevel;
    setFrameShape(bevel == 0 ? QFrame::NoFrame : QFrame::Panel);
    // Bevel 0 hides the frame; any value other than 2 is drawn sunken.
    setFrameShadow(bevel == 2 ? QFrame::Raised : QFrame::Sunken);
}

void StatusPanel::setPicture(const QPixmap &picture)
{
    setPixmap(picture);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the button is released inside the panel, so dragging off cancels
    // it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // Every bar starts with one panel.
    AddPanel();
}

StatusPanel *StatusBar::Panel(int index) const
{
    return elementAt(m_panels, index);
}

StatusPanel *StatusBar::Panel(const QString &key) const
{
    return elementByKey(m_panels, key);
}

StatusPanel *StatusBar::AddPanel(int index, const QString &key, const QString &text)
{
    auto *panel = new StatusPanel(this, key, text);
    const int at = insertionPoint(m_panels, index);
    m_panels.insert(at, panel);
    // The first panel takes what the others leave; the rest keep their widths.
    insertPermanentWidget(at, panel, at == 0 ? 1 : 0);
    // The index is looked up at click time, so it stays right after panels are inserted or
    // removed.
    connect(panel, &StatusPanel::Click, this, [this, panel] { Q_EMIT PanelClick(indexOf(panel)); });
    return panel;
}

void StatusBar::RemovePanel(int index)
{
    // An index with no panel does nothing. Deleting the panel also ends its Click connection.
    if (StatusPanel *panel = Panel(index)) {
        m_panels.removeOne(panel);
        removeWidget(panel);
        delete panel;
    }
}

int StatusBar::Width() const
{
    return pixelsToTwips(width());
}

void StatusBar::setWidth(int twips)
{
    // Only the width changes; the height is kept.
    resize(twipsToPixels(twips), height());
}

} // namespace zub::ui
