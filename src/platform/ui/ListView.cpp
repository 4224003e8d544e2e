/*
 * Implements a flat, report-style list on top of a tree widget. The view owns its column headers
 * and numbers columns and items from 1, while the tree numbers them from 0, so each call into the
 * tree subtracts 1. A header finds its column from its place in the view's list. The view reorders
 * items itself when Sorted is on and inserts new items at their sorted place.
 */
#include "ListView.h"

#include "Collections.h"
#include "Controls.h"
#include "Twips.h"

#include <QHeaderView>

#include <algorithm>

namespace zub::ui {

ColumnHeader::ColumnHeader(ListView *view, const QString &key)
    : m_view(view)
    , m_key(key)
{
}

int ColumnHeader::Index() const
{
    // Gives 0 once the header is no longer in the view's list, since indexOf adds 1 to -1.
    return m_view->indexOf(this);
}

QString ColumnHeader::Text() const
{
    return m_view->headerItem()->text(Index() - 1);
}

void ColumnHeader::setText(const QString &text)
{
    m_view->headerItem()->setText(Index() - 1, text);
}

int ColumnHeader::Width() const
{
    return pixelsToTwips(m_view->columnWidth(Index() - 1));
}

void ColumnHeader::setWidth(int twips)
{
    // Negative widths are taken as 0.
    m_view->setColumnWidth(Index() - 1, twipsToPixels(qMax(0, twips)));
}

void ColumnHeader::setAlignment(int code)
{
    m_alignment = code;
    const Qt::Alignment horizontal = alignmentFromCode(code);
    const int column = Index() - 1;
    m_view->headerItem()->setTextAlignment(column, horizontal | Qt::AlignVCenter);
    // Items already in the list take the new alignment too; items added later get it in AddItem.
    for (int i = 0; i < m_view->topLevelItemCount(); ++i)
        m_view->topLevelItem(i)->setTextAlignment(column, horizontal | Qt::AlignVCenter);
}

ListItem::ListItem(const QString &key)
    : m_key(key)
{
}

void ListItem::setSubItems(int index, const QString &text)
{
    // Index 0 is the item's Text, so SubItems never writes it.
    if (index >= 1)
        QTreeWidgetItem::setText(index, text);
}

int ListItem::Index() const
{
    // 1 for the first item as shown; 0 when the item is in no list.
    return treeWidget() ? treeWidget()->indexOfTopLevelItem(const_cast<ListItem *>(this)) + 1 : 0;
}

ListView::ListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (ColumnHeader *column = Column(section + 1))
            Q_EMIT ColumnClick(column);
    });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { Q_EMIT ItemClick(static_cast<ListItem *>(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { Q_EMIT DblClick(); });
}

ListView::~ListView()
{
    // The headers are owned here as plain pointers, so they are deleted with the view.
    qDeleteAll(m_columns);
}

ColumnHeader *ListView::AddColumn(const QString &key, const QString &text, int widthTwips, int alignment)
{
    m_lastError.clear();
    // Empty keys may repeat; only a non-empty key already in use is refused.
    if (!key.isEmpty() && Column(key)) {
        m_lastError = QStringLiteral("La clave de columna \"%1\" ya existe").arg(key);
        return nullptr;
    }
    auto *column = new ColumnHeader(this, key);
    // The header must be listed and the tree widened before setText, setWidth and setAlignment
    // run, because they find its column through Index().
    m_columns.append(column);
    setColumnCount(int(m_columns.size()));
    column->setText(text);
    column->setWidth(widthTwips);
    column->setAlignment(alignment);
    return column;
}

ColumnHeader *ListView::Column(int index) const
{
    return elementAt(m_columns, index);
}

ColumnHeader *ListView::Column(const QString &key) const
{
    return elementByKey(m_columns, key);
}

int ListView::indexOf(const ColumnHeader *column) const
{
    return int(m_columns.indexOf(column)) + 1;
}

void ListView::ClearColumns()
{
    // Every ColumnHeader pointer handed out earlier is deleted here.
    qDeleteAll(m_columns);
    m_columns.clear();
    setColumnCount(0);
}

ListItem *ListView::AddItem(const QString &key, const QString &text)
{
    m_lastError.clear();
    if (!key.isEmpty() && Item(key)) {
        m_lastError = QStringLiteral("La clave de elemento \"%1\" ya existe").arg(key);
        return nullptr;
    }
    auto *item = new ListItem(key);
    item->setText(text);
    for (ColumnHeader *column : std::as_const(m_columns)) {
        const int code = column->Alignment();
        const Qt::Alignment horizontal = alignmentFromCode(code);
        item->setTextAlignment(column->Index() - 1, horizontal | Qt::AlignVCenter);
    }
    // A sorted list puts a new item in its place; its sub-items, written next, do not move it
    // until the list is sorted again.
    int at = topLevelItemCount();
    if (m_sorted) {
        at = 0;
        // Stops before the first item that sorts after the new one, so the new item follows items
        // that compare equal: ascending over a, b, b, c with a new B, the scan passes a and both
        // b's (case ignored) and inserts at 3.
        while (at < topLevelItemCount() && !lessThan(item, topLevelItem(at)))
            ++at;
    }
    insertTopLevelItem(at, item);
    return item;
}

ListItem *ListView::Item(int index) const
{
    return index >= 1 && index <= topLevelItemCount() ? static_cast<ListItem *>(topLevelItem(index - 1)) : nullptr;
}

ListItem *ListView::Item(const QString &key) const
{
    // An empty key finds nothing, so keyless items cannot be looked up by key.
    if (key.isEmpty())
        return nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto *item = static_cast<ListItem *>(topLevelItem(i));
        if (item->Key() == key)
            return item;
    }
    return nullptr;
}

void ListView::RemoveItem(int index)
{
    // An index out of range gives null, and deleting null does nothing; deleting an item takes it
    // out of the list.
    delete Item(index);
}

void ListView::ClearItems()
{
    clear();
}

ListItem *ListView::SelectedItem() const
{
    return static_cast<ListItem *>(currentItem());
}

void ListView::setSorted(bool sorted)
{
    m_sorted = sorted;
    // Turning sorting off leaves the items in their current order.
    if (m_sorted)
        sortNow();
}

void ListView::setSortKey(int column)
{
    m_sortKey = qMax(0, column);
    if (m_sorted)
        sortNow();
}

void ListView::setSortOrder(int order)
{
    m_sortOrder = order == 1 ? 1 : 0;
    if (m_sorted)
        sortNow();
}

bool ListView::lessThan(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const
{
    // Texts compare without regard to case, as the list did; descending turns the order.
    const int c = a->text(m_sortKey).compare(b->text(m_sortKey), Qt::CaseInsensitive);
    return m_sortOrder == 1 ? c > 0 : c < 0;
}

void ListView::sortNow()
{
    // The current item is remembered so it stays current after every item is taken out and added
    // back.
    QTreeWidgetItem *current = currentItem();
    QList<QTreeWidgetItem *> items;
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    // A stable sort keeps items with equal texts in the order they had.
    std::stable_sort(items.begin(), items.end(),
                     [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return lessThan(a, b); });
    addTopLevelItems(items);
    if (current)
        setCurrentItem(current);
}

} // namespace zub::ui
