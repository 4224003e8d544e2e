#pragma once

#include "RowSource.h"

#include "platform/db/Recordset.h"

namespace zub::ui {

// The rows of a recordset as a grid reads them: straight from the recordset's own copy of the
// result, by row and column, without moving its cursor. Holding the recordset keeps it alive
// for as long as a grid shows it; after a Requery the grid's ReBind reads the new rows.
class RecordsetSource final : public RowSource
{
public:
    explicit RecordsetSource(zub::db::RecordsetPtr recordset);

    const zub::db::RecordsetPtr &recordset() const { return m_recordset; }

    int rowCount() const override;
    int columnCount() const override;
    QString columnName(int column) const override;
    int columnType(int column) const override;
    int numericScale(int column) const override;
    QVariant value(int row, int column) const override;

private:
    zub::db::RecordsetPtr m_recordset;
};

} // namespace zub::ui
