#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace zub::sys {

// One running copy of the program per user of the workstation. The first copy holds a lock
// file in the user's own runtime folder for as long as this object lives; a second copy finds
// it held. A copy that crashed leaves a stale lock, which the next start takes over.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString &programName);
    ~SingleInstance();
    Q_DISABLE_COPY_MOVE(SingleInstance)

    // True when another copy of the program runs for this user.
    bool anotherIsRunning() const { return !m_owner; }
    QString lockFilePath() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_owner = false;
};

} // namespace zub::sys
