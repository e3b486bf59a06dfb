#include "FileAccess.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileRead ReadRegularFile(const QString &path, qint64 maxSize)
{
    const auto failed = [](FileRead::Outcome outcome = FileRead::Failed) {
        return FileRead{outcome, {}, qt_error_string(errno)};
    };
    // A device, pipe or socket is no data file: opening one may block until a writer comes
    // (a FIFO) or act on hardware (a serial line raises its control lines), and reading one may
    // never end. So the kind is checked before the open, and again on what was opened, since
    // the path may have been replaced in between; the open itself never waits.
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::stat(native.constData(), &named) != 0) {
        const int reason = errno;
        struct stat link {};
        const bool nothing =
            (reason == ENOENT || reason == ENOTDIR) && ::lstat(native.constData(), &link) != 0;
        errno = reason;
        return failed(nothing ? FileRead::Missing : FileRead::Failed);
    }
    if (!S_ISREG(named.st_mode))
        return {FileRead::NotAFile, {}, {}};
    if (named.st_size > maxSize)
        return {FileRead::TooLarge, {}, {}};
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed();
    const auto closing = [fd](FileRead result) {
        ::close(fd);
        return result;
    };
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return closing(failed());
    if (!S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return closing({FileRead::NotAFile, {}, {}});
    if (opened.st_size > maxSize)
        return closing({FileRead::TooLarge, {}, {}});

    // The file may still grow: reading on to one byte beyond the bound tells.
    const qsizetype limit = qsizetype(maxSize) + 1;
    QByteArray bytes(qsizetype(std::min<qint64>(opened.st_size + 1, limit)), Qt::Uninitialized);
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
            return closing(failed());
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxSize)
        return closing({FileRead::TooLarge, {}, {}});
    bytes.truncate(got);
    return closing({FileRead::Read, bytes, {}});
}

std::optional<QString> WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    // Unbuffered, every write reaches the system at once and its failure is seen here: a write
    // into Qt's buffer always succeeds, and a flush that then fails inside commit() (a full disk)
    // would still put the short temporary file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const auto cancel = [&file](const QString &reason) {
        file.cancelWriting();
        return reason;
    };
    qint64 written = 0;
    while (written < bytes.size()) {
        // A short write is followed by one more, which fails with the system's reason.
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return cancel(file.errorString());
        written += n;
    }
    if (!file.flush())
        return cancel(file.errorString());
    // Space the file system only promised is taken now, and a failure keeps the old file.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        return cancel(qt_error_string(errno));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void IgnoreFileSizeSignal()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
