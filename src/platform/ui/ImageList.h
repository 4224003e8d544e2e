#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

namespace zub::ui {

// Pictures kept for toolbars, trees and list views, numbered from 1 and optionally keyed.
class ImageList final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "ImageList")

public:
    explicit ImageList(QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ImageList)

    // Adds a picture at position `index` (from 1; -1 adds it last); returns its index.
    int Add(const QIcon &picture, const QString &key = QString(), int index = -1);
    int Count() const { return int(m_images.size()); }
    QIcon Image(int index) const;
    QIcon Image(const QString &key) const;
    void Clear() { m_images.clear(); }

private:
    struct Entry
    {
        QString key;
        QIcon picture;
    };
    QList<Entry> m_images;
};

} // namespace zub::ui
