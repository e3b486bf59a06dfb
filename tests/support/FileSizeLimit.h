#pragma once
// A full disk without root: while a FileSizeLimit lives, no file of this process may grow beyond
// the given size. A write that would cross it stores what fits and the next one fails with EFBIG,
// as a write onto a full file system fails with ENOSPC; the signal that would end the process
// is ignored meanwhile, as the program ignores it from its first line on (the start-up itself is
// tested in a child process, tst_file_size_limit). Nothing but the code under test should write
// files in that time.
#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &oldAction_);
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        limit.rlim_cur = bytes < oldLimit_.rlim_max ? bytes : oldLimit_.rlim_max;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool IsActive() const { return active_; }

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_{};
    bool active_ = false;
};
