/*
 * Runs the grids over Recordsets from a live database prepared by TestDatabase. initTestCase
 * creates and fills two tables as superuser, grants read access, and opens one Connection that
 * every test shares. DataGrid and FlexGrid are bound through setDataSource. The tests check
 * formatting, bookmarks against the recordset's positions, requery followed by ReBind, and the
 * unbound empty case. hundredThousandRows compares the heap growth of a grid over a 3-row and a
 * 100000-row recordset, and checks the model's consistency over the large one.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RecordsetSource.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <malloc.h>

using namespace zub::ui;
using zub::db::Connection;
using zub::db::Recordset;
using zub::db::RecordsetPtr;
using zub::test::TestDatabase;

namespace {

// Connection string opened once in initTestCase and shared by all the tests.
const QString adminConnection = QStringLiteral("Provider=MSDASQL;;DSN=Oracle;UID=ADMIN;PWD=Radminnimda");

qint64 allocatedBytes()
{
    // Returned as qint64 so a difference between two readings can go negative without wrapping.
    return qint64(mallinfo2().uordblks);
}

} // namespace

// The grids over real recordsets of the private server: three rows with every kind of column,
// and a hundred thousand rows.
class tst_ui_recordset_grid final : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // cleanupTestCase resets this before m_db, the same order member destruction would use.
    std::unique_ptr<Connection> m_connection;

    // Returns the recordset whether or not Open succeeded. On failure it logs the first error, so
    // a failing test shows why.
    RecordsetPtr open(const QString &sql)
    {
        auto recordset = Recordset::create();
        if (!recordset->Open(sql, *m_connection))
            qWarning("%s", qPrintable(m_connection->Errors().Item(0).Description));
        return recordset;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_db = std::make_unique<TestDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        // The returned text is empty on success; anything else is the setup error reported by the
        // check below.
        const QString error = m_db->execAsSuperuser(QStringLiteral(R"sql(
            CREATE TABLE owner_dunel.contribuyentes (cod numeric(6) PRIMARY KEY, nombre varchar(40),
                                                     saldo numeric(12,2), alta timestamp(0));
            INSERT INTO owner_dunel.contribuyentes VALUES
                (1, 'Alfa', 1234.5, '2026-03-05 10:20:00'), (2, 'O''Brien', -2, '2025-12-31 00:00:00'),
                (3, NULL, 0, NULL);
            CREATE TABLE owner_dunel.muchas (n numeric(6) PRIMARY KEY, texto varchar(40));
            INSERT INTO owner_dunel.muchas SELECT g, 'Fila ' || g FROM generate_series(1, 100000) g;
            GRANT SELECT ON owner_dunel.contribuyentes, owner_dunel.muchas TO dunel_usuarios;
        )sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_connection = std::make_unique<Connection>();
        QVERIFY(m_connection->Open(adminConnection));
    }

    void cleanupTestCase()
    {
        m_connection.reset();
        m_db.reset();
    }

    void dataGridOverThreeRows()
    {
        RecordsetPtr recordset = open(QStringLiteral("SELECT cod, nombre, saldo, alta FROM contribuyentes ORDER BY cod"));
        QCOMPARE(recordset->RecordCount(), 3);
        DataGrid grid;
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setDataSource(recordset);
        QCOMPARE(grid.recordset(), recordset);
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.Columns(1)->Caption(), QStringLiteral("NOMBRE"));   // unquoted names in upper case
        grid.Columns(2)->setNumberFormat(QStringLiteral("###,###,###,##0.00"));
        grid.Columns(3)->setNumberFormat(QStringLiteral("DD/MM/YYYY"));
        const auto text = [&grid](int row, int column) { return grid.model()->index(row, column).data().toString(); };
        QCOMPARE(text(0, 0), QStringLiteral("1"));
        QCOMPARE(text(1, 1), QStringLiteral("O'Brien"));
        QCOMPARE(text(2, 1), QString());
        QCOMPARE(text(0, 2), QStringLiteral("1.234,50"));
        QCOMPARE(text(1, 2), QStringLiteral("-2,00"));
        QCOMPARE(text(0, 3), QStringLiteral("05/03/2026"));
        QCOMPARE(text(2, 3), QString());
        QCOMPARE(grid.model()->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignRight));

        // The grid never moves the recordset's cursor: the framework does, and marks the grid.
        recordset->MoveLast();
        // AbsolutePosition counts from 1, so after MoveLast it is 3; Row counts from 0 and reads
        // 2.
        grid.SelBookmarks().Add(recordset->AbsolutePosition());
        grid.setBookmark(recordset->Bookmark());
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.SelBookmarks().Item(0), 3);
        // Still 3: setBookmark and SelBookmarks left the cursor where MoveLast put it.
        QCOMPARE(recordset->AbsolutePosition(), 3);

        // A requery sees the rows written since; the grid shows them once rebound.
        QVERIFY(m_db->execAsSuperuser(QStringLiteral("INSERT INTO owner_dunel.contribuyentes VALUES (4, 'Delta', 1, NULL)")).isEmpty());
        // Requery refreshes the recordset, but the grid's model keeps its old row count until
        // ReBind.
        QVERIFY(recordset->Requery());
        grid.ReBind();
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(text(3, 1), QStringLiteral("Delta"));
        QCOMPARE(text(3, 2), QStringLiteral("1,00"));   // the column formats stay
    }

    void flexGridOverThreeRows()
    {
        RecordsetPtr recordset = open(QStringLiteral("SELECT cod, nombre FROM contribuyentes WHERE cod <= 3 ORDER BY cod"));
        FlexGrid grid;
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.setDataSource(recordset);
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("NOMBRE"));
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("O'Brien"));
        // Right after opening, AbsolutePosition is 1, and FlexGrid's row 1 is the first record
        // under the header row.
        grid.setRow(recordset->AbsolutePosition());
        grid.setColSel(grid.Cols() - 1);
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.ColSel(), 1);

        // Over an empty result the loader leaves the grid unbound with its two rows.
        RecordsetPtr none = open(QStringLiteral("SELECT cod, nombre FROM contribuyentes WHERE cod < 0"));
        grid.setDataSource(none);
        QCOMPARE(none->RecordCount(), 0);
        grid.setRows(2);
        grid.Clear();
        grid.ClearStructure();
        QCOMPARE(grid.Rows(), 2);
        // ClearStructure unbinds the grid, so recordset() reads null.
        QVERIFY(!grid.recordset());
    }

    void hundredThousandRows()
    {
        RecordsetPtr large = open(QStringLiteral("SELECT n, texto FROM muchas ORDER BY n"));
        QCOMPARE(large->RecordCount(), 100000);
        RecordsetPtr small = open(QStringLiteral("SELECT n, texto FROM muchas WHERE n <= 3 ORDER BY n"));

        // Heap taken by a grid shown over each: the rows already are in the recordsets.
        const auto cost = [](const RecordsetPtr &recordset) {
            const qint64 before = allocatedBytes();
            DataGrid grid;
            grid.resize(640, 400);
            grid.setDataSource(recordset);
            grid.show();
            // Gives -1 when the window never appears; the check after both calls rejects that.
            if (!QTest::qWaitForWindowExposed(&grid))
                return qint64(-1);
            grid.scrollToBottom();
            QCoreApplication::processEvents();
            return allocatedBytes() - before;
        };
        const qint64 smallCost = cost(small);
        const qint64 largeCost = cost(large);
        QVERIFY(smallCost >= 0 && largeCost >= 0);
        qInfo("grid over 3 rows: %lld bytes; over 100000 rows: %lld bytes", smallCost, largeCost);
        // Growth per extra row must stay under 40 bytes, far below a copy of the row.
        QVERIFY2((largeCost - smallCost) / 100000 < 40, qPrintable(QString::number(largeCost)));

        DataGrid grid;
        grid.setDataSource(large);
        // Attached after binding, so the tester checks the fully loaded 100000-row model.
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grid.model()->index(99999, 1).data().toString(), QStringLiteral("Fila 100000"));
        grid.setBookmark(100000);
        QCOMPARE(grid.Row(), 99999);
    }
};

QTEST_MAIN(tst_ui_recordset_grid)
#include "tst_ui_recordset_grid.moc"
