/*
 * Implements the grids over a RecordsetModel. RecordsetGrid owns the model and, optionally, the
 * source wrapping a recordset. It passes keys to a KeyDown signal that can consume them, and keeps
 * column widths and hidden flags across reloads. GridColumn is a handle on one column index that
 * reads and writes the model's column format and the view's width and visibility, in twips.
 * DataGrid keeps a 1-based bookmark list in step with the view's row selection in both directions.
 * FlexGrid keeps Row, Col and the selection's far corner (RowSel, ColSel), with row 0 as the
 * header, plus an unbound size and colours applied through a style sheet.
 */
#include "Grid.h"

#include "ControlInfo.h"
#include "KeyCodes.h"
#include "Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace zub::ui {

// ---------------------------------------------------------------------------------------------
// RecordsetGrid

RecordsetGrid::RecordsetGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new RecordsetModel(this))
{
    // The selection model exists only after setModel, so the connect to it below must come after
    // this call.
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    // Fixed row heights and interactive column widths: nothing ever measures every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 6 pixels; a 16 px font gives 22 px rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Fires on every move of the current cell, including moves made by code through
    // DataGrid::setRow or setCol.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Q_EMIT RowColChange(); });
}

RecordsetGrid::~RecordsetGrid() = default;

void RecordsetGrid::setDataSource(const zub::db::RecordsetPtr &recordset)
{
    // The old owned source stays alive in `previous` until return. A null recordset leaves
    // m_ownSource empty, so the model is handed null.
    std::unique_ptr<RecordsetSource> previous = std::move(m_ownSource);
    if (recordset)
        m_ownSource = std::make_unique<RecordsetSource>(recordset);
    // The model lets go of the previous rows before they are released.
    m_model->setSource(m_ownSource.get());
}

void RecordsetGrid::setDataSource(const RowSource *source)
{
    // The grid does not take ownership of an outside source, and any source it did own is released
    // after the switch.
    std::unique_ptr<RecordsetSource> previous = std::move(m_ownSource);
    m_model->setSource(source);
}

zub::db::RecordsetPtr RecordsetGrid::recordset() const
{
    // With an outside source bound, this returns null even though the grid shows rows.
    return m_ownSource ? m_ownSource->recordset() : zub::db::RecordsetPtr();
}

void RecordsetGrid::ReBind()
{
    // Column widths and hidden columns belong to the view and survive a reset of the rows.
    QList<int> widths;
    QList<bool> hidden;
    // Widths are captured before the reload and restored only for columns that still exist. With 5
    // columns before and 3 after, the first 3 get their old widths back.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        widths.append(columnWidth(c));
        hidden.append(isColumnHidden(c));
    }
    m_model->reload();
    for (int c = 0; c < std::min<int>(int(widths.size()), m_model->columnCount()); ++c) {
        setColumnWidth(c, widths.at(c));
        setColumnHidden(c, hidden.at(c));
    }
}

void RecordsetGrid::keyPressEvent(QKeyEvent *event)
{
    int keyCode = vbKeyCode(event);
    int shift = vbShift(event->modifiers());
    // If keyCode is 0 after the signal returns, the key is consumed; otherwise QTableView handles
    // it as usual.
    if (keyCode != 0) {
        Q_EMIT KeyDown(keyCode, shift);
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void RecordsetGrid::Refresh()
{
    // Only repaints the cells and header; ReBind is what reloads the rows.
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// GridColumn

QString GridColumn::Caption() const
{
    return m_grid->recordsetModel()->headerData(m_index, Qt::Horizontal).toString();
}

void GridColumn::setCaption(const QString &caption)
{
    // Read, modify, write: the column's alignment and number format are kept when only the caption
    // changes.
    RecordsetModel::ColumnFormat format = m_grid->recordsetModel()->columnFormat(m_index);
    format.caption = caption;
    m_grid->recordsetModel()->setColumnFormat(m_index, format);
}

int GridColumn::Width() const
{
    return pixelsToTwips(m_grid->columnWidth(m_index));
}

void GridColumn::setWidth(int twips)
{
    // Negative widths are clamped to 0 before the twips are converted to pixels.
    m_grid->setColumnWidth(m_index, twipsToPixels(qMax(0, twips)));
}

int GridColumn::Alignment() const
{
    return m_grid->recordsetModel()->columnFormat(m_index).alignment;
}

void GridColumn::setAlignment(int code)
{
    RecordsetModel::ColumnFormat format = m_grid->recordsetModel()->columnFormat(m_index);
    format.alignment = code;
    m_grid->recordsetModel()->setColumnFormat(m_index, format);
}

QString GridColumn::NumberFormat() const
{
    return m_grid->recordsetModel()->columnFormat(m_index).numberFormat;
}

void GridColumn::setNumberFormat(const QString &numberFormat)
{
    RecordsetModel::ColumnFormat format = m_grid->recordsetModel()->columnFormat(m_index);
    format.numberFormat = numberFormat;
    m_grid->recordsetModel()->setColumnFormat(m_index, format);
}

bool GridColumn::Visible() const
{
    return !m_grid->isColumnHidden(m_index);
}

void GridColumn::setVisible(bool visible)
{
    m_grid->setColumnHidden(m_index, !visible);
}

QString GridColumn::DataField() const
{
    const RowSource *source = m_grid->DataSource();
    // Empty when no source is bound or the column lies beyond the source's columns.
    return source && m_index < source->columnCount() ? source->columnName(m_index) : QString();
}

// ---------------------------------------------------------------------------------------------
// SelBookmarkList and DataGrid

void SelBookmarkList::Add(int bookmark)
{
    // Bookmarks are 1-based row numbers in the range 1 to rowCount. A duplicate moves to the end:
    // with [3,5], Add(3) gives [5,3].
    if (bookmark < 1 || bookmark > m_grid->recordsetModel()->rowCount())
        return;
    m_bookmarks.removeAll(bookmark);
    m_bookmarks.append(bookmark);
    m_grid->syncSelection();
}

void SelBookmarkList::Remove(int index)
{
    // Takes a position in the list, not a bookmark value.
    if (index < 0 || index >= m_bookmarks.size())
        return;
    m_bookmarks.removeAt(index);
    m_grid->syncSelection();
}

void SelBookmarkList::Clear()
{
    m_bookmarks.clear();
    m_grid->syncSelection();
}

DataGrid::DataGrid(QWidget *parent)
    : RecordsetGrid(parent)
    , m_selBookmarks(this)
{
    // Extended selection lets the user pick several rows, and each picked row becomes a bookmark
    // through the handler below.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    // The user's selection is the list of selected bookmarks, kept in the order rows were
    // selected; code that adds and removes bookmarks moves the view's selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                // Skips the changes syncSelection makes itself, which would otherwise rewrite the
                // list and lose its order.
                if (m_syncing)
                    return;
                // Only column-0 indexes are counted, so each whole row adds or removes its
                // bookmark (row + 1) once.
                for (const QModelIndex &index : deselected.indexes())
                    if (index.column() == 0)
                        m_selBookmarks.m_bookmarks.removeAll(index.row() + 1);
                for (const QModelIndex &index : selected.indexes())
                    if (index.column() == 0 && !m_selBookmarks.m_bookmarks.contains(index.row() + 1))
                        m_selBookmarks.m_bookmarks.append(index.row() + 1);
            });
    // After a reset the old row and column numbers may no longer fit, so the bookmarks and cached
    // column handles are discarded.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_selBookmarks.m_bookmarks.clear();
        m_columns.clear();
    });
}

DataGrid::~DataGrid() = default;

// Handles are created lazily and reused, so the same index returns the same object until the next
// reset.
GridColumn *DataGrid::Columns(int index)
{
    if (index < 0 || index >= m_model->columnCount())
        return nullptr;
    if (m_columns.size() <= size_t(index))
        m_columns.resize(size_t(index) + 1);
    if (!m_columns[size_t(index)])
        m_columns[size_t(index)] = std::make_unique<GridColumn>(this, index);
    return m_columns[size_t(index)].get();
}

int DataGrid::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DataGrid::setRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = std::max(0, Col());
    // NoUpdate moves the current cell without touching the selection, so the bookmarks stay as
    // they are. With no current column, column 0 is used.
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
    scrollTo(m_model->index(row, column));
}

int DataGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DataGrid::setCol(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    const int row = std::max(0, Row());
    // On an empty model the current cell is left where it is.
    if (m_model->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

void DataGrid::syncSelection()
{
    m_syncing = true;
    QItemSelection selection;
    for (int bookmark : std::as_const(m_selBookmarks.m_bookmarks))
        selection.select(m_model->index(bookmark - 1, 0), m_model->index(bookmark - 1, m_model->columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

bool DataGrid::RecordSelectors() const
{
    return !verticalHeader()->isHidden();
}

void DataGrid::setRecordSelectors(bool on)
{
    verticalHeader()->setVisible(on);
}

bool DataGrid::AllowRowSizing() const
{
    // Section 0 stands for all rows, since setAllowRowSizing sets one mode for the whole header.
    return verticalHeader()->sectionResizeMode(0) == QHeaderView::Interactive;
}

void DataGrid::setAllowRowSizing(bool on)
{
    verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// ---------------------------------------------------------------------------------------------
// FlexGrid

FlexGrid::FlexGrid(QWidget *parent)
    : RecordsetGrid(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    // Unbound size 1 data row and 2 columns; with the header as row 0, that is Rows 2 and Cols 2.
    m_model->setUnboundSize(1, 2);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!current.isValid())
            return;
        // A user move of the current cell collapses the selection onto that cell.
        m_row = m_rowSel = current.row() + 1;
        m_col = m_colSel = current.column();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset Row is 1 when any data rows exist, otherwise 0.
        m_row = m_rowSel = m_model->rowCount() > 0 ? 1 : 0;
        m_col = m_colSel = 0;
    });
    applyColors();
}

void FlexGrid::setRows(int rows)
{
    // Giving a bound grid a row count of its own lets go of the recordset's rows.
    const int columns = m_model->columnCount();
    // Rows counts the header row, so setRows(10) gives 9 data rows, and setRows(0) gives none
    // rather than a negative count.
    m_model->setUnboundSize(std::max(0, rows - 1), columns);
    if (m_model->source())
        setDataSource(static_cast<const RowSource *>(nullptr));
}

void FlexGrid::setCols(int columns)
{
    // A bound grid's column count follows its source, so this is ignored while bound.
    if (m_model->source())
        return;
    m_model->setUnboundSize(m_model->rowCount(), std::max(0, columns));
}

QString FlexGrid::TextMatrix(int row, int column) const
{
    // Row 0 is the header caption; row r reads model row r−1.
    if (row == 0)
        return m_model->headerData(column, Qt::Horizontal).toString();
    return m_model->displayText(row - 1, column);
}

void FlexGrid::setTextMatrix(int row, int column, const QString &text)
{
    if (row == 0) {
        RecordsetModel::ColumnFormat format = m_model->columnFormat(column);
        format.caption = text;
        m_model->setColumnFormat(column, format);
        return;
    }
    m_model->setCellText(row - 1, column, text);
}

void FlexGrid::setRow(int row)
{
    // The range runs up to rowCount inclusive because row 0 is the header. Setting row 0 moves no
    // current cell, and showSelection then clears the selection.
    if (row < 0 || row > m_model->rowCount())
        return;
    // Moving the current cell makes it the whole selection again.
    m_row = m_rowSel = row;
    m_colSel = m_col;
    if (row >= 1 && m_model->columnCount() > 0) {
        // Blocked so the currentChanged handler does not overwrite the Row and Col just set, and
        // no RowColChange fires.
        QSignalBlocker block(selectionModel());
        selectionModel()->setCurrentIndex(m_model->index(row - 1, m_col), QItemSelectionModel::NoUpdate);
    }
    showSelection();
}

void FlexGrid::setCol(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    // Only the selection moves; the view's current cell stays where it was.
    m_col = m_colSel = column;
    m_rowSel = m_row;
    showSelection();
}

void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row > m_model->rowCount())
        return;
    m_rowSel = row;
    showSelection();
}

void FlexGrid::setColSel(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    m_colSel = column;
    showSelection();
}

void FlexGrid::showSelection()
{
    // With Row 2, RowSel 5, Col 3 and ColSel 1, model rows 1 to 4 are selected; the Rows flag
    // widens each one to all columns.
    const int first = std::min(m_row, m_rowSel);
    const int last = std::max(m_row, m_rowSel);
    // A range that touches the header row clears the selection entirely.
    if (first < 1 || m_model->columnCount() == 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QItemSelection range(m_model->index(first - 1, std::min(m_col, m_colSel)),
                               m_model->index(last - 1, std::max(m_col, m_colSel)));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FlexGrid::TopRow() const
{
    const int row = rowAt(0);
    // rowAt gives −1 when no row is at the top of the viewport; Row 1 is then reported if any rows
    // exist, otherwise 0.
    return row >= 0 ? row + 1 : (m_model->rowCount() > 0 ? 1 : 0);
}

void FlexGrid::setTopRow(int row)
{
    if (row < 1 || row > m_model->rowCount())
        return;
    // The row's offset from the top, as the scroll bar counts rows.
    verticalScrollBar()->setValue(rowViewportPosition(row - 1) + verticalOffset());
}

int FlexGrid::ColWidth(int column) const
{
    return pixelsToTwips(columnWidth(column));
}

void FlexGrid::setColWidth(int column, int twips)
{
    // Negative twips are clamped to 0.
    setColumnWidth(column, twipsToPixels(qMax(0, twips)));
}

void FlexGrid::setFormatString(const QString &format)
{
    m_formatString = format;
    // For "<Name|>Amount|^Code", this gives 3 columns aligned left (0), right (1) and centre (2);
    // a caption with no prefix is left-aligned.
    const QStringList parts = format.split(QLatin1Char('|'));
    // setCols is ignored while bound, so the loop is also bounded by the real column count.
    setCols(int(parts.size()));
    for (int c = 0; c < parts.size() && c < m_model->columnCount(); ++c) {
        QString caption = parts.at(c);
        RecordsetModel::ColumnFormat columnFormat = m_model->columnFormat(c);
        columnFormat.alignment = 0;
        if (caption.startsWith(QLatin1Char('>')))
            columnFormat.alignment = 1;
        else if (caption.startsWith(QLatin1Char('^')))
            columnFormat.alignment = 2;
        if (caption.startsWith(QLatin1Char('<')) || caption.startsWith(QLatin1Char('>'))
            || caption.startsWith(QLatin1Char('^')))
            caption.remove(0, 1);
        // The caption's blanks widen the column; the caption shown is the text without them.
        // Blanks count as whole characters, as they did on the grid this replaces.
        const int width = std::max(fontMetrics().horizontalAdvance(caption),
                                   fontMetrics().averageCharWidth() * int(caption.size())) + 12;
        columnFormat.caption = caption.trimmed();
        m_model->setColumnFormat(c, columnFormat);
        setColumnWidth(c, width);
    }
}

void FlexGrid::Clear()
{
    // An unbound grid's cells hold only what was written; the header captions go too.
    m_model->clearCellTexts();
    const int columns = m_model->columnCount();
    for (int c = 0; c < columns; ++c) {
        RecordsetModel::ColumnFormat format = m_model->columnFormat(c);
        format.caption.clear();
        m_model->setColumnFormat(c, format);
    }
}

void FlexGrid::ClearStructure()
{
    // The row count is read before anything changes, so a bound grid becomes unbound with the same
    // number of rows and columns.
    const int rows = m_model->rowCount();
    m_model->clearColumnFormats();
    m_formatString.clear();
    if (m_model->source()) {
        m_model->setUnboundSize(rows, m_model->columnCount());
        setDataSource(static_cast<const RowSource *>(nullptr));
    }
}

void FlexGrid::setColor(ColorPart part, quint32 vbColor)
{
    m_colors[part] = vbColor;
    // Each change rebuilds the whole style sheet from all stored parts.
    applyColors();
}

void FlexGrid::applyColors()
{
    const auto css = [this](ColorPart part) { return fromVbColor(m_colors[part]).name(); };
    // Each part's colour becomes a "#rrggbb" name via QColor::name(). BackColorBkg colours the
    // corner button where the headers meet.
    setStyleSheet(QStringLiteral("QTableView { background-color: %1; color: %2; gridline-color: %3;"
                                 " selection-background-color: %4; selection-color: %5; }"
                                 " QHeaderView::section { background-color: %6; color: %7; }"
                                 " QTableView QTableCornerButton::section { background-color: %8; }")
                      .arg(css(BackColor), css(ForeColor), css(GridColor), css(BackColorSel), css(ForeColorSel),
                           css(BackColorFixed), css(ForeColorFixed), css(BackColorBkg)));
}

} // namespace zub::ui
