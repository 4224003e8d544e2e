/*
 * Adapts a shared recordset to RowSource, passing every call straight to the recordset.
 */
#include "RecordsetSource.h"

#include "platform/db/Connection.h"

namespace zub::ui {

RecordsetSource::RecordsetSource(zub::db::RecordsetPtr recordset)
    : m_recordset(std::move(recordset))
{
}

int RecordsetSource::rowCount() const
{
    // With no recordset there are no rows.
    return m_recordset ? m_recordset->rowCount() : 0;
}

int RecordsetSource::columnCount() const
{
    // Columns are reported only while the recordset is open, which keeps the model from asking for
    // field details of a closed one.
    return m_recordset && m_recordset->State() == zub::db::adStateOpen ? m_recordset->fieldCount() : 0;
}

QString RecordsetSource::columnName(int column) const
{
    // There is no null check here; callers must stay below columnCount(), which is 0 without a
    // recordset.
    return m_recordset->fieldName(column);
}

int RecordsetSource::columnType(int column) const
{
    return m_recordset->fieldType(column);
}

int RecordsetSource::numericScale(int column) const
{
    return m_recordset->fieldInfo(column).numericScale;
}

QVariant RecordsetSource::value(int row, int column) const
{
    return m_recordset->value(row, column);
}

} // namespace zub::ui
