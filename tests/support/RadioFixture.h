#pragma once
// What every radio-link test starts from: a fresh program with scripted prompts, a recording main
// window, a simulated radio with a memory of its own, and short timings. Header only: it needs the
// app library, which only the tests that include it link.
#include "FakeMainWindowOps.h"
#include "ImageFiles.h"
#include "LinkSetup.h"
#include "Program.h"
#include "RadioSimulator.h"
#include "ScriptedPrompter.h"
#include "SimulatedSerialPort.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTimer>

#include <functional>
#include <memory>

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
    ScriptedPrompter prompter;
    FakeOps ops;
    FileState files;
    RadioSimulator radio;
    TransferSetup setup;
    int portsMade = 0;

    explicit RadioFixture(uint8_t bandCode = 0x31, quint32 seed = 1)
    {
        program.prompter = &prompter;
        radio.bandCode = bandCode;
        radio.memory = RadioMemory(seed, bandCode);
        setup.timings = ShortTimings();
        setup.portFactory = [this] {
            ++portsMade;
            return std::make_unique<SimulatedSerialPort>(radio);
        };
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
