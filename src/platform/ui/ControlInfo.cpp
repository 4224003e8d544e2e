/*
 * Gives generic form code one view of every control: its type name, and its name and index within
 * a control array, parsed from a numeric suffix on the object name. It also finds controls among a
 * container's descendants and reads their Enabled and Visible flags. Colours travel as 0x00BBGGRR
 * numbers or system-colour codes and are applied through the widget's palette, using the Base or
 * Window role according to the widget's background role. The caption style sets font and text
 * colour on option buttons, frames and lblLabels.
 */
#include "ControlInfo.h"

#include <QApplication>
#include <QMetaClassInfo>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace zub::ui {

QString typeName(const QObject *object)
{
    if (!object)
        return QString();
    const QMetaObject *meta = object->metaObject();
    const int info = meta->indexOfClassInfo("TypeName");
    if (info >= 0)
        return QString::fromLatin1(meta->classInfo(info).value());
    QString name = QString::fromLatin1(meta->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

namespace {

// Splits "TextFields_3" into ("TextFields", 3); a name without a numeric suffix stays whole.
std::pair<QString, int> splitName(const QString &objectName)
{
    const qsizetype underscore = objectName.lastIndexOf(QLatin1Char('_'));
    // The underscore must not be the first or the last character, so "_5" and "a_" keep their
    // whole names.
    if (underscore > 0 && underscore + 1 < objectName.size()) {
        bool ok = false;
        const int index = objectName.mid(underscore + 1).toInt(&ok);
        // The round trip rejects suffixes that are not written plainly: "a_03" parses to 3, but
        // "3" differs from "03", so the name stays whole with index -1.
        if (ok && index >= 0 && objectName.mid(underscore + 1) == QString::number(index))
            return {objectName.left(underscore), index};
    }
    return {objectName, -1};
}

} // namespace

QString controlName(const QObject *object)
{
    return object ? splitName(object->objectName()).first : QString();
}

int controlIndex(const QObject *object)
{
    return object ? splitName(object->objectName()).second : -1;
}

QString arrayMemberName(QStringView name, int index)
{
    return name.toString() + QLatin1Char('_') + QString::number(index);
}

QObject *findControl(const QObject *container, QStringView name, int index)
{
    if (!container || name.isEmpty())
        return nullptr;
    const QString wanted = index >= 0 ? arrayMemberName(name, index) : name.toString();
    // findChildren searches every depth, and the first case-insensitive match in its order wins.
    const QList<QObject *> all = container->findChildren<QObject *>();
    for (QObject *child : all) {
        if (child->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

QList<QObject *> controlArray(const QObject *container, QStringView name)
{
    QList<QObject *> members;
    if (!container)
        return members;
    const QList<QObject *> all = container->findChildren<QObject *>();
    for (QObject *child : all) {
        const auto [base, index] = splitName(child->objectName());
        if (index >= 0 && base.compare(name, Qt::CaseInsensitive) == 0)
            members.append(child);
    }
    // Members are sorted by their parsed index, so "_2", "_0", "_1" come back as 0, 1, 2.
    std::sort(members.begin(), members.end(),
              [](const QObject *a, const QObject *b) { return controlIndex(a) < controlIndex(b); });
    return members;
}

bool isEnabled(const QObject *object)
{
    if (const auto *widget = qobject_cast<const QWidget *>(object))
        return widget->isEnabled();
    const QVariant value = object ? object->property("Enabled") : QVariant();
    // An object that is not a widget and has no Enabled property counts as disabled.
    return value.isValid() ? value.toBool() : false;
}

bool isVisible(const QObject *object)
{
    if (const auto *widget = qobject_cast<const QWidget *>(object)) {
        if (widget->isWindow())
            return widget->isVisible();
        // isVisibleTo the control's own window ignores whether the form itself is shown, so a
        // control on a hidden form counts as visible unless it or a parent is hidden.
        return widget->isVisibleTo(widget->window());
    }
    const QVariant value = object ? object->property("Visible") : QVariant();
    return value.isValid() ? value.toBool() : false;
}

QColor fromVbColor(quint32 value)
{
    // With the high bit set, the low byte picks a palette role, so 0x80000005 gives the Base
    // colour.
    if (value & 0x80000000u) {
        // The system colours the forms use; the rest fall back to the window text colour.
        const QPalette palette = QApplication::palette();
        switch (value & 0xFFu) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::WindowText);
        }
    }
    // The red channel sits in the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

quint32 toVbColor(const QColor &color)
{
    // Alpha is dropped, and the system-colour flag is never produced.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

namespace {

QPalette::ColorRole backgroundRole(const QWidget *widget)
{
    // Editors paint their Base; buttons, labels and frames their Window.
    return widget->backgroundRole() == QPalette::Base ? QPalette::Base : QPalette::Window;
}

} // namespace

void setBackColor(QWidget *widget, quint32 vbColor)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole(widget), fromVbColor(vbColor));
    widget->setPalette(palette);
    // Widgets painted in the Window role show a background only with auto-fill on, while editors
    // paint their Base themselves.
    widget->setAutoFillBackground(backgroundRole(widget) == QPalette::Window);
}

quint32 backColor(const QWidget *widget)
{
    return widget ? toVbColor(widget->palette().color(backgroundRole(widget))) : 0;
}

void setForeColor(QWidget *widget, quint32 vbColor)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    const QColor color = fromVbColor(vbColor);
    // Only the Active and Inactive groups change, so disabled controls keep the palette's disabled
    // text colour.
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    palette.setColor(QPalette::Active, QPalette::Text, color);
    palette.setColor(QPalette::Inactive, QPalette::Text, color);
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    widget->setPalette(palette);
}

quint32 foreColor(const QWidget *widget)
{
    if (!widget)
        return 0;
    // The role read back mirrors the widget's foreground role: Text for editors, WindowText
    // otherwise.
    const QPalette::ColorRole role =
        widget->foregroundRole() == QPalette::Text ? QPalette::Text : QPalette::WindowText;
    return toVbColor(widget->palette().color(QPalette::Active, role));
}

bool isCaptionControl(const QObject *object)
{
    const QString type = typeName(object);
    if (type == QLatin1String("OptionButton") || type == QLatin1String("Frame"))
        return true;
    return type == QLatin1String("Label")
        && controlName(object).compare(QLatin1String("lblLabels"), Qt::CaseInsensitive) == 0;
}

void applyCaptionStyle(QWidget *widget, const QString &fontName, int pointSize, bool bold,
                       quint32 vbColor)
{
    if (!widget)
        return;
    QFont font = widget->font();
    // A point size of zero or less keeps the current size, and an empty font name keeps the
    // family, but bold is always set.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    if (!fontName.isEmpty())
        font.setFamily(fontName);
    widget->setFont(font);
    setForeColor(widget, vbColor);
}

} // namespace zub::ui
