#include "SimulatedSerialPort.h"

#include <QTimer>

SimulatedSerialPort::SimulatedSerialPort(RadioSimulator &radio, QObject *parent)
    : SerialPort(parent), radio_(&radio)
{
    // The radio sends from events of its own (a packet that has come, a timer of its line), so
    // its bytes are in the input buffer from that moment, as a driver would have them: a reply
    // due before a time-out of the program is there when the time-out runs, however late the
    // thread got to both.
    connect(&radio, &RadioSimulator::Transmit, this, &SimulatedSerialPort::Deliver);
    connect(&radio, &RadioSimulator::Unplugged, this, &SimulatedSerialPort::OnUnplugged);
}

SimulatedSerialPort::~SimulatedSerialPort()
{
    Close();
}

void SimulatedSerialPort::Log(const QString &event)
{
    if (radio_)
        radio_->portLog << event;
}

bool SimulatedSerialPort::Open(int portNumber, const QString &settings)
{
    Log(QStringLiteral("Open COM%1 %2").arg(portNumber).arg(settings));
    const QString name = QStringLiteral("COM%1 (simulated radio)").arg(portNumber);
    if (open_) {
        error_ = QStringLiteral("%1 is already open.").arg(name);
        return false;
    }
    if (!radio_ || !ParseLineSettings(settings)) {
        error_ = QStringLiteral("Invalid line settings \"%1\".").arg(settings);
        return false;
    }
    if (!radio_->refuseOpen.isEmpty()) {
        error_ = radio_->refuseOpen;
        return false;
    }
    if (radio_->unplugged()) {
        error_ = QStringLiteral("Cannot open %1: the device does not exist.").arg(name);
        return false;
    }
    if (!radio_->Attach(this)) {
        error_ = QStringLiteral("Cannot open %1: the device is in use by another program.").arg(name);
        return false;
    }
    portNumber_ = portNumber;
    open_ = true;
    input_.clear();
    error_.clear();
    DriveLines(dtr_.value_or(true), rts_.value_or(true));
    return true;
}

void SimulatedSerialPort::DriveLines(bool dtr, bool rts)
{
    if (!radio_)
        return;
    radio_->dtr = dtr;
    radio_->rts = rts;
}

void SimulatedSerialPort::Close()
{
    if (!open_)
        return;
    open_ = false;
    input_.clear();
    Log(QStringLiteral("Close"));
    DriveLines(false, false);
    if (radio_)
        radio_->Detach(this);
}

void SimulatedSerialPort::SetBufferSizes(int input, int output)
{
    inputBufferSize_ = input;
    Log(QStringLiteral("Buffers %1 %2").arg(input).arg(output));
}

void SimulatedSerialPort::SetDtr(bool on)
{
    Log(on ? QStringLiteral("DTR on") : QStringLiteral("DTR off"));
    dtr_ = on;
    if (open_ && radio_)
        radio_->dtr = on;
}

void SimulatedSerialPort::SetRts(bool on)
{
    Log(on ? QStringLiteral("RTS on") : QStringLiteral("RTS off"));
    rts_ = on;
    if (open_ && radio_)
        radio_->rts = on;
}

void SimulatedSerialPort::DiscardBuffers()
{
    input_.clear();
}

bool SimulatedSerialPort::Write(const QByteArray &bytes)
{
    if (!open_) {
        error_ = QStringLiteral("The port is not open.");
        return false;
    }
    // Once written the bytes are on the line, even if the port closes before they arrive.
    QTimer::singleShot(0, radio_.data(), [radio = radio_, bytes] {
        if (radio)
            radio->Feed(bytes);
    });
    return true;
}

QByteArray SimulatedSerialPort::Read(int count)
{
    if (count <= 0)
        return {};
    const QByteArray taken = input_.left(count);
    input_.remove(0, taken.size());
    return taken;
}

void SimulatedSerialPort::Deliver(const QByteArray &bytes)
{
    if (!open_)
        return;
    // A full input buffer drops what does not fit, as the driver would.
    const int room = inputBufferSize_ > 0 ? inputBufferSize_ - int(input_.size()) : int(bytes.size());
    input_.append(bytes.left(qMax(0, room)));
    NotifyDataReceived();
}

void SimulatedSerialPort::OnUnplugged()
{
    if (!open_)
        return;
    error_ = QStringLiteral("COM%1 (simulated radio): the device was unplugged.").arg(portNumber_);
    open_ = false;
    input_.clear();
    if (radio_)
        radio_->Detach(this);
    emit PortFailed();
}
