#pragma once

#include <QComboBox>

namespace zub::ui {

// The combo box of the forms. Style 0 is the drop-down combo with editable text, style 2 the
// drop-down list; the style is fixed when the control is made, as on a form.
// Items are 0-based (List(i), ItemData(i)); ListIndex is -1 when nothing is selected.
class ComboBox final : public QComboBox
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "ComboBox")
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int Style READ Style)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    enum ComboStyle : int { DropDownCombo = 0, DropDownList = 2 };

    explicit ComboBox(int style = DropDownCombo, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ComboBox)

    int Style() const { return m_style; }

    // Style 0: the edited text. Style 2: the selected item's text, empty without a selection;
    // writing selects the item with exactly that text, or nothing when none has it.
    QString Text() const;
    void setText(const QString &text);

    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    int ListCount() const { return count(); }
    // Index of the item added last.
    int NewIndex() const { return m_newIndex; }

    // Adds an item at the end, or before the item at `index`.
    void AddItem(const QString &text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString &text);
    qint64 ItemData(int index) const;
    void setItemData(int index, qint64 value);

    quint32 BackColor() const;
    void setBackColor(quint32 color);
    quint32 ForeColor() const;
    void setForeColor(quint32 color);

private:
    int m_style;
    int m_newIndex = -1;
};

} // namespace zub::ui
