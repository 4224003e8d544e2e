/*
 * Reaches members of any QObject by name at run time through Qt's meta-object system, comparing
 * names without regard to letter case. A call matches a public method or slot with the same number
 * of arguments. Each argument is converted to the declared parameter type, and the call runs
 * directly on the calling thread. Properties are looked up first among declared Q_PROPERTYs
 * (ToolTipText maps to toolTip), then among dynamic properties, and a Tag is supplied for any
 * object.
 */
#include "ByName.h"

#include "ControlInfo.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>

#include <array>

namespace zub::ui {

namespace {

bool sameName(const QByteArray &declared, QStringView wanted)
{
    return QString::fromLatin1(declared).compare(wanted, Qt::CaseInsensitive) == 0;
}

bool isCallable(const QMetaMethod &method)
{
    return method.access() == QMetaMethod::Public
        && (method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot);
}

} // namespace

CallResult callByName(QObject *target, QStringView member, const QVariantList &arguments)
{
    CallResult result;
    // QMetaMethod::invoke takes at most ten arguments, so a longer list finds nothing.
    if (!target || member.isEmpty() || arguments.size() > 10)
        return result;
    const QMetaObject *meta = target->metaObject();
    // Walking from the highest index down finds a subclass's method before a base-class method of
    // the same name and arity.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (!isCallable(method) || method.parameterCount() != arguments.size()
            || !sameName(method.name(), member))
            continue;
        // Found is set before any conversion, so an argument that cannot be converted gives found
        // true and ok false.
        result.found = true;

        // Each argument converted to the declared parameter type; a QVariant parameter takes
        // the value as it comes.
        std::array<QVariant, 10> storage;
        // The QGenericArguments hold raw pointers to these names and values, so the arrays must
        // outlive the invoke call.
        std::array<QByteArray, 10> typeNames;   // the arguments point into these
        std::array<QGenericArgument, 10> args {};
        for (int p = 0; p < arguments.size(); ++p) {
            const QMetaType type = method.parameterMetaType(p);
            QVariant &slot = storage[size_t(p)];
            slot = arguments.at(p);
            // A QVariant parameter receives the QVariant object itself, not its contents.
            const void *data = &slot;
            if (type.id() != QMetaType::QVariant) {
                if (slot.metaType() != type && !slot.convert(type))
                    return result;
                data = slot.constData();
            }
            typeNames[size_t(p)] = method.parameterTypeName(p);
            args[size_t(p)] = QGenericArgument(typeNames[size_t(p)].constData(), data);
        }
        const QMetaType returnType = method.returnMetaType();
        QVariant returned;
        QGenericReturnArgument ret;
        // A void method gets an empty return argument, and its result value stays an invalid
        // QVariant.
        if (returnType.isValid() && returnType.id() != QMetaType::Void) {
            returned = QVariant(returnType);
            ret = QGenericReturnArgument(method.typeName(), returned.data());
        }
        result.ok = method.invoke(target, Qt::DirectConnection, ret, args[0], args[1], args[2],
                                  args[3], args[4], args[5], args[6], args[7], args[8], args[9]);
        // A method returning QVariant leaves a QVariant nested inside `returned`, which is
        // unwrapped here.
        if (result.ok && returnType.id() == QMetaType::QVariant)
            result.value = returned.value<QVariant>();
        else if (result.ok)
            result.value = returned;
        return result;
    }
    return result;
}

bool hasMethod(const QObject *target, QStringView member)
{
    if (!target)
        return false;
    const QMetaObject *meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (isCallable(method) && sameName(method.name(), member))
            return true;
    }
    return false;
}

namespace {

int propertyIndex(const QMetaObject *meta, QStringView name)
{
    // The search runs from the last property down, so a subclass's property hides a base-class
    // property of the same name.
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        if (sameName(QByteArray(meta->property(i).name()), name))
            return i;
    }
    return -1;
}

} // namespace

namespace {

// Members every control has under the names the forms use, where Qt names them otherwise.
QString qtAlias(QStringView name)
{
    if (name.compare(QLatin1String("ToolTipText"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("toolTip");
    return name.toString();
}

// The stored name is returned in its own case, so reads and writes reach the existing property
// instead of creating a second one spelled differently.
std::optional<QByteArray> dynamicName(const QObject *target, QStringView name)
{
    const QList<QByteArray> names = target->dynamicPropertyNames();
    for (const QByteArray &candidate : names) {
        if (sameName(candidate, name))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::optional<QVariant> propertyByName(const QObject *target, QStringView name)
{
    if (!target)
        return std::nullopt;
    // Visible is the control's own setting, not whether it is on screen right now.
    if (name.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0
        && propertyIndex(target->metaObject(), name) >= 0)
        return QVariant(isVisible(target));
    const int index = propertyIndex(target->metaObject(), qtAlias(name));
    if (index >= 0)
        return target->metaObject()->property(index).read(target);
    // Dynamic properties are matched by the name as given, not by its Qt alias.
    if (const auto dynamic = dynamicName(target, name))
        return target->property(dynamic->constData());
    // Every control has a Tag, empty until written.
    if (name.compare(QLatin1String("Tag"), Qt::CaseInsensitive) == 0)
        return QVariant(QString());
    return std::nullopt;
}

bool setPropertyByName(QObject *target, QStringView name, const QVariant &value)
{
    if (!target)
        return false;
    const int index = propertyIndex(target->metaObject(), qtAlias(name));
    if (index < 0) {
        if (const auto dynamic = dynamicName(target, name)) {
            target->setProperty(dynamic->constData(), value);
            return true;
        }
        if (name.compare(QLatin1String("Tag"), Qt::CaseInsensitive) == 0) {
            // Writing Tag creates a dynamic property, which later reads find through dynamicName.
            target->setProperty("Tag", value);
            return true;
        }
        return false;
    }
    const QMetaProperty property = target->metaObject()->property(index);
    // A read-only declared property refuses the write instead of falling back to a dynamic
    // property.
    if (!property.isWritable())
        return false;
    return property.write(target, value);
}

} // namespace zub::ui
