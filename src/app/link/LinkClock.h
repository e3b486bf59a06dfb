#pragma once
// The time the serial link's waits run on. A transfer asks its clock for the time and for its
// timers and never waits in any other way, so a test can drive the time itself and tell to the
// millisecond when each packet went out, however slow the machine it runs on.
#include <QtGlobal>

#include <functional>
#include <memory>

class LinkTimer {
public:
    virtual ~LinkTimer() = default;
    // (Re)starts the timer: onTimeout runs `ms` from now (0: once the thread is free), and again
    // every `ms` after that for a repeating timer, until Stop().
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;

    std::function<void()> onTimeout;
};

class LinkClock {
public:
    virtual ~LinkClock() = default;
    // Milliseconds from a fixed moment; never goes back.
    virtual qint64 NowMs() const = 0;
    // A timer of the calling thread, stopped.
    virtual std::unique_ptr<LinkTimer> MakeTimer(bool repeating) = 0;
};

// The system's steady clock with precise timers of the thread's event loop.
std::shared_ptr<LinkClock> SystemLinkClock();
