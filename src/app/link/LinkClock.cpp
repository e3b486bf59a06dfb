/*
 * Provides the real-time implementations: SystemTimer wraps a precise QTimer, single-shot unless
 * repeating, and forwards each timeout to onTimeout. SystemClock counts milliseconds from its own
 * construction. SystemLinkClock hands every caller the same shared clock.
 */
#include "LinkClock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class SystemTimer : public LinkTimer {
public:
    explicit SystemTimer(bool repeating)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(!repeating);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // If no handler is set, a timeout does nothing.
            if (onTimeout)
                onTimeout();
        });
    }
    void Start(int ms) override { timer_.start(ms); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class SystemClock : public LinkClock {
public:
    SystemClock() { start_.start(); }
    qint64 NowMs() const override { return start_.elapsed(); }
    std::unique_ptr<LinkTimer> MakeTimer(bool repeating) override
    {
        return std::make_unique<SystemTimer>(repeating);
    }

private:
    QElapsedTimer start_;
};

}  // namespace

std::shared_ptr<LinkClock> SystemLinkClock()
{
    // Created on the first call and shared from then on, so every session measures from the same
    // start.
    static const std::shared_ptr<LinkClock> clock = std::make_shared<SystemClock>();
    return clock;
}
