#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace zub::sys {

namespace {

QString lockFolder()
{
    // The user's runtime folder is private to the user; without one, a folder of the user's
    // own under the temporary folder, readable by nobody else, keeps the lock per user.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime;
    }
    const QString folder = QDir::tempPath() + QStringLiteral("/zub-") + QString::number(::geteuid());
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &programName)
    : m_path(lockFolder() + QLatin1Char('/') + programName + QStringLiteral(".lock"))
    , m_lock(std::make_unique<QLockFile>(m_path))
{
    // A lock left by a copy that is gone counts as stale and is taken over; a live holder
    // keeps its lock (QLockFile also holds an advisory lock on the file while it lives).
    m_owner = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance()
{
    if (m_owner)
        m_lock->unlock();
}

QString SingleInstance::lockFilePath() const
{
    return m_path;
}

} // namespace zub::sys
