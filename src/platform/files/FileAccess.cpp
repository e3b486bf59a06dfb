#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A read that finds the name given to another file between its look and its open looks again,
// this many times in all: a program that saves by renaming a new file onto the name does so in a
// moment, and the file it leaves there is whole.
constexpr int MaxLooks = 4;

FileRead Failure(FileRead::Outcome outcome = FileRead::Failed)
{
    return {outcome, {}, qt_error_string(errno)};
}

// The whole of the open regular file fd, or TooLarge. The file may still grow: reading on to one
// byte beyond the bound tells.
FileRead ReadOpened(int fd, qint64 size, qint64 maxSize)
{
    const qsizetype limit = qsizetype(maxSize) + 1;
    QByteArray bytes(qsizetype(std::min<qint64>(size + 1, limit)), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= limit)
                break;
            bytes.resize(std::min(limit, 2 * got));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure();
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxSize)
        return {FileRead::TooLarge, {}, {}};
    bytes.truncate(got);
    return {FileRead::Read, bytes, {}};
}

}  // namespace

FileRead ReadRegularFile(const QString &path, qint64 maxSize)
{
    // A device, pipe or socket is no data file: opening one may block until a writer comes
    // (a FIFO) or act on hardware (a serial line raises its control lines), and reading one may
    // never end. So the kind is checked before the open, and again on what was opened, since
    // the path may have been replaced in between; the open itself never waits.
    const QByteArray native = QFile::encodeName(path);
    for (int look = 1;; ++look) {
        struct stat named {};
        if (::stat(native.constData(), &named) != 0) {
            const int reason = errno;
            struct stat link {};
            const bool nothing =
                (reason == ENOENT || reason == ENOTDIR) && ::lstat(native.constData(), &link) != 0;
            errno = reason;
            return Failure(nothing ? FileRead::Missing : FileRead::Failed);
        }
        if (!S_ISREG(named.st_mode))
            return {FileRead::NotAFile, {}, {}};
        if (named.st_size > maxSize)
            return {FileRead::TooLarge, {}, {}};
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return Failure();
        const auto closing = [fd](FileRead result) {
            ::close(fd);
            return result;
        };
        struct stat opened {};
        if (::fstat(fd, &opened) != 0)
            return closing(Failure());
        if (!S_ISREG(opened.st_mode))
            return closing({FileRead::NotAFile, {}, {}});
        if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
            // Another regular file took the name between the look and the open: look at that
            // one. A name that never holds still is not refused as no file.
            errno = EAGAIN;
            if (look < MaxLooks) {
                ::close(fd);
                continue;
            }
            return closing(Failure());
        }
        if (opened.st_size > maxSize)
            return closing({FileRead::TooLarge, {}, {}});
        return closing(ReadOpened(fd, opened.st_size, maxSize));
    }
}

namespace {

// The file a write through `path` replaces: a link, and a link to a link, is followed to the
// name at the end of the chain, and the temporary file is put beside that one.
QString FinalName(const QString &path)
{
    QFileInfo info(path);
    int depth = 128;
    while (--depth && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

// Why the name may not be written: it is taken, links followed, by something that is no regular
// file, or it is a chain of links that never ends (told by the system's reason, as any failed
// write is). Only looked at, never opened: opening a pipe waits for a reader, opening a device
// acts on it. A name that names nothing yet is left to the write, which creates it or says why
// not.
std::optional<FileWriteFailure> RefusalOf(const QString &path)
{
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) {
        if (errno == ELOOP)
            return FileWriteFailure{false, qt_error_string(ELOOP)};
        return std::nullopt;
    }
    if (!S_ISREG(named.st_mode))
        return FileWriteFailure{true, {}};
    return std::nullopt;
}

// The rename is an entry of the folder; until the folder is on disk a power cut may bring back
// the old file, or no file, under the name.
std::optional<QString> SyncFolderOf(const QString &file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;  // a folder we may write but not list: the file is in place
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const QString reason = synced ? QString() : qt_error_string(errno);
    ::close(fd);
    if (synced)
        return std::nullopt;
    return reason;
}

// A new file of its own in `folder`, opened for writing, or -1 with the system's reason in errno.
// Its name is short and unlike the target's: one made of the target's name and a suffix would
// pass the longest name the folder takes. It never takes a name that is there already.
int CreateTemporary(const QString &folder, mode_t mode, QByteArray &name)
{
    constexpr int Tries = 100;
    for (int tries = 0; tries < Tries; ++tries) {
        const QString unique = QStringLiteral(".zr614-")
            + QString::number(QRandomGenerator::global()->generate64(), 36);
        name = QFile::encodeName(QDir(folder).filePath(unique));
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes every byte; false with the system's reason in errno. A short write is followed by one
// more, which fails with the reason (a full disk, the file-size limit).
bool WriteAllTo(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

}  // namespace

std::optional<FileWriteFailure> WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    const auto failure = [](int reason) {
        return std::optional<FileWriteFailure>(FileWriteFailure{false, qt_error_string(reason)});
    };
    if (std::optional<FileWriteFailure> refusal = RefusalOf(path))
        return refusal;

    const QString finalName = FinalName(path);
    const QByteArray target = QFile::encodeName(finalName);
    // A file that is replaced keeps its mode, and only one the user may write is replaced; a new
    // file gets the mode of any new file of the user's.
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && ::access(target.constData(), W_OK) != 0)
        return failure(errno);

    QByteArray temporary;
    const int fd = CreateTemporary(QFileInfo(finalName).absolutePath(), 0666, temporary);
    if (fd < 0)
        return failure(errno);
    // Any failure from here on takes away our own file and nothing else.
    bool opened = true;
    const auto cancel = [&](std::optional<FileWriteFailure> why) {
        if (opened)
            ::close(fd);
        ::unlink(temporary.constData());
        return why;
    };
    if (replacing)
        ::fchmod(fd, old.st_mode & 0777);  // a file system without modes keeps its own
    if (!WriteAllTo(fd, bytes))
        return cancel(failure(errno));
    // Space the file system only promised is taken now, and a failure keeps the old file.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return cancel(failure(errno));
    // The name may have been given to a pipe or a device while the bytes were written.
    if (std::optional<FileWriteFailure> refusal = RefusalOf(path))
        return cancel(refusal);
    opened = false;
    if (::close(fd) != 0 && errno != EINTR)
        return cancel(failure(errno));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return cancel(failure(errno));
    if (const std::optional<QString> reason = SyncFolderOf(finalName))
        return std::optional<FileWriteFailure>(FileWriteFailure{false, *reason});
    return std::nullopt;
}

void IgnoreFileSizeSignal()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
