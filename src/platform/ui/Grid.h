#pragma once

#include "RecordsetModel.h"
#include "RecordsetSource.h"

#include <QList>
#include <QTableView>

#include <memory>
#include <vector>

namespace zub::ui {

class DataGrid;

// What both grids share: one table view over a RecordsetModel of a row source (a recordset).
// Rows are drawn as they come into view; the view makes no widget per row and keeps no copy.
class RecordsetGrid : public QTableView
{
    Q_OBJECT

public:
    ~RecordsetGrid() override;
    Q_DISABLE_COPY_MOVE(RecordsetGrid)

    // Binds the grid to a recordset's rows (the grid keeps the recordset alive while bound), or
    // to any other source of rows (not owned); null unbinds. Column formats stay.
    void setDataSource(const zub::db::RecordsetPtr &recordset);
    void setDataSource(const RowSource *source);
    const RowSource *DataSource() const { return m_model->source(); }
    // The recordset the grid is bound to, if it is bound to one.
    zub::db::RecordsetPtr recordset() const;
    RecordsetModel *recordsetModel() const { return m_model; }

    // Reads the source's rows again (after a requery), keeping the column formats.
    void ReBind();
    // Redraws what is on screen.
    void Refresh();

Q_SIGNALS:
    // The current cell moved (by the user or by code).
    void RowColChange();
    // A key pressed in the grid, before the grid acts on it; a handler that sets KeyCode to 0
    // keeps the grid from acting on it.
    void KeyDown(int &KeyCode, int &Shift);

protected:
    explicit RecordsetGrid(QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    RecordsetModel *m_model;

private:
    std::unique_ptr<RecordsetSource> m_ownSource;
};

// A column of a data grid. Width in twips; Alignment 0 left, 1 right, 2 centre, 3 general.
class GridColumn final
{
public:
    GridColumn(DataGrid *grid, int index) : m_grid(grid), m_index(index) {}
    GridColumn(const GridColumn &) = delete;
    GridColumn &operator=(const GridColumn &) = delete;

    int Index() const { return m_index; }
    QString Caption() const;
    void setCaption(const QString &caption);
    int Width() const;
    void setWidth(int twips);
    int Alignment() const;
    void setAlignment(int code);
    QString NumberFormat() const;
    void setNumberFormat(const QString &format);
    bool Visible() const;
    void setVisible(bool visible);
    QString DataField() const;

private:
    DataGrid *m_grid;
    int m_index;
};

// The bookmarks of the rows selected in a data grid. A bookmark is the row's position in the
// recordset, from 1 (its AbsolutePosition).
class SelBookmarkList final
{
public:
    explicit SelBookmarkList(DataGrid *grid) : m_grid(grid) {}
    SelBookmarkList(const SelBookmarkList &) = delete;
    SelBookmarkList &operator=(const SelBookmarkList &) = delete;

    int Count() const { return int(m_bookmarks.size()); }
    int Item(int index) const { return m_bookmarks.value(index, 0); }   // from 0
    void Add(int bookmark);
    void Remove(int index);
    void Clear();

private:
    friend class DataGrid;
    DataGrid *m_grid;
    QList<int> m_bookmarks;
};

// The data grid: columns by index from 0, the current row and column, the selected rows.
class DataGrid final : public RecordsetGrid
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "DataGrid")
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(int Bookmark READ Bookmark WRITE setBookmark)
    Q_PROPERTY(bool RecordSelectors READ RecordSelectors WRITE setRecordSelectors)
    Q_PROPERTY(bool AllowRowSizing READ AllowRowSizing WRITE setAllowRowSizing)

public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;
    Q_DISABLE_COPY_MOVE(DataGrid)

    // Columns(i), i from 0 to ColumnCount() - 1; null past the end.
    GridColumn *Columns(int index);
    int ColumnCount() const { return m_model->columnCount(); }

    // The current row (from 0) and column; -1 when none.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int column);
    // The current row's bookmark (from 1); 0 when none.
    int Bookmark() const { return Row() + 1; }
    void setBookmark(int bookmark) { setRow(bookmark - 1); }

    SelBookmarkList &SelBookmarks() { return m_selBookmarks; }
    const SelBookmarkList &SelBookmarks() const { return m_selBookmarks; }

    bool RecordSelectors() const;
    void setRecordSelectors(bool on);
    bool AllowRowSizing() const;
    void setAllowRowSizing(bool on);

private:
    friend class SelBookmarkList;
    void syncSelection();

    std::vector<std::unique_ptr<GridColumn>> m_columns;
    SelBookmarkList m_selBookmarks;
    bool m_syncing = false;
};

// The hierarchical flex grid: row 0 is the fixed header row and row n shows record n;
// Rows counts the header row. Sizes in twips.
class FlexGrid final : public RecordsetGrid
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "MSHFlexGrid")
    Q_PROPERTY(int Rows READ Rows WRITE setRows)
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(int RowSel READ RowSel WRITE setRowSel)
    Q_PROPERTY(int ColSel READ ColSel WRITE setColSel)
    Q_PROPERTY(int TopRow READ TopRow WRITE setTopRow)
    Q_PROPERTY(QString FormatString READ FormatString WRITE setFormatString)

public:
    explicit FlexGrid(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(FlexGrid)

    int Rows() const { return m_model->rowCount() + 1; }
    // Only an unbound grid takes a row count (the forms set 2: the header and one empty row).
    void setRows(int rows);
    int Cols() const { return m_model->columnCount(); }
    void setCols(int columns);

    QString TextMatrix(int row, int column) const;
    void setTextMatrix(int row, int column, const QString &text);

    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int column);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int column);
    int TopRow() const;
    void setTopRow(int row);

    int ColWidth(int column) const;
    void setColWidth(int column, int twips);
    // "<Title|>Amount   |^Centred": alignment mark, caption; each column as wide as its text.
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString &format);

    // Empties every cell's text (captions included); ClearStructure also drops the columns'
    // captions, widths and formats and unbinds the grid.
    void Clear();
    void ClearStructure();

    // The grid's colours (&H00BBGGRR).
    enum ColorPart { BackColor, ForeColor, BackColorFixed, ForeColorFixed, BackColorSel, ForeColorSel,
                     BackColorBkg, GridColor };
    void setColor(ColorPart part, quint32 vbColor);

private:
    void showSelection();
    void applyColors();

    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    QString m_formatString;
    quint32 m_colors[8] = {0xFFFFFF, 0, 0xC0C0C0, 0, 0x800000, 0xFFFFFF, 0x808080, 0xC0C0C0};
};

} // namespace zub::ui
