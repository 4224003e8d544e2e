#pragma once

#include <QString>
#include <QVariant>

namespace zub::ui {

// What a grid reads of the rows it shows: a static, client-side set of rows with random access
// by row and column, and the type of each column. The grid's model asks for the cells it
// draws, when it draws them; it keeps no copy of the rows.
class RowSource
{
public:
    // Column types, numbered as the recordset numbers them.
    enum ColumnType : int {
        TypeInteger = 3, TypeDouble = 5, TypeBigInt = 20, TypeNumeric = 131, TypeVarNumeric = 139,
        TypeDate = 135, TypeText = 200, TypeBinary = 205,
    };

    static bool isNumericType(int type)
    {
        return type == TypeInteger || type == TypeDouble || type == TypeBigInt || type == TypeNumeric
            || type == TypeVarNumeric;
    }

    virtual ~RowSource() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int columnType(int column) const = 0;
    virtual int numericScale(int column) const = 0;
    // The value of a cell; a null QVariant for NULL.
    virtual QVariant value(int row, int column) const = 0;

protected:
    RowSource() = default;
    RowSource(const RowSource &) = default;
    RowSource &operator=(const RowSource &) = default;
};

} // namespace zub::ui
