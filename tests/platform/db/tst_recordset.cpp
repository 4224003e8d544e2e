/*
 * Exercises the static client-side recordset on a three-row padres fixture. It covers movement,
 * bookmarks, Find, field metadata and the row and column access used by views. One Connection and
 * one database are shared by all tests. Each test opens its own recordset through open(), and the
 * one test that inserts rolls back so the others still see three rows.
 */
#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QtTest>

using namespace zub::db;
using zub::test::TestDatabase;

// The static client-side recordset: movement, positions, bookmarks, Find, fields and their ADO
// descriptions, on a three-row fixture.
class tst_recordset final : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Shared by every test; requerySeesNewRows rolls its insert back on it.
    std::unique_ptr<Connection> m_conn;

    // Creates and opens a recordset on the shared connection. On failure it logs the first error
    // and still returns the recordset, so the caller's checks report the failure.
    RecordsetPtr open(const QString &sql)
    {
        auto rs = Recordset::create();
        if (!rs->Open(sql, *m_conn))
            qWarning("%s", qPrintable(m_conn->Errors().Item(0).Description));
        return rs;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        const QString error = zub::test::createFixture(*m_db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_conn = std::make_unique<Connection>();
        QVERIFY(m_conn->Open(zub::test::adminConnectionText));
    }
    void cleanupTestCase()
    {
        m_conn.reset();
        m_db.reset();
    }

    void movement()
    {
        auto rs = open(QStringLiteral("SELECT cod, nombre FROM padres ORDER BY cod"));
        QCOMPARE(rs->State(), int(adStateOpen));
        QCOMPARE(rs->RecordCount(), 3);
        QVERIFY(!rs->Bof() && !rs->Eof());
        // Positions are 1-based.
        QCOMPARE(rs->AbsolutePosition(), 1);
        rs->MoveNext();
        rs->MoveNext();
        QCOMPARE(rs->AbsolutePosition(), 3);
        QCOMPARE(rs->Fields(QStringLiteral("nombre")).Value().toString(), QStringLiteral("O'Brien"));
        rs->MoveNext();
        QVERIFY(rs->Eof() && !rs->Bof());
        // At EOF the position is adPosEOF and a field value is an invalid QVariant.
        QCOMPARE(rs->AbsolutePosition(), int(adPosEOF));
        QVERIFY(!rs->Fields(0).Value().isValid());
        rs->MoveNext(); // stays at EOF
        rs->MovePrevious();
        // MovePrevious from EOF lands on the last record.
        QCOMPARE(rs->AbsolutePosition(), 3);
        rs->MoveFirst();
        rs->MovePrevious();
        QVERIFY(rs->Bof());
        QCOMPARE(rs->AbsolutePosition(), int(adPosBOF));
        rs->MoveLast();
        QCOMPARE(rs->Fields(0).Value().toInt(), 3);
        // Move(-2) from position 3 gives 1.
        rs->Move(-2);
        QCOMPARE(rs->AbsolutePosition(), 1);
        // Moving past the end leaves the recordset at EOF, with no error.
        rs->Move(5);
        QVERIFY(rs->Eof());
        rs->setAbsolutePosition(2);
        // A bookmark is a plain int that restores position 2 later.
        const int mark = rs->Bookmark();
        rs->MoveFirst();
        rs->setBookmark(mark);
        QCOMPARE(rs->Fields(1).Value().toString(), QStringLiteral("Dos"));
        rs->Move(1, 1); // from the first record
        QCOMPARE(rs->AbsolutePosition(), 2);
        // currentRow is 0-based, so position 2 is row 1.
        QCOMPARE(rs->currentRow(), 1);
    }

    void emptyResult()
    {
        auto rs = Recordset::create();
        rs->setSource(QStringLiteral("SELECT * FROM padres WHERE cod = 0"));
        QVERIFY(rs->Open(*m_conn));
        QCOMPARE(rs->State(), int(adStateOpen));
        QCOMPARE(rs->RecordCount(), 0);
        QVERIFY(rs->Bof() && rs->Eof());
        // With no rows, BOF and EOF are both true and the position is adPosUnknown.
        QCOMPARE(rs->AbsolutePosition(), int(adPosUnknown));
        rs->MoveFirst();
        rs->MoveNext();
        QVERIFY(rs->Bof() && rs->Eof());
        // The columns are known from the result itself, so all four padres fields exist with zero
        // rows.
        QCOMPARE(rs->FieldCount(), 4);
    }

    // Covers case-insensitive names and text, doubled apostrophes, LIKE with % or *, and numeric
    // comparison.
    void find_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("start");    // position to search from
        QTest::addColumn<int>("found");    // position found, or 0 for EOF

        QTest::newRow("text") << "nombre = 'Dos'" << 1 << 2;
        QTest::newRow("text in any case") << "NOMBRE = 'dos'" << 1 << 2;
        QTest::newRow("doubled apostrophe") << "nombre = 'O''Brien'" << 1 << 3;
        QTest::newRow("like") << "nombre LIKE 'O''B%'" << 1 << 3;
        QTest::newRow("like with asterisk") << "nombre like 'D*'" << 1 << 2;
        QTest::newRow("number") << "cod = 3" << 1 << 3;
        QTest::newRow("number with decimals") << "importe = 10.5" << 1 << 1;
        QTest::newRow("greater or equal") << "cod >= 2" << 1 << 2;
        QTest::newRow("from the current record on") << "cod < 3" << 2 << 2;
        QTest::newRow("not after the current record") << "cod = 1" << 2 << 0;
        QTest::newRow("no match") << "cod = 7" << 1 << 0;
        // From row 2, importe is null there and 3.00 on row 3; neither passes '<> 3', so the
        // search ends at EOF.
        QTest::newRow("null never matches") << "importe <> 3" << 2 << 0;
    }
    void find()
    {
        QFETCH(QString, criteria);
        QFETCH(int, start);
        QFETCH(int, found);
        auto rs = open(QStringLiteral("SELECT cod, nombre, importe FROM padres ORDER BY cod"));
        rs->setAbsolutePosition(start);
        QString error;
        // Find returns whether a row matched. A valid criterion leaves the error text empty even
        // when nothing matches.
        QCOMPARE(rs->Find(criteria, 0, adSearchForward, &error), found != 0);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        if (found)
            QCOMPARE(rs->AbsolutePosition(), found);
        else
            QVERIFY(rs->Eof());
    }

    void findSkipBackwardAndBadCriteria()
    {
        auto rs = open(QStringLiteral("SELECT cod, nombre FROM padres ORDER BY cod"));
        // The skip of 1 passes over record 1, so record 2 is the first match.
        QVERIFY(rs->Find(QStringLiteral("cod > 0"), 1)); // skips the current record
        QCOMPARE(rs->AbsolutePosition(), 2);
        rs->MoveLast();
        // Searching backward from record 3, record 2 is the first with cod < 3.
        QVERIFY(rs->Find(QStringLiteral("cod < 3"), 0, adSearchBackward));
        QCOMPARE(rs->AbsolutePosition(), 2);
        QString error;
        // An unknown column fails, and the error names it.
        QVERIFY(!rs->Find(QStringLiteral("nada = 1"), 0, adSearchForward, &error));
        QVERIFY(error.contains(QLatin1String("nada")));
        QVERIFY(!rs->Find(QStringLiteral("cod = 'sin cerrar"), 0, adSearchForward, &error));
        QVERIFY(!error.isEmpty());
    }

    void fields()
    {
        // Unquoted names and the alias given without AS come back in upper case; the quoted alias
        // keeps its case and space.
        auto rs = open(QStringLiteral("SELECT cod, nombre AS \"Nombre Real\", importe, alta, nombre alias_sin_comillas FROM padres ORDER BY cod"));
        QCOMPARE(rs->FieldCount(), 5);
        QCOMPARE(rs->Fields(0).Name(), QStringLiteral("COD"));
        QCOMPARE(rs->Fields(1).Name(), QStringLiteral("Nombre Real"));
        QCOMPARE(rs->Fields(4).Name(), QStringLiteral("ALIAS_SIN_COMILLAS"));
        // Name lookup ignores case.
        QVERIFY(rs->Fields(QStringLiteral("Alias_Sin_Comillas")).isValid());
        QVERIFY(!rs->Fields(QStringLiteral("nada")).isValid());
        QVERIFY(!rs->Fields(9).isValid());

        const Field cod = rs->Fields(QStringLiteral("cod"));
        QCOMPARE(cod.Type(), int(adNumeric));
        // Precision and scale follow the column, here 4 and 0, and 12 and 2 for importe.
        QCOMPARE(cod.Precision(), 4);
        QCOMPARE(cod.NumericScale(), 0);
        QCOMPARE(cod.Value().toInt(), 1);
        QCOMPARE(rs->Fields(1).Type(), int(adVarChar));
        QCOMPARE(rs->Fields(1).DefinedSize(), 30);
        const Field importe = rs->Fields(2);
        QCOMPARE(importe.Precision(), 12);
        QCOMPARE(importe.NumericScale(), 2);
        QCOMPARE(importe.Value().toDouble(), 10.5);
        QCOMPARE(rs->Fields(3).Type(), int(adDBTimeStamp));
        QCOMPARE(rs->Fields(3).Value().toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));

        rs->MoveNext(); // the Field follows the cursor, as ADO's does
        QCOMPARE(cod.Value().toInt(), 2);
        QVERIFY(importe.isNull());
        QVERIFY(importe.Value().isNull());
        // A null keeps the column's type, double.
        QCOMPARE(importe.Value().metaType(), QMetaType::fromType<double>());
        QVERIFY(rs->Fields(3).Value().isNull());

        // Random access by row and column for views.
        QCOMPARE(rs->rowCount(), 3);
        QCOMPARE(rs->value(2, 1).toString(), QStringLiteral("O'Brien"));
        // text() formats a timestamp as yyyy-MM-dd HH:mm:ss.
        QCOMPARE(rs->text(0, 3), QStringLiteral("2024-03-05 14:07:09"));
        // Row 3 is past the last row, so the value is invalid.
        QVERIFY(!rs->value(3, 0).isValid());

        auto counts = open(QStringLiteral("SELECT count(*) FROM padres"));
        // The unnamed count(*) column is named COUNT and typed numeric.
        QCOMPARE(counts->Fields(0).Name(), QStringLiteral("COUNT"));
        QCOMPARE(counts->Fields(0).Type(), int(adNumeric));
        QCOMPARE(counts->Fields(0).Value().toInt(), 3);
    }

    void trailingRowidHidden()
    {
        auto rs = open(QStringLiteral("SELECT * FROM hijos"));
        QCOMPARE(rs->FieldCount(), 3);
        // With SELECT *, a trailing rowid is hidden, so three fields remain and the name is not
        // found.
        QCOMPARE(rs->fieldIndex(QStringLiteral("rowid")), -1);
        rs = open(QStringLiteral("SELECT cod, rowid FROM hijos"));
        QCOMPARE(rs->FieldCount(), 2);
        // A rowid that is asked for by name stays visible.
        QCOMPARE(rs->Fields(1).Name(), QStringLiteral("ROWID"));
    }

    void requerySeesNewRows()
    {
        auto rs = open(QStringLiteral("SELECT cod FROM padres ORDER BY cod"));
        QCOMPARE(rs->Source(), QStringLiteral("SELECT cod FROM padres ORDER BY cod"));
        rs->MoveLast();
        QVERIFY(m_conn->Execute(QStringLiteral("INSERT INTO padres (cod, nombre) VALUES (4, 'Cuatro')")));
        QVERIFY(rs->Requery());
        QCOMPARE(rs->RecordCount(), 4);
        // Requery reruns Source, sees the new row and goes back to record 1.
        QCOMPARE(rs->AbsolutePosition(), 1);
        // Undoes the insert, so the other tests keep three rows.
        QVERIFY(m_conn->Execute(QStringLiteral("ROLLBACK")));
        rs->Close();
        QCOMPARE(rs->State(), int(adStateClosed));
        // A closed recordset reports -1 records.
        QCOMPARE(rs->RecordCount(), -1);
    }

    void failedOpenLeavesItClosed()
    {
        auto rs = Recordset::create();
        QVERIFY(!rs->Open(QStringLiteral("SELECT * FROM no_existe"), *m_conn));
        QCOMPARE(rs->State(), int(adStateClosed));
        // A failed Open leaves the recordset closed and puts native code 942 first in the
        // connection's errors.
        QCOMPARE(m_conn->Errors().Item(0).NativeError, 942);
    }
};

// Generates a main without a GUI application; the .moc include serves the Q_OBJECT class declared
// in this .cpp.
QTEST_GUILESS_MAIN(tst_recordset)
#include "tst_recordset.moc"
