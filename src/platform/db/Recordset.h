#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace zub::db {

class Connection;
namespace detail {
class Session;
struct ResultData;
}

// ADO field types the program reads.
enum DataTypeEnum {
    adInteger = 3,
    adDouble = 5,
    adBoolean = 11,
    adBigInt = 20,
    adNumeric = 131,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarBinary = 205,
};

// ADO's AbsolutePosition values when there is no current record.
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum SearchDirectionEnum { adSearchForward = 1, adSearchBackward = -1 };

class Recordset;

// Description of one result column, with ADO's values.
struct FieldInfo
{
    QString name;       // upper case where the Oracle text left it unquoted
    int type = adVarChar;
    int precision = 0;  // numeric: digits (38 without modifier); dates 19; else 0
    int numericScale = 0;
    int definedSize = 0; // text: the declared length (4000 without one); numbers: precision
    int pgType = 0;      // the server's type oid
};

// A column of a recordset, reading the recordset's current record (as ADO's Field does: it follows
// the cursor). Obtained from Recordset::Fields().
class Field final
{
public:
    Field() = default;
    bool isValid() const { return m_rs != nullptr; }
    QString Name() const;
    // The value of the current record. Null values: a QVariant of the column's type whose isNull()
    // is true. No current record (BOF/EOF) or invalid field: an invalid QVariant.
    QVariant Value() const;
    bool isNull() const;
    int Type() const;
    int Precision() const;
    int NumericScale() const;
    int DefinedSize() const;
    int index() const { return m_col; }

private:
    friend class Recordset;
    Field(const Recordset *rs, int col) : m_rs(rs), m_col(col) {}
    const Recordset *m_rs = nullptr;
    int m_col = -1;
};

// A static, client-side, read-only recordset: the whole result is fetched at Open and held in memory
// once (the server's result buffer itself; values are converted when read), so rows can be read by
// index from any number of views without a second copy.
//
// Values: numbers of integer columns (int2/int4) are int, bigint qlonglong, numeric a qlonglong when
// the value is whole and fits, else double; dates QDateTime (local, whole seconds); text QString;
// binary QByteArray; null is a QVariant of that type with isNull() true (see Field::Value).
//
// Cursor as ADO's static cursor: positions 1..RecordCount, BOF before the first, EOF after the
// last. The methods named as ADO's keep ADO's meaning; BOF/EOF are Bof()/Eof() (EOF is a C macro).
class Recordset final : public std::enable_shared_from_this<Recordset>
{
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    static std::shared_ptr<Recordset> create() { return std::make_shared<Recordset>(); }

    // Runs `source` (Oracle SQL) on `connection` and keeps its rows. On failure the recordset stays
    // closed and the error is in connection.Errors().
    bool Open(const QString &source, Connection &connection);
    // Opens Source() (set beforehand with setSource, as the program's loader does).
    bool Open(Connection &connection) { return Open(m_source, connection); }
    // Runs Source() again on the same connection; the first record becomes current, as in ADO.
    bool Requery();
    void Close();
    int State() const;
    QString Source() const { return m_source; }
    void setSource(const QString &source) { m_source = source; }

    int RecordCount() const; // -1 when closed
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Moves `numRecords` from the current record (or from the bookmark `start` when given, 1-based).
    void Move(int numRecords, int start = 0);
    // 1-based position of the current record, or adPosBOF / adPosEOF / adPosUnknown.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);
    // A bookmark is the record's 1-based position in this static copy; it stays valid until Requery.
    int Bookmark() const { return AbsolutePosition(); }
    void setBookmark(int bookmark) { setAbsolutePosition(bookmark); }
    // Searches from the current record (plus skipRecords) for the first record that matches a
    // criterion "column op value" with op one of = <> != < > <= >= LIKE, value a number or a
    // quoted text ('' inside for an apostrophe; LIKE with % and _ or *). Found: that record is
    // current and the result is true. Not found: EOF (or BOF searching backward), false. A criterion
    // that cannot be read also gives false and `error` (when given) says why.
    bool Find(const QString &criteria, int skipRecords = 0, int searchDirection = adSearchForward,
              QString *error = nullptr);

    int FieldCount() const { return fieldCount(); }
    Field Fields(int index) const;
    Field Fields(const QString &name) const; // case-insensitive; invalid Field when missing

    // Random access for views (no cursor involved).
    int rowCount() const { return RecordCount() < 0 ? 0 : RecordCount(); }
    int fieldCount() const;
    int fieldIndex(const QString &name) const; // -1 when missing
    const FieldInfo &fieldInfo(int col) const;
    QString fieldName(int col) const { return fieldInfo(col).name; }
    int fieldType(int col) const { return fieldInfo(col).type; }
    QVariant value(int row, int col) const; // row 0-based; invalid QVariant out of range
    bool isNull(int row, int col) const;
    // The value as the server wrote it (dates 'YYYY-MM-DD HH24:MI:SS'); empty for null.
    QString text(int row, int col) const;
    // 0-based index of the current row, -1 at BOF/EOF.
    int currentRow() const;

    // Used by Connection::Execute and Command to hand over a result already run.
    void adopt(std::shared_ptr<detail::ResultData> data, const QString &source,
               std::weak_ptr<detail::Session> session);

private:
    std::shared_ptr<detail::ResultData> m_data;
    std::weak_ptr<detail::Session> m_session;
    QString m_source;
    int m_pos = 0; // 0 = BOF, 1..n current, n+1 = EOF
    bool m_open = false;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace zub::db
