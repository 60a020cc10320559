#pragma once

// Records, in order, the files that are written into some folders by creating them or by
// renaming a finished file into place (how the settings and the data packets are saved), so
// that a test can check which files a command writes and in what order.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace vesk::test {

class FileWriteLog
{
public:
    explicit FileWriteLog(const QStringList &folders)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &folder : folders)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                              IN_MOVED_TO | IN_CREATE);
    }
    ~FileWriteLog() { close(m_fd); }
    FileWriteLog(const FileWriteLog &) = delete;
    FileWriteLog &operator=(const FileWriteLog &) = delete;

    // The names of the files written since the last call, oldest first. A file written in
    // under its name and one renamed into place each count once; temporary files are left out.
    QStringList takeWrites()
    {
        QStringList names;
        std::array<char, 64 * 1024> buffer{};
        for (;;) {
            const ssize_t length = read(m_fd, buffer.data(), buffer.size());
            if (length <= 0)
                break;
            for (ssize_t offset = 0; offset < length;) {
                inotify_event event{};
                std::memcpy(&event, buffer.data() + offset, sizeof event);
                const QString name = QFile::decodeName(buffer.data() + offset + sizeof event);
                offset += static_cast<ssize_t>(sizeof event + event.len);
                if (name == QStringLiteral("Vesk.ini") || name.endsWith(QStringLiteral(".xml")))
                    names << name;
            }
        }
        return names;
    }

private:
    int m_fd;
};

} // namespace vesk::test
