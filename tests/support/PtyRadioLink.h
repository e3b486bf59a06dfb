#pragma once
// A RadioSimulator served on a pseudo-terminal pair, so that the program's real serial port class
// talks to it through the system's terminal driver. The program opens DevicePath(); the simulator
// reads and writes the master side from the event loop.
#include "RadioSimulator.h"
#include "SerialPortMap.h"

#include <QObject>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

class QSocketNotifier;

class PtyRadioLink : public QObject {
    Q_OBJECT
public:
    explicit PtyRadioLink(RadioSimulator &radio, QObject *parent = nullptr);
    ~PtyRadioLink() override;

    bool IsReady() const { return master_ >= 0; }
    QString DevicePath() const { return slavePath_; }
    // The ports of this machine as the program would see them, with COMn on this link.
    SerialPortMap PortMap(int portNumber = 1);
    // The line goes dead under the program's open port.
    void Unplug();

private:
    void OnReadable();
    void OnTransmit(const QByteArray &bytes);
    void CloseAll();

    RadioSimulator &radio_;
    int master_ = -1;
    int slaveHold_ = -1;  // keeps the pair up while the program has the slave closed
    QString slavePath_;
    QSocketNotifier *notifier_ = nullptr;
    QTemporaryDir dir_;
};

// The simulator on a thread of its own, served on a pseudo-terminal: it answers while the
// program's thread blocks in a wait, as a real radio does. The radio (without a parent) moves to
// the thread while it serves and returns to the thread that started it once Stop() has returned;
// read its state only then.
class PtyRadioThread : public QThread {
    Q_OBJECT
public:
    explicit PtyRadioThread(RadioSimulator &radio);
    ~PtyRadioThread() override;

    // Starts the thread and waits until the link is up; false when no pseudo-terminal opened.
    bool StartServing();
    void Stop();
    // COM1 on the link's device.
    SerialPortMap PortMap() const;

protected:
    void run() override;

private:
    RadioSimulator &radio_;
    QThread *home_ = nullptr;  // the radio's thread before it served
    QSemaphore up_;
    QString device_;
};
