#include "PtyRadioLink.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <termios.h>
#include <unistd.h>

PtyRadioLink::PtyRadioLink(RadioSimulator &radio, QObject *parent) : QObject(parent), radio_(radio)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return;
    // The serial port class opens the slave only once it is raw.
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    master_ = master;
    slaveHold_ = slave;
    slavePath_ = QString::fromLocal8Bit(name);

    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyRadioLink::OnReadable);
    connect(&radio_, &RadioSimulator::Transmit, this, &PtyRadioLink::OnTransmit);
    connect(&radio_, &RadioSimulator::Unplugged, this, &PtyRadioLink::Unplug);
}

PtyRadioLink::~PtyRadioLink()
{
    CloseAll();
}

SerialPortMap PtyRadioLink::PortMap(int portNumber)
{
    const QString file = dir_.filePath(QStringLiteral("ports.ini"));
    QFile ini(file);
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write(QStringLiteral("COM%1=%2\n").arg(portNumber).arg(slavePath_).toLocal8Bit());
    ini.close();
    return SerialPortMap({}, file);
}

void PtyRadioLink::OnReadable()
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            radio_.Feed(QByteArray(buffer, int(n)));
            if (master_ < 0)
                return;  // the radio pulled the plug meanwhile
            continue;
        }
        return;  // EAGAIN: all read
    }
}

void PtyRadioLink::OnTransmit(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            // The terminal's buffer is full: wait for room rather than spin.
            pollfd room{master_, POLLOUT, 0};
            if (::poll(&room, 1, 1000) <= 0)
                return;
        } else if (n < 0 && errno != EINTR) {
            return;
        }
    }
}

void PtyRadioLink::Unplug()
{
    CloseAll();
}

void PtyRadioLink::CloseAll()
{
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (master_ >= 0)
        ::close(master_);
    if (slaveHold_ >= 0)
        ::close(slaveHold_);
    master_ = -1;
    slaveHold_ = -1;
}

PtyRadioThread::PtyRadioThread(RadioSimulator &radio) : radio_(radio) {}

PtyRadioThread::~PtyRadioThread()
{
    Stop();
}

bool PtyRadioThread::StartServing()
{
    home_ = radio_.thread();
    radio_.moveToThread(this);
    start();
    up_.acquire();
    return !device_.isEmpty();
}

void PtyRadioThread::Stop()
{
    quit();
    wait();
    // A line timer still running comes back with the radio as a queued call that starts it again
    // here; run it now, so that a radio destroyed before the next event loop turn takes it along.
    if (QThread::currentThread() == radio_.thread()) {
        QCoreApplication::sendPostedEvents(&radio_, QEvent::MetaCall);
        for (QObject *part : radio_.findChildren<QObject *>())
            QCoreApplication::sendPostedEvents(part, QEvent::MetaCall);
    }
}

SerialPortMap PtyRadioThread::PortMap() const
{
    return SerialPortMap({SerialDevice{device_, {}, {}, false}}, {});
}

void PtyRadioThread::run()
{
    // A real radio answers on time whatever the computer does. Where the system allows it, the
    // simulated one runs ahead of every ordinary thread, so that a busy machine delays the
    // program and the terminal driver, not the radio; elsewhere it runs as any other thread.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    {
        PtyRadioLink link(radio_);
        device_ = link.IsReady() ? link.DevicePath() : QString();
        up_.release();
        if (link.IsReady())
            exec();
    }
    // The radio goes back to the thread that started it, its line timer with it, so that its
    // owner may read it, go on with it and destroy it there, a pump still running included.
    radio_.moveToThread(home_);
}
