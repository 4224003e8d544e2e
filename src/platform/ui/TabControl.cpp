/*
 * Wraps QTabWidget with the forms' tab properties; AddTab creates each page as a child.
 */
#include "TabControl.h"

namespace zub::ui {

TabControl::TabControl(QWidget *parent)
    : QTabWidget(parent)
{
}

QWidget *TabControl::AddTab(const QString &caption)
{
    auto *page = new QWidget(this);
    addTab(page, caption);
    return page;
}

} // namespace zub::ui
