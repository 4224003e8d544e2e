/*
 * Serves a grid's cells from a RowSource on demand, layering per-column formats and written cell
 * texts on top. setSource and reload fix the row and column counts at bind time; between rebinds
 * the counts stay as read even if the source changes. displayText resolves a cell in order:
 * written text, then the source value passed through formatValue, else empty. data, headerData and
 * flags answer the view from these, and formatValue is also usable on its own.
 */
#include "RecordsetModel.h"

#include "Controls.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace zub::ui {

RecordsetModel::RecordsetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Binding, even to the same source, drops every written cell text. With no source, the unbound
// size is used.
void RecordsetModel::setSource(const RowSource *source)
{
    beginResetModel();
    m_source = source;
    m_cellTexts.clear();
    m_rows = m_source ? m_source->rowCount() : m_unboundRows;
    m_columns = m_source ? m_source->columnCount() : m_unboundColumns;
    endResetModel();
}

void RecordsetModel::reload()
{
    // Rebinding to the same pointer re-reads the counts; this also discards written texts.
    setSource(m_source);
}

void RecordsetModel::setUnboundSize(int rows, int columns)
{
    // Negative sizes are clamped to 0. While a source is bound, the size is only stored and takes
    // effect after setSource(nullptr).
    m_unboundRows = qMax(0, rows);
    m_unboundColumns = qMax(0, columns);
    if (!m_source) {
        beginResetModel();
        m_rows = m_unboundRows;
        m_columns = m_unboundColumns;
        endResetModel();
    }
}

void RecordsetModel::setColumnFormat(int column, const ColumnFormat &format)
{
    if (column < 0)
        return;
    // Pads with default formats (alignment 3, no caption or format), so setting column 5 on an
    // empty list creates columns 0 to 4 as defaults.
    while (m_formats.size() <= column)
        m_formats.append(ColumnFormat {});
    m_formats[column] = format;
    // Formats for columns beyond the current count are stored silently and apply once the model
    // grows.
    if (column < m_columns) {
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
        if (m_rows > 0)
            Q_EMIT dataChanged(index(0, column), index(m_rows - 1, column));
    }
}

void RecordsetModel::clearColumnFormats()
{
    m_formats.clear();
    if (m_columns > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
        if (m_rows > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    }
}

void RecordsetModel::setCellText(int row, int column, const QString &text)
{
    // Writes outside the current rows and columns are dropped, not queued for a later rebind.
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return;
    m_cellTexts.insert(cellKey(row, column), text);
    Q_EMIT dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void RecordsetModel::clearCellTexts()
{
    m_cellTexts.clear();
    if (m_rows > 0 && m_columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::DisplayRole});
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : m_rows;
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QString RecordsetModel::displayText(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return QString();
    const auto written = m_cellTexts.constFind(cellKey(row, column));
    if (written != m_cellTexts.constEnd())
        return *written;
    // The source may have fewer rows than when the model last read it (a requery that was not
    // followed by a rebind): such cells show empty instead of reading past the end.
    if (!m_source || row >= m_source->rowCount() || column >= m_source->columnCount())
        return QString();
    return formatValue(m_source->value(row, column), m_source->columnType(column),
                       m_formats.value(column).numberFormat);
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    // The tooltip repeats the display text.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int code = m_formats.value(index.column()).alignment;
        // Code 3 is the only one refined here, and it needs a source column to know whether the
        // column is numeric; unbound or extra columns keep whatever alignmentFromCode gives.
        Qt::Alignment horizontal = alignmentFromCode(code);
        // 3, general: numbers to the right, everything else to the left.
        if (code == 3 && m_source && index.column() < m_source->columnCount()
            && RowSource::isNumericType(m_source->columnType(index.column())))
            horizontal = Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    const QString caption = m_formats.value(section).caption;
    // A non-empty caption wins; otherwise the source's column name is used, or an empty caption
    // when there is no such source column.
    if (!caption.isEmpty() || !m_source || section >= m_source->columnCount())
        return caption;
    return m_source->columnName(section);
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    // The grids show; they never edit.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

namespace {

QString formatNumber(double number, const QString &pattern)
{
    // The decimals are the characters after the first point. For "###,##0.00" the point is at
    // index 7 of 10 characters, giving 2. A comma anywhere turns on the default locale's grouping.
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const bool grouped = pattern.contains(QLatin1Char(','));
    QLocale locale;
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(number, 'f', decimals);
}

QString formatDate(const QDateTime &moment, const QString &pattern)
{
    // Tokens are rewritten case-insensitively to Qt's notation, so "DD/MM/YYYY HH24:NN:SS" becomes
    // "dd/MM/yyyy HH:mm:ss".
    QString qtPattern = pattern;
    qtPattern.replace(QLatin1String("DD"), QLatin1String("dd"), Qt::CaseInsensitive);
    qtPattern.replace(QLatin1String("YYYY"), QLatin1String("yyyy"), Qt::CaseInsensitive);
    qtPattern.replace(QLatin1String("HH24"), QLatin1String("HH"), Qt::CaseInsensitive);
    qtPattern.replace(QLatin1String("NN"), QLatin1String("mm"), Qt::CaseInsensitive);
    qtPattern.replace(QLatin1String("MI"), QLatin1String("mm"), Qt::CaseInsensitive);
    qtPattern.replace(QLatin1String("SS"), QLatin1String("ss"), Qt::CaseInsensitive);
    // Month is MM in the patterns the forms write; minutes only come as NN or MI.
    return moment.toString(qtPattern);
}

} // namespace

QString RecordsetModel::formatValue(const QVariant &value, int columnType, const QString &numberFormat)
{
    // Both a null and an invalid QVariant show as an empty cell.
    if (value.isNull() || !value.isValid())
        return QString();
    // A value is treated as a date when either the column type says so or the variant itself holds
    // a date.
    const bool isDate = columnType == RowSource::TypeDate || value.metaType().id() == QMetaType::QDateTime
        || value.metaType().id() == QMetaType::QDate;
    if (isDate) {
        // A bare QDate is taken at midnight, so it shows without a time.
        const QDateTime moment = value.metaType().id() == QMetaType::QDate
            ? value.toDate().startOfDay()
            : value.toDateTime();
        if (!moment.isValid())
            return value.toString();
        // On a date, the column's format is read as a date pattern, not a number pattern.
        if (!numberFormat.isEmpty())
            return formatDate(moment, numberFormat);
        // Without a format a date shows its time only when it has one.
        return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // A number pattern applies only to numeric columns and only when the value converts to a
    // double; otherwise the value's own text is shown.
    if (RowSource::isNumericType(columnType) && !numberFormat.isEmpty()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return formatNumber(number, numberFormat);
    }
    return value.toString();
}

} // namespace zub::ui
