#include "PortLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for the id, the program's path and the host of any lock; the rest is not needed.
constexpr qsizetype MaxLockBytes = 512;

// None: no lock there; Unowned: a lock that names no process; Stale: its process has ended;
// Unseen: whether a lock is there cannot be told, the folder may not be searched.
enum class Lock { None, Unowned, Stale, Held, Unseen };

// Errors that say a path leads to nothing: no lock there, or no folder to hold one.
bool Absent(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

bool Running(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // A process of another user cannot be signalled, but it is there.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool IsText(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// The holder's process id; 0 when the bytes name none.
qint64 ProcessId(const QByteArray &bytes, qint64 fileSize)
{
    if (fileSize == 4 && bytes.size() == 4 && !IsText(bytes)) {
        std::int32_t pid = 0;
        std::memcpy(&pid, bytes.constData(), sizeof pid);
        return pid;
    }
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray line = (end < 0 ? bytes : bytes.left(end)).trimmed();
    qsizetype digits = 0;
    while (digits < line.size() && line.at(digits) >= '0' && line.at(digits) <= '9')
        ++digits;
    if (digits == 0 || digits > 10
        || (digits < line.size() && line.at(digits) != ' ' && line.at(digits) != '\t'))
        return 0;
    return line.left(digits).toLongLong();
}

// The host of a lock in the serial port library's own form; empty for the other forms.
QString HostOf(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    return lines.size() > 3 ? QString::fromUtf8(lines.at(2).trimmed()) : QString();
}

// The state of the lock at `path`; for an Unseen lock `error` is the system's reason.
Lock ReadLock(const QString &path, int *error = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (Absent(errno))
            return Lock::None;
        if (error)
            *error = errno;
        return Lock::Unseen;
    }
    if (!S_ISREG(st.st_mode))
        return Lock::Held;
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Lock::None : Lock::Held;
    QByteArray bytes(MaxLockBytes, Qt::Uninitialized);
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        do
            got = ::read(fd, bytes.data(), bytes.size());
        while (got < 0 && errno == EINTR);
    }
    ::close(fd);
    if (got < 0)
        return Lock::Held;
    bytes.truncate(got);

    const qint64 pid = ProcessId(bytes, st.st_size);
    if (pid <= 0)
        return Lock::Unowned;
    const QString host = HostOf(bytes);
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return Lock::Held;  // whether it still runs cannot be told from here
    return Running(pid) ? Lock::Held : Lock::Stale;
}

// The real path of a lock folder; empty when there is none, nullopt with the system's reason in
// `error` when the way to it may not be searched, so that no one can tell whether it holds a lock.
std::optional<QString> RealFolder(const QString &folder, int &error)
{
    char *real = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    if (!real) {
        if (Absent(errno) || errno == ELOOP)
            return QString();
        error = errno;
        return std::nullopt;
    }
    const QString path = QFile::decodeName(real);
    ::free(real);
    return path;
}

}  // namespace

namespace PortLocks {

QStringList StandardFolders()
{
    // The serial port library's own list, in its order: it takes the first of them that it may
    // use, and other programs use one or another of them.
    QStringList folders = {
        QStringLiteral("/var/lock"),
        QStringLiteral("/etc/locks"),
        QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"),
        QStringLiteral("/tmp"),
        QStringLiteral("/var/tmp"),
        QStringLiteral("/var/lock/lockdev"),
        QStringLiteral("/run/lock"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
    };
    folders.removeAll(QString());
    return folders;
}

QString LockFileName(const QString &device)
{
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(u'/', u'_');
    return QStringLiteral("LCK..") + name;
}

Finding LookFor(const QStringList &folders, const QStringList &devices)
{
    Finding found;
    QStringList seen;  // one folder under several names (/var/lock and /run/lock) is read once
    const auto unsearchable = [&found](const QString &folder, int error) {
        if (found.kind == Finding::Free)
            found = {Finding::Unsearchable, folder, error};
    };
    for (const QString &folder : folders) {
        int error = 0;
        const std::optional<QString> real = RealFolder(folder, error);
        if (!real) {
            unsearchable(folder, error);
            continue;
        }
        if (real->isEmpty() || seen.contains(*real))
            continue;
        seen << *real;
        QStringList names;
        for (const QString &device : devices) {
            const QString name = LockFileName(device);
            if (names.contains(name))
                continue;
            names << name;
            switch (ReadLock(QDir(*real).filePath(name), &error)) {
            case Lock::Held: return {Finding::Held, {}, 0};
            case Lock::Unseen: unsearchable(folder, error); break;
            default: break;
            }
        }
    }
    return found;
}

QString OrphanedLock(const QStringList &folders, const QString &device)
{
    // The library takes the first folder that may be read and that holds the lock already or may
    // be written.
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        const QString path = QDir(folder).filePath(LockFileName(device));
        struct stat st {};
        if (!info.isDir() || !info.isReadable()
            || (::lstat(QFile::encodeName(path).constData(), &st) != 0 && !info.isWritable()))
            continue;
        const Lock lock = ReadLock(path);
        return lock == Lock::Unowned || lock == Lock::Stale ? path : QString();
    }
    return {};
}

}  // namespace PortLocks
