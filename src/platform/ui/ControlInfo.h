#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

class QObject;
class QWidget;

namespace zub::ui {

// The type name a control answers, as generic code compares it ("TextBox", "ComboBox",
// "DataGrid", "MSHFlexGrid", "TreeView", ...). Each wrapper declares it with
// Q_CLASSINFO("TypeName", "..."); anything else answers its class name without namespace.
QString typeName(const QObject *object);

// Control arrays: members named "TextFields_0", "TextFields_1", ... share the name
// "TextFields" and carry their index; a control outside an array has index -1.
QString controlName(const QObject *object);
int controlIndex(const QObject *object);
QString arrayMemberName(QStringView name, int index);

// The control of a form (or any container) with that name, compared without regard to case;
// the index picks a member of a control array. Null when there is none.
QObject *findControl(const QObject *container, QStringView name, int index = -1);
// The members of a control array, in index order.
QList<QObject *> controlArray(const QObject *container, QStringView name);

// The two flags the generic code reads of every control: Enabled, and Visible as the control's
// own setting (a control on a form not yet shown is visible when it will show).
bool isEnabled(const QObject *object);
bool isVisible(const QObject *object);

// Colours as the forms give them: &H00BBGGRR, or &H800000nn for the system colour nn.
QColor fromVbColor(quint32 value);
quint32 toVbColor(const QColor &color);

// Background and text colour of a widget, through its palette.
void setBackColor(QWidget *widget, quint32 vbColor);
quint32 backColor(const QWidget *widget);
void setForeColor(QWidget *widget, quint32 vbColor);
quint32 foreColor(const QWidget *widget);

// Captions of option buttons, frames and the field labels (the label array "lblLabels")
// follow one font and colour set for the whole program; this says whether a control is one.
bool isCaptionControl(const QObject *object);
void applyCaptionStyle(QWidget *widget, const QString &fontName, int pointSize, bool bold,
                       quint32 vbColor);

} // namespace zub::ui
