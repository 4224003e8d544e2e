/*
 * Keeps pictures in a list numbered from 1 for callers; Add and Image(index) convert between that
 * numbering and the list's positions from 0.
 */
#include "ImageList.h"

#include "Collections.h"

namespace zub::ui {

ImageList::ImageList(QObject *parent)
    : QObject(parent)
{
}

int ImageList::Add(const QIcon &picture, const QString &key, int index)
{
    const int at = insertionPoint(m_images, index);
    m_images.insert(at, Entry {key, picture});
    return at + 1;
}

QIcon ImageList::Image(int index) const
{
    return holdsIndex(m_images, index) ? m_images.at(index - 1).picture : QIcon();
}

QIcon ImageList::Image(const QString &key) const
{
    for (const Entry &entry : m_images) {
        // An empty key never matches, and with duplicate keys the first one wins.
        if (!key.isEmpty() && entry.key == key)
            return entry.picture;
    }
    return QIcon();
}

} // namespace zub::ui
