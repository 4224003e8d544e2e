#pragma once

#include <QTabWidget>

namespace zub::ui {

// The tab control of the forms ("SSTab1"): tabs numbered from 0; `Tab` is the current one.
class TabControl final : public QTabWidget
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "SSTab")
    Q_PROPERTY(int Tab READ Tab WRITE setTab)
    Q_PROPERTY(int Tabs READ Tabs)

public:
    explicit TabControl(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(TabControl)

    int Tab() const { return currentIndex(); }
    void setTab(int index) { setCurrentIndex(index); }
    int Tabs() const { return count(); }
    // Adds a tab with an empty page for the controls it holds, and returns the page.
    QWidget *AddTab(const QString &caption);
    QString TabCaption(int index) const { return tabText(index); }
    void setTabCaption(int index, const QString &caption) { setTabText(index, caption); }
    bool TabEnabled(int index) const { return isTabEnabled(index); }
    void setTabEnabled(int index, bool enabled) { QTabWidget::setTabEnabled(index, enabled); }
    bool TabVisible(int index) const { return isTabVisible(index); }
    void setTabVisible(int index, bool visible) { QTabWidget::setTabVisible(index, visible); }
};

} // namespace zub::ui
