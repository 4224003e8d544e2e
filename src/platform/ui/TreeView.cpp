/*
 * Backs a one-column tree widget with TreeNode objects that carry key, tag, index and colour. The
 * view owns the nodes in m_nodes in the order they were added, which gives Index, and finds them
 * by key in m_byKey and by QTreeWidgetItem in m_byItem; node navigation walks the Qt items and
 * maps each one back through nodeFor. Add and Remove keep the three containers and the widget's
 * items in step, and Remove renumbers the nodes that remain. Item clicks reach callers as
 * NodeClick and DblClick with the node.
 */
#include "TreeView.h"

#include "ControlInfo.h"

#include <QHeaderView>

#include <algorithm>

namespace zub::ui {

TreeNode::TreeNode(TreeView *tree, QTreeWidgetItem *item, const QString &key)
    : m_tree(tree)
    , m_item(item)
    , m_key(key)
{
}

QString TreeNode::Text() const
{
    return m_item->text(0);
}

void TreeNode::setText(const QString &text)
{
    m_item->setText(0, text);
}

TreeNode *TreeNode::Parent() const
{
    // A top-level item has no parent, so nodeFor gets null and returns null.
    return m_tree->nodeFor(m_item->parent());
}

int TreeNode::Children() const
{
    return m_item->childCount();
}

TreeNode *TreeNode::Child() const
{
    return m_item->childCount() > 0 ? m_tree->nodeFor(m_item->child(0)) : nullptr;
}

TreeNode *TreeNode::sibling(int offset) const
{
    QTreeWidgetItem *parent = m_item->parent();
    const int position = parent ? parent->indexOfChild(m_item) : m_tree->indexOfTopLevelItem(m_item);
    const int wanted = position + offset;
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    // Out of range gives null, e.g. Next on the last of 4 siblings: 3 + 1 = 4, which is not below
    // 4.
    if (wanted < 0 || wanted >= count)
        return nullptr;
    return m_tree->nodeFor(parent ? parent->child(wanted) : m_tree->topLevelItem(wanted));
}

TreeNode *TreeNode::Next() const { return sibling(1); }
TreeNode *TreeNode::Previous() const { return sibling(-1); }

TreeNode *TreeNode::FirstSibling() const
{
    QTreeWidgetItem *parent = m_item->parent();
    return m_tree->nodeFor(parent ? parent->child(0) : m_tree->topLevelItem(0));
}

TreeNode *TreeNode::LastSibling() const
{
    QTreeWidgetItem *parent = m_item->parent();
    return m_tree->nodeFor(parent ? parent->child(parent->childCount() - 1)
                                  : m_tree->topLevelItem(m_tree->topLevelItemCount() - 1));
}

TreeNode *TreeNode::Root() const
{
    QTreeWidgetItem *top = m_item;
    while (top->parent())
        top = top->parent();
    return m_tree->nodeFor(top);
}

bool TreeNode::Expanded() const { return m_item->isExpanded(); }
void TreeNode::setExpanded(bool expanded) { m_item->setExpanded(expanded); }

bool TreeNode::Visible() const
{
    // Only the ancestors' expansion counts; the node's own Expanded state is not considered.
    for (QTreeWidgetItem *up = m_item->parent(); up; up = up->parent()) {
        if (!up->isExpanded())
            return false;
    }
    return true;
}

void TreeNode::EnsureVisible()
{
    for (QTreeWidgetItem *up = m_item->parent(); up; up = up->parent())
        up->setExpanded(true);
    m_tree->scrollToItem(m_item);
}

void TreeNode::setForeColor(quint32 color)
{
    m_foreColor = color;
    m_item->setForeground(0, fromVbColor(color));
}

bool TreeNode::Bold() const
{
    return m_item->font(0).bold();
}

void TreeNode::setBold(bool bold)
{
    QFont font = m_item->font(0);
    font.setBold(bold);
    m_item->setFont(0, font);
}

bool TreeNode::Selected() const
{
    return m_tree->currentItem() == m_item;
}

void TreeNode::setSelected(bool selected)
{
    // Deselecting a node that is not the current one leaves the selection alone.
    if (selected)
        m_tree->setSelectedItem(this);
    else if (Selected())
        m_tree->setSelectedItem(nullptr);
}

TreeView::TreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (TreeNode *node = nodeFor(item))
            Q_EMIT NodeClick(node);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (TreeNode *node = nodeFor(item))
            Q_EMIT DblClick(node);
    });
}

TreeView::~TreeView() = default;

TreeNode *TreeView::Add(const QString &key, const QString &text)
{
    return Add(nullptr, Last, key, text);
}

TreeNode *TreeView::Add(TreeNode *relative, int relationship, const QString &key, const QString &text)
{
    m_lastError.clear();
    // An empty key is allowed any number of times and is never indexed; a repeated non-empty key
    // fails before anything is created.
    if (!key.isEmpty() && m_byKey.contains(key)) {
        m_lastError = QStringLiteral("La clave \"%1\" ya existe en el árbol").arg(key);
        return nullptr;
    }
    if (relative && relative->treeView() != this) {
        m_lastError = QStringLiteral("El nodo de referencia no pertenece al árbol");
        return nullptr;
    }
    // The relationship is only checked when there is a relative; without one the node is appended
    // at the top level whatever its value.
    if (relative && (relationship < First || relationship > Child)) {
        m_lastError = QStringLiteral("Relación de nodos inválida: %1").arg(relationship);
        return nullptr;
    }

    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    if (!relative) {
        addTopLevelItem(item);
    } else if (relationship == Child) {
        relative->item()->addChild(item);
    } else {
        QTreeWidgetItem *parent = relative->item()->parent();
        const int position = parent ? parent->indexOfChild(relative->item())
                                    : indexOfTopLevelItem(relative->item());
        const int count = parent ? parent->childCount() : topLevelItemCount();
        // E.g. relative at position 2 of 5 siblings: First inserts at 0, Last at 5, Next at 3,
        // Previous at 2, pushing the relative to 3.
        const int at = relationship == First ? 0
            : relationship == Last           ? count
            : relationship == Next           ? position + 1
                                             : position;
        if (parent)
            parent->insertChild(at, item);
        else
            insertTopLevelItem(at, item);
    }

    m_nodes.push_back(std::make_unique<TreeNode>(this, item, key));
    TreeNode *node = m_nodes.back().get();
    // Index is the node's place in m_nodes counting from 1, so the third node added gets 3.
    node->m_index = int(m_nodes.size());
    node->m_foreColor = toVbColor(palette().color(QPalette::Text));
    if (!key.isEmpty())
        m_byKey.insert(key, node);
    m_byItem.insert(item, node);
    return node;
}

TreeNode *TreeView::Node(int index) const
{
    return index >= 1 && index <= int(m_nodes.size()) ? m_nodes[size_t(index - 1)].get() : nullptr;
}

TreeNode *TreeView::Node(const QString &key) const
{
    return m_byKey.value(key, nullptr);
}

TreeNode *TreeView::nodeFor(const QTreeWidgetItem *item) const
{
    return item ? m_byItem.value(item, nullptr) : nullptr;
}

void TreeView::Remove(TreeNode *node)
{
    if (!node || node->treeView() != this)
        return;
    // The node and every descendant leave the collection; the item's deletion takes the
    // branch off the screen.
    std::vector<QTreeWidgetItem *> branch {node->item()};
    // Breadth-first: the vector grows while it is walked, so the loop indexes by position instead
    // of using iterators that push_back would invalidate.
    for (size_t i = 0; i < branch.size(); ++i) {
        for (int c = 0; c < branch[i]->childCount(); ++c)
            branch.push_back(branch[i]->child(c));
    }
    size_t firstRemoved = m_nodes.size();
    for (QTreeWidgetItem *item : branch) {
        TreeNode *gone = m_byItem.take(item);
        if (!gone)
            continue;
        // The smallest removed index, counted from 0, is where renumbering must begin; earlier
        // nodes keep their Index.
        firstRemoved = std::min(firstRemoved, size_t(gone->Index() - 1));
        if (!gone->Key().isEmpty())
            m_byKey.remove(gone->Key());
    }
    // The item is read before the erase, which destroys the TreeNode that node points to.
    QTreeWidgetItem *top = node->item();
    // Keeps exactly the nodes whose item is still in m_byItem, so it must run after the loop above
    // has taken the branch out.
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [this](const std::unique_ptr<TreeNode> &n) { return !m_byItem.contains(n->item()); }),
                  m_nodes.end());
    // Deleting the item takes it out of the view and deletes its child items with it.
    delete top;
    // E.g. nodes 1 to 5, removing node 2 whose child is node 4: 1, 3 and 5 remain and become 1, 2
    // and 3.
    renumber(firstRemoved);
}

void TreeView::Clear()
{
    clear();
    m_byItem.clear();
    m_byKey.clear();
    m_nodes.clear();
}

void TreeView::renumber(size_t from)
{
    for (size_t i = from; i < m_nodes.size(); ++i)
        m_nodes[i]->m_index = int(i + 1);
}

TreeNode *TreeView::SelectedItem() const
{
    return nodeFor(currentItem());
}

void TreeView::setSelectedItem(TreeNode *node)
{
    if (node && node->treeView() == this) {
        setCurrentItem(node->item());
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
}

} // namespace zub::ui
