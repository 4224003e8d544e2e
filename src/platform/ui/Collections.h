#pragma once

// The controls' collections (columns, buttons, panels, images) count from 1, as the forms do;
// 0 or a number past the end is no element, and to insert there means to append.
#include <QList>
#include <QString>

namespace zub::ui {

template<typename List>
bool holdsIndex(const List &items, int index)
{
    return index >= 1 && index <= items.size();
}

// Where an element inserted "before `index`" goes, counted from 0.
template<typename List>
int insertionPoint(const List &items, int index)
{
    return holdsIndex(items, index) ? index - 1 : int(items.size());
}

template<typename T>
T *elementAt(const QList<T *> &items, int index)
{
    return holdsIndex(items, index) ? items.at(index - 1) : nullptr;
}

// An empty key finds nothing: elements added without a key carry an empty one.
template<typename T>
T *elementByKey(const QList<T *> &items, const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    for (T *item : items) {
        if (item->Key() == key)
            return item;
    }
    return nullptr;
}

} // namespace zub::ui
