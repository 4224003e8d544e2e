/*
 * Checks DataGrid and FlexGrid over two RowSource implementations. One is a small in-memory table
 * whose cell reads are counted; the other is a hundred-thousand-row source that computes each cell
 * when read. Counting value() calls shows how much of the data a view touches. Tests cover
 * formatting under a Spanish (Argentina) default locale, column settings, bookmark-based
 * selection, rebinding after the source changes, key routing and an unbound empty grid.
 * QAbstractItemModelTester checks model consistency, and showGrid measures heap growth with
 * glibc's mallinfo2.
 */
#include "platform/ui/Grid.h"
#include "platform/ui/RowSource.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QtTest>

#include <malloc.h>

using namespace zub::ui;

namespace {

// A small recordset: every cell read is counted.
class TableSource final : public RowSource
{
public:
    // Metadata returned by columnName, columnType and numericScale, passed through unchanged.
    struct Column
    {
        QString name;
        int type;
        int scale;
    };
    QList<Column> columns;
    QList<QVariantList> rows;
    // mutable because value() is const; showGrid resets it to zero before each measurement.
    mutable qint64 reads = 0;

    int rowCount() const override { return int(rows.size()); }
    int columnCount() const override { return int(columns.size()); }
    QString columnName(int c) const override { return columns.at(c).name; }
    int columnType(int c) const override { return columns.at(c).type; }
    int numericScale(int c) const override { return columns.at(c).scale; }
    // Counts every call, NULL cells included. There is no bounds handling, so callers must stay
    // within rowCount and columnCount.
    QVariant value(int row, int column) const override
    {
        ++reads;
        return rows.at(row).at(column);
    }
};

// A large recordset whose cells are computed when read, so that whatever memory a grid over
// it takes is the grid's own.
class LargeSource final : public RowSource
{
public:
    // The rows exist only as a count; no cell is stored.
    explicit LargeSource(int rows) : m_rows(rows) {}
    mutable qint64 reads = 0;

    int rowCount() const override { return m_rows; }
    int columnCount() const override { return 4; }
    QString columnName(int c) const override
    {
        return QStringList {"CODIGO", "NOMBRE", "IMPORTE", "FECHA"}.at(c);
    }
    int columnType(int c) const override { return QList<int> {131, 200, 131, 135}.at(c); }
    int numericScale(int c) const override { return c == 2 ? 2 : 0; }
    // Each value derives from the row index. Row 99999 gives code 100000, a name ending in 100000,
    // and IMPORTE 100000 * 1.25 = 125000, which shows as 125.000,00 once formatted.
    QVariant value(int row, int column) const override
    {
        ++reads;
        switch (column) {
        case 0: return row + 1;
        case 1: return QStringLiteral("Contribuyente número %1").arg(row + 1);
        case 2: return (row + 1) * 1.25;
        default: return QDateTime(QDate(2026, 1, 1).addDays(row % 365), QTime(0, 0));
        }
    }

private:
    int m_rows;
};

// Row three holds invalid QVariants (NULL) in the name and date columns and zero in IMPORTE, so
// tests can tell empty from zero.
TableSource threeRows()
{
    TableSource source;
    source.columns = {{"CODIGO", 131, 0}, {"NOMBRE", 200, 0}, {"IMPORTE", 131, 2}, {"FECHA", 135, 0}};
    source.rows = {
        {1, QStringLiteral("Alfa"), 1234.5, QDateTime(QDate(2026, 3, 5), QTime(10, 20))},
        {2, QStringLiteral("Beta"), -2, QDateTime(QDate(2025, 12, 31), QTime(0, 0))},
        {3, QVariant(), 0, QVariant()},
    };
    return source;
}

size_t allocatedBytes()
{
    // Heap bytes in use as glibc's mallinfo2 reports them; only differences between two calls mean
    // anything.
    return mallinfo2().uordblks;
}

// Zero-initialised, so the early return in showGrid yields an all-zero cost.
struct ViewCost
{
    qint64 bytes = 0;
    qint64 reads = 0;
    qsizetype widgets = 0;
};

// What showing a grid over the source costs: heap grown, cells read, widgets made.
template <typename Grid, typename Source>
ViewCost showGrid(Source &source)
{
    ViewCost cost;
    // Reset so reads counts only this grid's calls.
    source.reads = 0;
    // Taken before the grid exists, so the grid's own allocations are counted.
    const size_t before = allocatedBytes();
    {
        Grid grid;
        grid.resize(640, 400);
        grid.setDataSource(&source);
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            return {};
        QCoreApplication::processEvents();
        // Scrolling to the end makes the grid read the last screenful as well as the first.
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        // Measured while the grid still lives; the block then destroys it before the next call
        // measures again.
        cost.bytes = qint64(allocatedBytes()) - qint64(before);
        cost.reads = source.reads;
        // The template keyword is needed because Grid is a dependent type.
        cost.widgets = grid.template findChildren<QWidget *>().size();
    }
    return cost;
}

} // namespace

class tst_ui_grid final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // All the expected text below depends on this locale: a dot groups thousands and a comma
        // marks decimals, as in 1.234,50.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }

    void dataGridOverThreeRows()
    {
        TableSource source = threeRows();
        DataGrid grid;
        // Created before binding, so the tester also checks the signals the model emits during
        // setDataSource.
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setDataSource(&source);
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.ColumnCount(), 4);

        // Columns as the grid loader formats them.
        QCOMPARE(grid.Columns(1)->Caption(), QStringLiteral("NOMBRE"));
        QCOMPARE(grid.Columns(1)->DataField(), QStringLiteral("NOMBRE"));
        grid.Columns(1)->setCaption(QStringLiteral("Nombre"));
        grid.Columns(1)->setWidth(1420);
        grid.Columns(2)->setNumberFormat(QStringLiteral("###,###,###,##0.00"));
        grid.Columns(2)->setAlignment(1);
        grid.Columns(3)->setNumberFormat(QStringLiteral("DD/MM/YYYY"));
        grid.Columns(0)->setVisible(false);
        // An index past the last column gives null rather than a column.
        QVERIFY(!grid.Columns(4));

        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
        // Widths are in twips and stored through a whole number of pixels, so the expected value
        // takes the same round trip.
        QCOMPARE(grid.Columns(1)->Width(), pixelsToTwips(twipsToPixels(1420)));
        QCOMPARE(grid.Columns(2)->NumberFormat(), QStringLiteral("###,###,###,##0.00"));
        QVERIFY(!grid.Columns(0)->Visible());
        const auto text = [&grid](int row, int column) { return grid.model()->index(row, column).data().toString(); };
        // 1234.5 with ###,###,###,##0.00 gives 1.234,50 in this locale.
        QCOMPARE(text(0, 2), QStringLiteral("1.234,50"));
        QCOMPARE(text(1, 2), QStringLiteral("-2,00"));
        QCOMPARE(text(0, 3), QStringLiteral("05/03/2026"));
        QCOMPARE(text(2, 1), QString());          // NULL shows empty
        QCOMPARE(text(2, 3), QString());
        QCOMPARE(text(0, 0), QStringLiteral("1"));
        const auto alignment = [&grid](int column) {
            return grid.model()->index(0, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(2), int(Qt::AlignRight));
        QCOMPARE(alignment(1), int(Qt::AlignLeft));     // general: text left
        // With no format, alignment follows the value: numbers right, text left.
        QCOMPARE(alignment(0), int(Qt::AlignRight));    // general: numbers right

        // Selected bookmarks are the selected rows; the current row is the bookmark.
        grid.setBookmark(2);
        // Bookmarks count from 1 and rows from 0, so bookmark 2 is row 1.
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Bookmark(), 2);
        SelBookmarkList &selected = grid.SelBookmarks();
        QCOMPARE(selected.Count(), 0);
        selected.Add(2);
        QCOMPARE(selected.Count(), 1);
        QCOMPARE(selected.Item(0), 2);
        QVERIFY(grid.selectionModel()->isRowSelected(1, QModelIndex()));
        // The step that keeps the selection on the current record: remove entry 0, add the new.
        selected.Remove(0);
        selected.Add(3);
        QCOMPARE(selected.Count(), 1);
        QCOMPARE(selected.Item(0), 3);
        QVERIFY(!grid.selectionModel()->isRowSelected(1, QModelIndex()));
        QVERIFY(grid.selectionModel()->isRowSelected(2, QModelIndex()));
        // Bookmark 9 is past the three rows, so Add ignores it.
        selected.Add(9);                          // no such row
        QCOMPARE(selected.Count(), 1);

        // A click selects the row clicked.
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QRect cell = grid.visualRect(grid.model()->index(0, 1));
        // A click replaces the selected bookmarks with the clicked row's: row 0 becomes bookmark
        // 1.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(selected.Count(), 1);
        QCOMPARE(selected.Item(0), 1);
        QCOMPARE(grid.Row(), 0);

        // After a requery the grid is bound again; widths and hidden columns stay.
        source.rows.append({4, QStringLiteral("Delta"), 10, QVariant()});
        const int width = grid.columnWidth(1);
        // ReBind reads the row count from the source again. Column settings survive but the
        // selection is cleared, as the checks below show.
        grid.ReBind();
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.columnWidth(1), width);
        QVERIFY(!grid.Columns(0)->Visible());
        QCOMPARE(selected.Count(), 0);
        // Rows that went away in a requery not yet rebound read as empty, never past the end.
        source.rows.removeLast();
        // The model still reports four rows while the source has three; reading row 3 yields empty
        // text.
        QCOMPARE(text(3, 1), QString());
    }

    void flexGridOverThreeRows()
    {
        TableSource source = threeRows();
        FlexGrid grid;
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.resize(400, 200);
        grid.setDataSource(&source);
        QCOMPARE(grid.Rows(), 4);          // the header row and three records
        QCOMPARE(grid.Cols(), 4);
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("NOMBRE"));
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("Beta"));
        // Without a format, a date shows day first and with its time.
        QCOMPARE(grid.TextMatrix(1, 3), QStringLiteral("05/03/2026 10:20:00"));

        // The loader's format string: alignment, caption, blanks for width.
        grid.setFormatString(QStringLiteral(">Código|<Nombre          |>Importe|<Fecha"));
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("Código"));
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("Nombre"));
        // The trailing blanks after Nombre make column 1 wider than column 0.
        QVERIFY(grid.ColWidth(1) > grid.ColWidth(0));
        grid.setColWidth(2, 1500);
        QCOMPARE(grid.ColWidth(2), pixelsToTwips(twipsToPixels(1500)));

        // Dates shown as day, month and year: each cell written over, as the loader does.
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString full = grid.TextMatrix(r, 3);
            if (!full.isEmpty())
                grid.setTextMatrix(r, 3, full.left(10));
        }
        QCOMPARE(grid.TextMatrix(1, 3), QStringLiteral("05/03/2026"));
        QCOMPARE(grid.TextMatrix(3, 3), QString());

        // Row, RowSel and ColSel select the current row across its columns.
        grid.setRow(2);
        grid.setColSel(grid.Cols() - 1);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.RowSel(), 2);
        QCOMPARE(grid.ColSel(), 3);
        // FlexGrid counts the header as row 0 while the selection model does not, so Row 2 is
        // model row 1.
        QVERIFY(grid.selectionModel()->isRowSelected(1, QModelIndex()));
        grid.setRowSel(3);
        QVERIFY(grid.selectionModel()->isRowSelected(2, QModelIndex()));
        grid.setRow(1);                    // moving resets the selection to the row
        QCOMPARE(grid.RowSel(), 1);
        QVERIFY(!grid.selectionModel()->isRowSelected(2, QModelIndex()));
        grid.setTopRow(1);
        QCOMPARE(grid.TopRow(), 1);
    }

    void gridKeysReachTheFormFirst()
    {
        TableSource source = threeRows();
        DataGrid grid;
        grid.setDataSource(&source);
        grid.setRow(0);
        QList<int> seen;
        // KeyCode and Shift arrive by reference; zeroing both stops the grid from acting on the
        // key.
        connect(&grid, &DataGrid::KeyDown, &grid, [&seen](int &KeyCode, int &Shift) {
            seen << KeyCode;
            if (KeyCode == 46) {   // Delete: the form's handler takes it
                KeyCode = 0;
                Shift = 0;
            }
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.Row(), 1);                  // passed on: the grid moved
        QTest::keyClick(&grid, Qt::Key_Delete);
        // KeyCode is in the program's numbering, not Qt's: Down arrives as 40 and Delete as 46.
        // The Delete was consumed, so Row stays 1.
        QCOMPARE(seen, (QList<int> {40, 46}));
        QCOMPARE(grid.Row(), 1);
    }

    void flexGridOverAnEmptyResultIsUnbound()
    {
        TableSource source = threeRows();
        source.rows.clear();
        FlexGrid grid;
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The loader's steps over an empty result: bind, set two rows, Clear and ClearStructure.
        // The grid ends with two blank rows, no source and no format string.
        grid.setDataSource(&source);
        grid.setRows(2);
        grid.Clear();
        grid.ClearStructure();
        QCOMPARE(grid.Rows(), 2);
        QVERIFY(!grid.DataSource());
        QCOMPARE(grid.TextMatrix(1, 0), QString());
        QCOMPARE(grid.FormatString(), QString());
    }

    void largeRecordsetIsReadOnlyWhereShown()
    {
        LargeSource large(100000);
        TableSource small = threeRows();

        const ViewCost smallData = showGrid<DataGrid>(small);
        const ViewCost largeData = showGrid<DataGrid>(large);
        const ViewCost largeFlex = showGrid<FlexGrid>(large);

        qInfo("3 rows: %lld bytes; 100000 rows: data grid %lld bytes, %lld cells read; flex grid %lld bytes, "
              "%lld cells read", smallData.bytes, largeData.bytes, largeData.reads, largeFlex.bytes, largeFlex.reads);
        // No widget per row, and only the rows on screen (top and bottom) were read.
        QCOMPARE(largeData.widgets, smallData.widgets);
        // 4000 reads is far below the 400000 cells in the source.
        QVERIFY2(largeData.reads < 4000, qPrintable(QString::number(largeData.reads)));
        QVERIFY2(largeFlex.reads < 4000, qPrintable(QString::number(largeFlex.reads)));
        // The view's memory does not follow the rows: what a row adds (the header's entry for
        // its height) stays far below a copy of its cells or a widget.
        const qint64 perRow = (largeData.bytes - smallData.bytes) / 100000;
        // For example, 3000000 bytes of extra growth over 100000 rows is 30 bytes a row, under the
        // 40-byte bound.
        QVERIFY2(perRow < 40, qPrintable(QStringLiteral("%1 bytes a row").arg(perRow)));
        QVERIFY2((largeFlex.bytes - smallData.bytes) / 100000 < 40, qPrintable(QString::number(largeFlex.bytes)));
    }

    void largeRecordsetModelIsSound()
    {
        LargeSource large(100000);
        DataGrid grid;
        grid.setDataSource(&large);
        // Attached after binding, so the tester checks the already-populated 100000-row model.
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grid.model()->rowCount(), 100000);
        QCOMPARE(grid.model()->index(99999, 1).data().toString(), QStringLiteral("Contribuyente número 100000"));
        grid.Columns(2)->setNumberFormat(QStringLiteral("###,###,###,##0.00"));
        QCOMPARE(grid.model()->index(99999, 2).data().toString(), QStringLiteral("125.000,00"));
        grid.setBookmark(100000);
        // Bookmark 100000 is the last record, which is row 99999.
        QCOMPARE(grid.Row(), 99999);
    }
};

QTEST_MAIN(tst_ui_grid)
#include "tst_ui_grid.moc"
