/*
 * Exercises the TreeView and ListView wrappers without a database. It covers where relative
 * insertion puts a node while keeping its 1-based index and key, refusal of duplicate keys,
 * foreign relatives and bad relationships, removal of whole branches, navigation, expansion,
 * selection and node styling. It also covers a list view's columns, sorting and header clicks.
 * Small helpers walk the structures only through public accessors, reading child chains via
 * Child/Next, the top level from the first sibling of node 1, and the collection by index, so each
 * check compares plain string lists.
 */
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QtTest>

using namespace zub::ui;

namespace {

// Returns an empty list for a node with no children.
QStringList childTexts(const TreeNode *parent)
{
    QStringList texts;
    for (const TreeNode *n = parent->Child(); n; n = n->Next())
        texts << n->Text();
    return texts;
}

// Relies on node 1 being top-level, as it is in each test here. Starting from its first sibling
// also catches a node inserted before it.
QStringList topTexts(const TreeView &tree)
{
    QStringList texts;
    // Node(1) is not called on an empty tree.
    if (tree.Count() == 0)
        return texts;
    for (const TreeNode *n = tree.Node(1)->FirstSibling(); n; n = n->Next())
        texts << n->Text();
    return texts;
}

// Appends a "bad index" marker whenever a node's Index() disagrees with its position, so a
// mismatch shows up in the compared list.
QStringList keysInCollectionOrder(const TreeView &tree)
{
    QStringList keys;
    for (int i = 1; i <= tree.Count(); ++i) {
        keys << tree.Node(i)->Key();
        if (tree.Node(i)->Index() != i)
            keys << QStringLiteral("bad index");
    }
    return keys;
}

// Reads items in their current order, 1 to ItemCount. Column 0 is the item text and higher columns
// are sub-items.
QStringList listColumn(const ListView &view, int column)
{
    QStringList texts;
    for (int i = 1; i <= view.ItemCount(); ++i)
        texts << (column == 0 ? view.Item(i)->Text() : view.Item(i)->SubItems(column));
    return texts;
}

} // namespace

class tst_ui_tree final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a relationship, the key of the relative node, the expected children of
    // Archivo and the expected top level. Sibling relationships to n3 land among the menu's
    // children; sibling relationships to n1 land at the top.
    void relativeInsertionKeepsIndexAndKey_data()
    {
        QTest::addColumn<int>("relationship");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QStringList>("topLevel");

        // The menu "Archivo" (n1) holds B (n2), C (n3) and D (n4); "Ayuda" (n5) follows it.
        const QStringList plain {"B", "C", "D"};
        const QStringList tops {"Archivo", "Ayuda"};
        // First and Last place the node at the ends of the relative's sibling chain, not next to
        // n3 itself.
        QTest::newRow("first") << int(TreeView::First) << "n3" << QStringList {"Nuevo", "B", "C", "D"} << tops;
        QTest::newRow("last") << int(TreeView::Last) << "n3" << QStringList {"B", "C", "D", "Nuevo"} << tops;
        QTest::newRow("next") << int(TreeView::Next) << "n3" << QStringList {"B", "C", "Nuevo", "D"} << tops;
        QTest::newRow("previous") << int(TreeView::Previous) << "n3" << QStringList {"B", "Nuevo", "C", "D"} << tops;
        QTest::newRow("child of the menu") << int(TreeView::Child) << "n1" << QStringList {"B", "C", "D", "Nuevo"} << tops;
        QTest::newRow("next to a top-level node") << int(TreeView::Next) << "n1" << plain
                                                  << QStringList {"Archivo", "Nuevo", "Ayuda"};
        QTest::newRow("previous to a top-level node") << int(TreeView::Previous) << "n1" << plain
                                                      << QStringList {"Nuevo", "Archivo", "Ayuda"};
    }

    void relativeInsertionKeepsIndexAndKey()
    {
        QFETCH(int, relationship);
        QFETCH(QString, relative);
        QFETCH(QStringList, children);
        QFETCH(QStringList, topLevel);

        TreeView tree;
        TreeNode *menu = tree.Add(QStringLiteral("n1"), QStringLiteral("Archivo"));
        tree.Add(menu, TreeView::Child, QStringLiteral("n2"), QStringLiteral("B"));
        tree.Add(menu, TreeView::Child, QStringLiteral("n3"), QStringLiteral("C"));
        tree.Add(menu, TreeView::Child, QStringLiteral("n4"), QStringLiteral("D"));
        tree.Add(QStringLiteral("n5"), QStringLiteral("Ayuda"));

        // The relationship is passed as a plain int, the form the data table stores it in.
        TreeNode *added = tree.Add(tree.Node(relative), relationship, QStringLiteral("n6"), QStringLiteral("Nuevo"));
        QVERIFY2(added, qPrintable(tree.lastError()));
        // Index follows the order of adding, whatever the place on screen.
        QCOMPARE(added->Index(), 6);
        QCOMPARE(tree.Node(6), added);
        QCOMPARE(tree.Node(QStringLiteral("n6")), added);
        QCOMPARE(keysInCollectionOrder(tree), (QStringList {"n1", "n2", "n3", "n4", "n5", "n6"}));
        QCOMPARE(childTexts(menu), children);
        QCOMPARE(topTexts(tree), topLevel);
        // A node placed under Archivo has Archivo as its root. A node placed at the top level is
        // its own root, so the expected text is "Nuevo".
        QCOMPARE(added->Root()->Text(), relationship == TreeView::Child || relative == QLatin1String("n3")
                                            ? QStringLiteral("Archivo") : QStringLiteral("Nuevo"));
    }

    // A refused Add must leave the tree unchanged: the count stays 1, the parent gains no child,
    // and lastError explains the refusal.
    void duplicateKeyIsRefused()
    {
        TreeView tree;
        TreeNode *a = tree.Add(QStringLiteral("n1"), QStringLiteral("A"));
        QVERIFY(!tree.Add(a, TreeView::Child, QStringLiteral("n1"), QStringLiteral("otra")));
        QVERIFY(!tree.lastError().isEmpty());
        QCOMPARE(tree.Count(), 1);
        QCOMPARE(a->Children(), 0);

        TreeView other;
        // The relative node belongs to another tree, so this tree refuses it.
        QVERIFY(!other.Add(a, TreeView::Child, QStringLiteral("n2"), QStringLiteral("x")));
        // An unrecognised relationship code, 9, is refused as well.
        QVERIFY(!tree.Add(a, 9, QStringLiteral("n2"), QStringLiteral("x")));
        // Nodes without a key are allowed, any number of them.
        QVERIFY(tree.Add(QString(), QStringLiteral("sin clave")));
        QVERIFY(tree.Add(QString(), QStringLiteral("sin clave")));
    }

    void removingABranchClosesUpIndexes()
    {
        TreeView tree;
        TreeNode *a = tree.Add(QStringLiteral("n1"), QStringLiteral("A"));
        TreeNode *b = tree.Add(a, TreeView::Child, QStringLiteral("n2"), QStringLiteral("B"));
        tree.Add(b, TreeView::Child, QStringLiteral("n3"), QStringLiteral("B1"));
        tree.Add(a, TreeView::Child, QStringLiteral("n4"), QStringLiteral("C"));
        tree.Add(b, TreeView::Child, QStringLiteral("n5"), QStringLiteral("B2"));
        tree.Add(QStringLiteral("n6"), QStringLiteral("Z"));

        // Removing n2 also removes its children n3 and n5, even though n5 was added after n4. The
        // collection n1..n6 closes up to n1, n4, n6 at indexes 1, 2 and 3.
        tree.Remove(QStringLiteral("n2"));
        QCOMPARE(keysInCollectionOrder(tree), (QStringList {"n1", "n4", "n6"}));
        QVERIFY(!tree.Node(QStringLiteral("n3")));
        QVERIFY(!tree.Node(QStringLiteral("n5")));
        QCOMPARE(childTexts(a), QStringList {"C"});
        QCOMPARE(tree.Node(QStringLiteral("n6"))->Index(), 3);
        // The freed key can be used again.
        QVERIFY(tree.Add(a, TreeView::Child, QStringLiteral("n2"), QStringLiteral("B otra vez")));

        // Removing by index 1 takes n1 with its whole subtree, including n4 and the re-added n2,
        // which leaves only n6.
        tree.Remove(1);
        QCOMPARE(keysInCollectionOrder(tree), QStringList {"n6"});
        // Clear forgets the keys too, so lookups by key then return null.
        tree.Clear();
        QCOMPARE(tree.Count(), 0);
        QVERIFY(!tree.Node(QStringLiteral("n6")));
    }

    void navigationBetweenNodes()
    {
        TreeView tree;
        TreeNode *root = tree.Add(QStringLiteral("n1"), QStringLiteral("Raíz"));
        TreeNode *first = tree.Add(root, TreeView::Child, QStringLiteral("n2"), QStringLiteral("Primero"));
        TreeNode *second = tree.Add(root, TreeView::Child, QStringLiteral("n3"), QStringLiteral("Segundo"));
        TreeNode *grandchild = tree.Add(second, TreeView::Child, QStringLiteral("n4"), QStringLiteral("Nieto"));

        QCOMPARE(root->Children(), 2);
        QCOMPARE(root->Child(), first);
        QCOMPARE(first->Next(), second);
        QCOMPARE(second->Previous(), first);
        QVERIFY(!second->Next());
        QVERIFY(!first->Previous());
        QCOMPARE(second->FirstSibling(), first);
        QCOMPARE(first->LastSibling(), second);
        QCOMPARE(grandchild->Parent(), second);
        QCOMPARE(grandchild->Root(), root);
        QVERIFY(!root->Parent());
        QCOMPARE(root->Root(), root);

        // The grandchild starts hidden because its ancestors are collapsed. EnsureVisible expands
        // every ancestor, and collapsing the root alone hides it again even though its parent
        // stays expanded.
        QVERIFY(!grandchild->Visible());
        grandchild->EnsureVisible();
        QVERIFY(root->Expanded());
        QVERIFY(second->Expanded());
        QVERIFY(grandchild->Visible());
        root->setExpanded(false);
        QVERIFY(!grandchild->Visible());

        first->setTag(QStringLiteral("01104"));
        first->setForeColor(0x8000);
        first->setBold(true);
        QCOMPARE(first->Tag(), QStringLiteral("01104"));
        QCOMPARE(first->ForeColor(), quint32(0x8000));
        // The middle byte of the colour value is green, so 0x8000 becomes green 128 on the
        // underlying item.
        QCOMPARE(first->item()->foreground(0).color(), QColor(0, 128, 0));
        QVERIFY(first->Bold());
        second->setSelected(true);
        QCOMPARE(tree.SelectedItem(), second);
        QVERIFY(second->Selected());
        QVERIFY(!first->Selected());
        // Passing nullptr clears the selection.
        tree.setSelectedItem(nullptr);
        QVERIFY(!tree.SelectedItem());
    }

    void listViewInReportMode()
    {
        ListView view;
        // The width is given in twips and converted, matching the twip units of the 2700-wide
        // columns.
        view.resize(twipsToPixels(6000), 200);
        QVERIFY(view.AddColumn(QStringLiteral("Versión"), QStringLiteral("Versión"), 2700, 0));
        ColumnHeader *date = view.AddColumn(QStringLiteral("Fecha"), QStringLiteral("Fecha de Instalación"), 2700, 1);
        QVERIFY(date);
        // AddColumn returns null for a key that already exists, and the column count stays 2.
        QVERIFY(!view.AddColumn(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 100, 0));   // same key
        QCOMPARE(view.ColumnCount(), 2);
        QCOMPARE(date->Index(), 2);
        QCOMPARE(date->Width(), 2700);
        QCOMPARE(date->Alignment(), 1);
        QCOMPARE(date->Text(), QStringLiteral("Fecha de Instalación"));

        view.setView(3);
        // With sorting on key 0, the versions added as 2.1, 1.0, 1.5 read back as 1.0, 1.5, 2.1,
        // and Item(i) follows the sorted position.
        view.setSorted(true);
        view.setSortKey(0);
        const QList<QPair<QString, QString>> rows {{"2.1", "03/02/2026"}, {"1.0", "01/01/2025"}, {"1.5", QString()}};
        for (const auto &[version, installed] : rows) {
            ListItem *item = view.AddItem(QString(), version);
            // The 1.5 row gets no sub-item, so its column 1 reads as an empty string.
            if (!installed.isEmpty())
                item->setSubItems(1, installed);
        }
        QCOMPARE(listColumn(view, 0), (QStringList {"1.0", "1.5", "2.1"}));
        QCOMPARE(listColumn(view, 1), (QStringList {"01/01/2025", QString(), "03/02/2026"}));
        QCOMPARE(view.Item(3)->Index(), 3);
        // Alignment code 1 on the date column shows up as right alignment in that column's cells.
        QCOMPARE(view.Item(1)->data(1, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));

        // Sorting by another column, descending, renumbers the items.
        ListItem *latest = view.Item(3);
        view.setSortOrder(1);
        view.setSortKey(1);
        QCOMPARE(listColumn(view, 1), (QStringList {"03/02/2026", "01/01/2025", QString()}));
        QCOMPARE(latest->Index(), 1);

        QSignalSpy clicks(&view, &ListView::ColumnClick);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Emitting the header signal stands in for a mouse click. Section 1 counts from zero, so
        // it maps to the date column, whose Index() is 2.
        Q_EMIT view.header()->sectionClicked(1);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).value<ColumnHeader *>(), date);

        // Items are cleared before columns; each clear is checked on its own count.
        view.ClearItems();
        QCOMPARE(view.ItemCount(), 0);
        view.ClearColumns();
        QCOMPARE(view.ColumnCount(), 0);
    }
};

QTEST_MAIN(tst_ui_tree)
#include "tst_ui_tree.moc"
