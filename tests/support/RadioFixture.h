#pragma once
// What every radio-link test starts from: a fresh program with scripted prompts, a recording main
// window, a simulated radio with a memory of its own, and short timings. Header only: it needs the
// app library, which only the tests that include it link.
#include "FakeMainWindowOps.h"
#include "ImageFiles.h"
#include "LinkClock.h"
#include "LinkSetup.h"
#include "Program.h"
#include "RadioSimulator.h"
#include "ScriptedPrompter.h"
#include "SimulatedSerialPort.h"

#include <QApplication>
#include <QList>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

// A clock that only moves when the test moves it, so that a test can tell to the millisecond when
// a transfer acted, however slow the machine. Advance() runs the timers that fall due in time
// order and, after each, the work they queued on the thread (a simulated port's deliveries), as
// if that work took no time. A radio on the same clock (RadioSimulator::SetClock) paces its line
// and its delayed answers on it too. A transfer that runs inside a modal window is moved on with
// MoveWithEventLoop().
class ManualLinkClock : public LinkClock {
public:
    qint64 NowMs() const override { return now_; }
    std::unique_ptr<LinkTimer> MakeTimer(bool repeating) override
    {
        return std::make_unique<Timer>(*this, repeating);
    }

    // From now on every turn of the thread's event loop moves the clock 1 ms on, and nothing
    // else does: however long a turn takes, the transfer sees the same times. Not while the clock
    // is moving already (a window that one of its timers opened); a test moves it itself there.
    void MoveWithEventLoop()
    {
        driver_ = std::make_unique<QTimer>();
        QObject::connect(driver_.get(), &QTimer::timeout, [this] {
            if (!moving_)
                Advance(1);
        });
        driver_->start(0);
    }

    // Moves the clock `ms` on.
    void Advance(qint64 ms)
    {
        RunUntil([] { return false; }, ms);
    }
    // Moves the clock on until `done` holds, at most `limitMs`; true when it holds.
    bool RunUntil(const std::function<bool()> &done, qint64 limitMs)
    {
        const qint64 end = now_ + limitMs;
        const bool outer = !moving_;
        moving_ = true;
        const bool held = RunTimers(done, end);
        if (outer)
            moving_ = false;
        return held;
    }

private:
    struct Timer;

    bool RunTimers(const std::function<bool()> &done, qint64 end)
    {
        Settle();
        while (!done()) {
            Timer *next = nullptr;
            for (Timer *t : std::as_const(timers_)) {
                if (t->active && t->due <= end
                    && (!next || t->due < next->due
                        || (t->due == next->due && t->order < next->order)))
                    next = t;
            }
            if (!next) {
                // A handler may have moved the clock past this call's end itself.
                now_ = std::max(now_, end);
                return done();
            }
            now_ = next->due;
            if (next->repeating)
                next->Schedule(next->interval);
            else
                next->active = false;
            if (next->onTimeout)
                next->onTimeout();
            Settle();
        }
        return true;
    }

    struct Timer : LinkTimer {
        Timer(ManualLinkClock &clock, bool repeating) : clock(clock), repeating(repeating)
        {
            clock.timers_.append(this);
        }
        ~Timer() override { clock.timers_.removeOne(this); }
        void Start(int ms) override
        {
            interval = ms;
            Schedule(ms);
        }
        void Stop() override { active = false; }
        bool IsActive() const override { return active; }
        // A repeating timer of 0 ms ticks every millisecond, so that the clock moves on.
        void Schedule(int ms)
        {
            due = clock.now_ + (repeating ? std::max(ms, 1) : ms);
            order = ++clock.order_;
            active = true;
        }

        ManualLinkClock &clock;
        bool repeating;
        bool active = false;
        int interval = 0;
        qint64 due = 0;
        quint64 order = 0;
    };

    static void Settle()
    {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::sendPostedEvents();
    }

    qint64 now_ = 0;
    quint64 order_ = 0;
    QList<Timer *> timers_;
    bool moving_ = false;
    std::unique_ptr<QTimer> driver_;
};

// Fast, but with room for a loaded test machine: a reply is never late by accident.
inline LinkTimings ShortTimings()
{
    LinkTimings t;
    t.sendTick = 0;
    t.afterSend = 0;
    t.replyTimeout = 100;
    t.actNow = 1;
    t.beforeClose = 0;
    t.infoSendTick = 0;
    t.infoReplyTimeout = 150;
    t.infoEndTimeout = 5;
    t.infoRetryWait = 5;
    return t;
}

// A memory that tells every address apart, with the band code where the radio keeps it.
inline QByteArray RadioMemory(quint32 seed, uint8_t bandCode)
{
    QRandomGenerator random(seed);
    QByteArray memory(RadioSimulator::MemorySize, '\0');
    for (char &b : memory)
        b = char(random.bounded(256));
    memory[0x17] = char(bandCode);
    return memory;
}

struct RadioFixture {
    Program program;
    StrictPrompter prompter{program};  // a prompt nobody scripted fails the test
    FakeOps ops;
    FileState files;
    RadioSimulator radio;
    TransferSetup setup;
    int portsMade = 0;

    explicit RadioFixture(uint8_t bandCode = 0x31, quint32 seed = 1)
    {
        radio.bandCode = bandCode;
        radio.memory = RadioMemory(seed, bandCode);
        setup.timings = ShortTimings();
        setup.portFactory = [this] {
            ++portsMade;
            return std::make_unique<SimulatedSerialPort>(radio);
        };
    }

    // The transfer and the radio run on a clock that only the test moves, a turn of the event
    // loop a millisecond.
    std::shared_ptr<ManualLinkClock> UseManualClock()
    {
        auto clock = std::make_shared<ManualLinkClock>();
        setup.clock = clock;
        radio.SetClock(clock);
        clock->MoveWithEventLoop();
        return clock;
    }

    // Row r of the radio's memory.
    QByteArray RadioRow(int row) const { return radio.memory.mid(row * 16, 16); }
    QByteArray ImageRow(int row) const { return program.image.RadioImage.slice(row * 16, 16); }
};

// Runs `act` on the modal window of type T as soon as it shows; gives up when `owner` goes.
template <typename T>
void WhenModal(QObject *owner, std::function<void(T *)> act)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start();
}
