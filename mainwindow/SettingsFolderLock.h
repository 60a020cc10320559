#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace vesk {

// A lock file in the settings folder, held for as long as a program works on that folder. Two
// programs on one folder would each save their own copy of the samples at the close, and the
// last to close would silently overwrite the other's edits.
class SettingsFolderLock
{
public:
    // Takes the lock "Vesk.lock" in the folder, creating the folder when it is missing (the
    // settings write at the close creates it too). A lock left behind by a program that no
    // longer runs is taken over. False only when another running program holds the lock;
    // a lock that cannot be made at all (a read-only folder) holds nobody back, and the
    // settings write reports that folder at the close.
    bool acquire(const QString &settingsFolder);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vesk
