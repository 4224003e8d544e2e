#pragma once

#include "RowSource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

namespace zub::ui {

// The table model of a grid over the rows a row source holds. Cells are read from the source
// when a view asks for them; nothing is copied. What the grid adds per column (caption,
// alignment, number format) lives here, and so do cell texts written over the source's
// (a flex grid's TextMatrix) — only the cells actually written.
//
// Without a source the model shows `unboundRows` empty rows of `unboundColumns` columns,
// as an unbound flex grid does.
class RecordsetModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct ColumnFormat
    {
        QString caption;         // empty: the source's column name
        int alignment = 3;       // 0 left, 1 right, 2 centre, 3 general (numbers right)
        QString numberFormat;    // "###,###,###,##0.00", "DD/MM/YYYY", ... or empty
    };

    explicit RecordsetModel(QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(RecordsetModel)

    // The source is not owned and must outlive its use; rebinding resets the model.
    void setSource(const RowSource *source);
    const RowSource *source() const { return m_source; }
    // Reads the row and column counts again (after the source's rows were replaced).
    void reload();

    void setUnboundSize(int rows, int columns);

    ColumnFormat columnFormat(int column) const { return m_formats.value(column); }
    void setColumnFormat(int column, const ColumnFormat &format);
    void clearColumnFormats();

    // Texts written over cells (row and column of the model).
    void setCellText(int row, int column, const QString &text);
    void clearCellTexts();

    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A value as a column format shows it ("###,##0.00", "DD/MM/YYYY", ...).
    static QString formatValue(const QVariant &value, int columnType, const QString &numberFormat);

private:
    static quint64 cellKey(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    const RowSource *m_source = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    int m_unboundRows = 0;
    int m_unboundColumns = 0;
    QList<ColumnFormat> m_formats;
    QHash<quint64, QString> m_cellTexts;
};

} // namespace zub::ui
