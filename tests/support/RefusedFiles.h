#pragma once
// Files that a reader or writer of the program's data files must refuse without harm: a named
// pipe that nobody else opens, a device node of our own, and a sound compressed stream whose
// payload is longer than any such file.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Opening the pipe blocks until the other end comes. A guard thread opens the other end once a
// grace time has passed, so that code which wrongly opens the pipe is released again (what it
// writes is drained) and the test fails on what it sees instead of hanging.
class NamedPipe {
public:
    explicit NamedPipe(const QString &path, std::chrono::milliseconds grace = std::chrono::seconds(2))
        : path_(QFile::encodeName(path))
    {
        ready_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (ready_)
            guard_ = std::thread([this, grace] { Guard(grace); });
    }
    ~NamedPipe()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (guard_.joinable())
            guard_.join();
        if (ready_)
            ::unlink(path_.constData());
    }
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    bool IsReady() const { return ready_; }
    // Someone had opened the pipe for reading and waited until the guard gave it a writer.
    bool WasOpenedForReading() const { return released_; }
    // Someone had opened the pipe for writing and waited until the guard gave it a reader.
    bool WasOpenedForWriting() const { return drained_; }

private:
    void Guard(std::chrono::milliseconds grace)
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, grace, [this] { return stop_; }))
            return;
        while (!stop_) {
            // A non-blocking open for writing succeeds only while a reader has the pipe open.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);  // the reader sees the end of the file
                return;
            }
            // A non-blocking open for reading always succeeds and releases a waiting writer; a
            // read then ends at once (0) only when there is no writer.
            const int reader = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (reader >= 0 && Drain(reader, lock)) {
                drained_ = true;
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
    }

    // Reads until the writers are gone; false (and nothing read) when there were none. Closes fd.
    bool Drain(int fd, std::unique_lock<std::mutex> &lock)
    {
        bool writer = false;
        char buffer[4096];
        while (!stop_) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0 || (n < 0 && errno == EAGAIN)) {
                writer = true;
                if (n < 0)
                    wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return stop_; });
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        ::close(fd);
        return writer;
    }

    QByteArray path_;
    bool ready_ = false;
    std::atomic<bool> released_{false};
    std::atomic<bool> drained_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread guard_;
};

// A character device of our own that acts as the system's null device: what a faulty writer
// would replace or write into is this node in a test folder, never a file of the system. False
// where the test may not make device nodes.
inline bool MakeNullDevice(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// What a name is, without following a link: its kind, identity and, for a link, its target; for
// comparing a name before and after something that must leave it alone.
inline QString LookAt(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return QStringLiteral("nothing");
    QString look = QStringLiteral("mode %1 inode %2 device %3 size %4")
                       .arg(st.st_mode, 0, 8)
                       .arg(st.st_ino)
                       .arg(st.st_rdev)
                       .arg(st.st_size);
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(native.constData(), target, sizeof target);
        look += QStringLiteral(" -> ") + QFile::decodeName(QByteArray(target, n < 0 ? 0 : int(n)));
    }
    return look;
}

// One expansion pass that holds together and puts `length` zero bytes: flags of seven zeros each
// and no literals. CompressBytes itself never packs a payload longer than the expander's bound.
inline QByteArray ZeroRunStream(int length)
{
    const int flagCount = (length + 6) / 7;
    const int L = 4 + flagCount;  // B, n and the flags
    QByteArray stream;
    stream.append(char(L >> 16)).append(char(L >> 8)).append(char(L));
    stream.append('\0');  // B
    stream.append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    stream.append(QByteArray(flagCount, char(0x7F)));
    stream.append('\x01');  // one pass
    return stream;
}
