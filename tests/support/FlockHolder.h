#pragma once
// Another program that has a device open under the system's exclusive flock, as terminal
// programs take a serial port, writing no lock file: a child process that opens the device and
// holds it until the test lets it go.
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class FlockHolder {
public:
    explicit FlockHolder(const QString &device)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0)
            return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        const QByteArray path = QFile::encodeName(device);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only system calls from here on: the child holds the lock until its end of the
            // release pipe reads the test's close.
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            const char taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            if (::write(ready[1], &taken, 1) == 1 && taken) {
                char byte = 0;
                while (::read(release[0], &byte, 1) < 0 && errno == EINTR) {}
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char taken = 0;
        ssize_t got = -1;
        do
            got = pid_ > 0 ? ::read(ready[0], &taken, 1) : 0;
        while (got < 0 && errno == EINTR);
        holds_ = got == 1 && taken == 1;
        ::close(ready[0]);
    }
    ~FlockHolder() { Release(); }
    FlockHolder(const FlockHolder &) = delete;
    FlockHolder &operator=(const FlockHolder &) = delete;

    // The child took the lock: no one else held the device.
    bool Holds() const { return holds_; }

    // The child closes the device and ends.
    void Release()
    {
        if (release_ >= 0)
            ::close(release_);
        release_ = -1;
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        }
        pid_ = -1;
        holds_ = false;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};
