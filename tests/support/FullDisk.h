#pragma once

// Runs a piece of a test in a child process that sees a small, full disk: a private mount
// namespace with a tmpfs of a few pages mounted on a fresh folder, filled up but for a little
// room. The child can change nothing outside; what it finds comes back as a text.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

namespace vesk::test {

// The system's words for an error code, as Qt's file classes give them.
inline QString systemReason(int code)
{
    return qt_error_string(code);
}

// Fills the folder's file system with a filler file until no byte more fits, less `room`
// bytes. Returns false when the disk never filled.
inline bool fillDisk(const QString &folder, qint64 room = 0)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) == 1) {
    }
    const qint64 size = filler.size();
    filler.close();
    return filler.resize(std::max<qint64>(0, size - room));
}

// The text that `body` returns when run on a folder whose disk is `size` bytes large, or
// nothing when no such disk could be set up here (no namespaces, no tmpfs): the caller then
// skips. `body` prepares the files it needs and fills the disk itself (fillDisk()). A child
// that ends in any other way gives a text that says so.
template <typename Body>
std::optional<std::string> onSmallDisk(const Body &body, const char *size = "256k")
{
    QTemporaryDir mountPoint;
    if (!mountPoint.isValid())
        return std::nullopt;
    const QByteArray where = QFile::encodeName(mountPoint.path());
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(channel[0]);
        constexpr int SetupFailed = 77;
        // As root a new mount namespace is enough; otherwise a user namespace gives the right.
        if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            _exit(SetupFailed);
        const std::string options = std::string("size=") + size;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", where.constData(), "tmpfs", 0, options.c_str()) != 0)
            _exit(SetupFailed);
        const std::string result = body(mountPoint.path());
        const char *data = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t written = write(channel[1], data, left);
            if (written <= 0)
                break;
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed with status " + std::to_string(status);
    return result;
}

} // namespace vesk::test
