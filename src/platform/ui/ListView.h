#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

#include <memory>

namespace zub::ui {

class ListView;

// A column header of a list view in report mode. Width in twips; Alignment 0 left, 1 right,
// 2 centre; Index from 1.
class ColumnHeader final
{
public:
    ColumnHeader(ListView *view, const QString &key);
    ColumnHeader(const ColumnHeader &) = delete;
    ColumnHeader &operator=(const ColumnHeader &) = delete;

    QString Key() const { return m_key; }
    QString Text() const;
    void setText(const QString &text);
    int Width() const;
    void setWidth(int twips);
    int Alignment() const { return m_alignment; }
    void setAlignment(int code);
    int Index() const;

private:
    ListView *m_view;
    QString m_key;
    int m_alignment = 0;
};

// An item of a list view: its Text is the first column, SubItems(i) the column i + 1.
// Index counts from 1 in the order the list shows (sorting renumbers).
class ListItem final : public QTreeWidgetItem
{
public:
    explicit ListItem(const QString &key);

    QString Key() const { return m_key; }
    QString Text() const { return text(0); }
    void setText(const QString &text) { QTreeWidgetItem::setText(0, text); }
    QString SubItems(int index) const { return text(index); }
    void setSubItems(int index, const QString &text);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int Index() const;
    bool Selected() const { return isSelected(); }
    void setSelected(bool selected) { QTreeWidgetItem::setSelected(selected); }

private:
    QString m_key;
    QString m_tag;
};

// The list view of the forms, in report mode: column headers and list items with sub-items,
// sorted by one column when `Sorted` is on.
class ListView final : public QTreeWidget
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "ListView")
    Q_PROPERTY(int View READ View WRITE setView)
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(int SortKey READ SortKey WRITE setSortKey)
    Q_PROPERTY(int SortOrder READ SortOrder WRITE setSortOrder)
    Q_PROPERTY(bool HideColumnHeaders READ HideColumnHeaders WRITE setHideColumnHeaders)

public:
    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;
    Q_DISABLE_COPY_MOVE(ListView)

    // ColumnHeaders. Null (lastError() says why) when the key is already used.
    ColumnHeader *AddColumn(const QString &key, const QString &text, int widthTwips = 1440, int alignment = 0);
    int ColumnCount() const { return int(m_columns.size()); }
    ColumnHeader *Column(int index) const;          // from 1
    ColumnHeader *Column(const QString &key) const;
    void ClearColumns();
    int indexOf(const ColumnHeader *column) const;

    // ListItems. Null when the key is already used.
    ListItem *AddItem(const QString &key, const QString &text);
    int ItemCount() const { return topLevelItemCount(); }
    ListItem *Item(int index) const;                // from 1
    ListItem *Item(const QString &key) const;
    void RemoveItem(int index);
    void ClearItems();
    ListItem *SelectedItem() const;

    int View() const { return m_view; }
    void setView(int view) { m_view = view; }
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    int SortKey() const { return m_sortKey; }
    void setSortKey(int column);
    // 0 ascending, 1 descending.
    int SortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);
    bool HideColumnHeaders() const { return isHeaderHidden(); }
    void setHideColumnHeaders(bool hide) { setHeaderHidden(hide); }

    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    void ColumnClick(zub::ui::ColumnHeader *column);
    void ItemClick(zub::ui::ListItem *item);
    void DblClick();

private:
    void sortNow();
    bool lessThan(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const;

    QList<ColumnHeader *> m_columns;
    int m_view = 3;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    QString m_lastError;
};

} // namespace zub::ui
