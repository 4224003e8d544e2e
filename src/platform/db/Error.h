#pragma once

#include <QList>
#include <QString>

namespace zub::db {

// The number every provider error carries in `Number`, as the ODBC provider reported it
// (E_FAIL, 0x80004005); the Oracle number is in `NativeError`.
inline constexpr qint32 providerErrorNumber = -2147467259;

// One item of a connection's Errors collection.
struct Error
{
    int NativeError = 0;      // the Oracle error number: 1, 54, 1017, 20101, ...
    qint32 Number = providerErrorNumber;
    QString Description;      // "ORA-00001: unique constraint (OWNER_DUNEL.PK_X) violated"
    QString SQLState;         // the server's SQLSTATE, empty when there was none (connect time)
};

// The Errors collection of a connection: filled by the failing call, emptied by Clear() or by the
// next call that reaches the server.
class ErrorList final
{
public:
    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The item at `index` (0-based); an empty Error (NativeError 0) when out of range.
    Error Item(int index) const { return index >= 0 && index < m_items.size() ? m_items.at(index) : Error{0, 0, {}, {}}; }
    Error operator[](int index) const { return Item(index); }
    void Clear() { m_items.clear(); }

    void append(const Error &error) { m_items.append(error); }
    const QList<Error> &items() const { return m_items; }

private:
    QList<Error> m_items;
};

} // namespace zub::db
