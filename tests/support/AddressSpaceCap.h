#pragma once
// A read that must stay bounded, tried on an endless file (/dev/zero) or a huge one: should the
// bound ever go, the read would fill the machine's memory before the test saw anything. While an
// AddressSpaceCap lives, the process may map at most `room` bytes beyond what it has mapped
// already, so such a read fails at once: the allocation fails (std::bad_alloc, or the
// sanitizer's out-of-memory report) and the test ends there, leaving no core file. The cap is
// counted from the mapped size of the moment, which a sanitizer build has made huge at start-up
// by reserving its shadow memory, so it holds in both builds.
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

class AddressSpaceCap {
public:
    explicit AddressSpaceCap(rlim_t room = rlim_t(512) << 20)
    {
        ::getrlimit(RLIMIT_AS, &oldLimit_);
        ::getrlimit(RLIMIT_CORE, &oldCore_);
        const rlim_t mapped = Mapped();
        if (mapped == 0)
            return;
        rlimit limit = oldLimit_;
        const rlim_t wanted = mapped + room;
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
            limit.rlim_cur = limit.rlim_max;
        else
            limit.rlim_cur = wanted;
        if (oldLimit_.rlim_cur != RLIM_INFINITY && oldLimit_.rlim_cur <= limit.rlim_cur) {
            active_ = true;  // a closer cap is in force already
            return;
        }
        active_ = ::setrlimit(RLIMIT_AS, &limit) == 0;
        changed_ = active_;
        const rlimit noCore{0, oldCore_.rlim_max};
        ::setrlimit(RLIMIT_CORE, &noCore);
    }
    ~AddressSpaceCap()
    {
        if (changed_)
            ::setrlimit(RLIMIT_AS, &oldLimit_);
        ::setrlimit(RLIMIT_CORE, &oldCore_);
    }
    AddressSpaceCap(const AddressSpaceCap &) = delete;
    AddressSpaceCap &operator=(const AddressSpaceCap &) = delete;

    bool IsActive() const { return active_; }

private:
    // The process's mapped size in bytes, 0 when unknown.
    static rlim_t Mapped()
    {
        std::FILE *statm = std::fopen("/proc/self/statm", "r");
        if (!statm)
            return 0;
        unsigned long pages = 0;
        const bool read = std::fscanf(statm, "%lu", &pages) == 1;
        std::fclose(statm);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        return read && pageSize > 0 ? rlim_t(pages) * rlim_t(pageSize) : 0;
    }

    rlimit oldLimit_{};
    rlimit oldCore_{};
    bool active_ = false;
    bool changed_ = false;
};
