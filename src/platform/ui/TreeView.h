#pragma once

#include <QHash>
#include <QString>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace zub::ui {

class TreeView;

// A node of a tree view. Index counts from 1 in the order the nodes were added (the order of
// the tree's Nodes collection, closed up when nodes are removed); Key is unique in the tree.
// Nodes belong to their tree: a pointer stays valid until the node is removed or cleared.
class TreeNode final
{
public:
    TreeNode(TreeView *tree, QTreeWidgetItem *item, const QString &key);
    TreeNode(const TreeNode &) = delete;
    TreeNode &operator=(const TreeNode &) = delete;

    QString Key() const { return m_key; }
    QString Text() const;
    void setText(const QString &text);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int Index() const { return m_index; }

    TreeNode *Parent() const;
    int Children() const;
    TreeNode *Child() const;        // the first child
    TreeNode *Next() const;         // the next sibling
    TreeNode *Previous() const;     // the previous sibling
    TreeNode *FirstSibling() const;
    TreeNode *LastSibling() const;
    TreeNode *Root() const;         // the topmost ancestor (itself at the top level)

    bool Expanded() const;
    void setExpanded(bool expanded);
    // True when every ancestor is expanded, so the node can be seen.
    bool Visible() const;
    void EnsureVisible();
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    bool Bold() const;
    void setBold(bool bold);
    bool Selected() const;
    void setSelected(bool selected);

    QTreeWidgetItem *item() const { return m_item; }
    TreeView *treeView() const { return m_tree; }

private:
    friend class TreeView;
    TreeNode *sibling(int offset) const;

    TreeView *m_tree;
    QTreeWidgetItem *m_item;
    QString m_key;
    QString m_tag;
    int m_index = 0;
    quint32 m_foreColor = 0;
};

// The tree view of the forms with its Nodes collection.
class TreeView final : public QTreeWidget
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "TreeView")

public:
    // Where a node goes relative to another.
    enum Relationship : int { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;
    Q_DISABLE_COPY_MOVE(TreeView)

    // A new top-level node after the others.
    TreeNode *Add(const QString &key, const QString &text);
    // A new node placed relative to `relative`. Null (and lastError() says why) when the key is
    // already in the tree or the relative is not a node of this tree.
    TreeNode *Add(TreeNode *relative, int relationship, const QString &key, const QString &text);

    int Count() const { return int(m_nodes.size()); }
    TreeNode *Node(int index) const;             // from 1
    TreeNode *Node(const QString &key) const;
    TreeNode *nodeFor(const QTreeWidgetItem *item) const;
    // Removes the node with its whole branch; the Index of the nodes after them closes up.
    void Remove(TreeNode *node);
    void Remove(int index) { Remove(Node(index)); }
    void Remove(const QString &key) { Remove(Node(key)); }
    void Clear();

    TreeNode *SelectedItem() const;
    void setSelectedItem(TreeNode *node);

    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    void NodeClick(zub::ui::TreeNode *node);
    void DblClick(zub::ui::TreeNode *node);

private:
    void renumber(size_t from);

    std::vector<std::unique_ptr<TreeNode>> m_nodes;
    QHash<QString, TreeNode *> m_byKey;
    QHash<const QTreeWidgetItem *, TreeNode *> m_byItem;
    QString m_lastError;
};

} // namespace zub::ui
