#include "mainwindow/SettingsFolderLock.h"

#include <QDir>

namespace vesk {

bool SettingsFolderLock::acquire(const QString &settingsFolder)
{
    QDir().mkpath(settingsFolder);
    m_lock = std::make_unique<QLockFile>(QDir(settingsFolder).filePath(QStringLiteral("Vesk.lock")));
    // A program keeps its lock for its whole run, however long: only the death of its process
    // makes a lock stale, never its age.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    return m_lock->error() != QLockFile::LockFailedError;
}

} // namespace vesk
