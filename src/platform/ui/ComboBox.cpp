#include "ComboBox.h"

#include "ControlInfo.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace zub::ui {

ComboBox::ComboBox(int style, QWidget *parent)
    : QComboBox(parent)
    , m_style(style == DropDownList ? DropDownList : DropDownCombo)
{
    setEditable(m_style == DropDownCombo);
    if (isEditable())
        setInsertPolicy(QComboBox::NoInsert);
    // Coded items carry their code far to the right of the description; the box is sized by
    // the form and never by the longest item, and the code stays out of sight.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    view()->setTextElideMode(Qt::ElideRight);
    setCurrentIndex(-1);
}

QString ComboBox::Text() const
{
    if (m_style == DropDownCombo)
        return lineEdit()->text();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void ComboBox::setText(const QString &text)
{
    if (m_style == DropDownCombo) {
        setEditText(text);
        return;
    }
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ComboBox::setListIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void ComboBox::AddItem(const QString &text, int index)
{
    const int at = index >= 0 && index <= count() ? index : count();
    const int selected = currentIndex();
    const QString edited = m_style == DropDownCombo ? lineEdit()->text() : QString();
    insertItem(at, text);
    m_newIndex = at;
    // Adding an item never selects it, and an empty combo stays without selection.
    setCurrentIndex(selected >= 0 && at <= selected ? selected + 1 : selected);
    if (m_style == DropDownCombo)
        setEditText(edited);
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    // Removing the selected item leaves no selection, rather than selecting its neighbour.
    const bool wasSelected = index == currentIndex();
    removeItem(index);
    if (wasSelected)
        setCurrentIndex(-1);
}

void ComboBox::Clear()
{
    clear();
    m_newIndex = -1;
    if (m_style == DropDownCombo)
        setEditText(QString());
}

QString ComboBox::List(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

void ComboBox::setList(int index, const QString &text)
{
    if (index >= 0 && index < count())
        setItemText(index, text);
}

qint64 ComboBox::ItemData(int index) const
{
    return index >= 0 && index < count() ? itemData(index, Qt::UserRole).toLongLong() : 0;
}

void ComboBox::setItemData(int index, qint64 value)
{
    if (index >= 0 && index < count())
        QComboBox::setItemData(index, value, Qt::UserRole);
}

quint32 ComboBox::BackColor() const { return backColor(this); }
void ComboBox::setBackColor(quint32 color) { zub::ui::setBackColor(this, color); }
quint32 ComboBox::ForeColor() const { return foreColor(this); }
void ComboBox::setForeColor(quint32 color) { zub::ui::setForeColor(this, color); }

} // namespace zub::ui
