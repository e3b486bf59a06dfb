#pragma once
// Files that a reader of the program's data files must refuse without harm: a named pipe that
// nobody writes to, and a sound compressed stream whose payload is longer than any such file.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opening the pipe for reading blocks until a writer comes. A guard thread opens the write end
// once a grace time has passed, so that code which wrongly opens the pipe is released again and
// the test fails on what it sees instead of hanging.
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

private:
    void Guard(std::chrono::milliseconds grace)
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, grace, [this] { return stop_; }))
            return;
        // A non-blocking open for writing succeeds only while a reader has the pipe open.
        while (!stop_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);  // the reader sees the end of the file
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
    }

    QByteArray path_;
    bool ready_ = false;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread guard_;
};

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
