#include "QtSerialPort.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString PortName(int portNumber, const QString &device)
{
    return QStringLiteral("COM%1 (%2)").arg(portNumber).arg(device);
}

// The group that owns the device node; empty when it cannot be told.
QString OwningGroup(const QString &device)
{
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) != 0)
        return {};
    if (const group *g = ::getgrgid(st.st_gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(st.st_gid);
}

bool MayReadAndWrite(const QString &device)
{
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

}  // namespace

QString SerialOpenErrorText(int portNumber, const QString &device, QSerialPort::SerialPortError error,
                            const QString &systemText)
{
    const QString port = PortName(portNumber, device);
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("Cannot open %1: the device does not exist.").arg(port);
    case QSerialPort::PermissionError:
        // The same error stands for a device that another program holds.
        if (MayReadAndWrite(device))
            return QStringLiteral("Cannot open %1: the device is in use by another program.").arg(port);
        if (const QString group = OwningGroup(device); !group.isEmpty())
            return QStringLiteral("Cannot open %1: permission denied. The user needs to be a member "
                                  "of the group \"%2\" that owns %3 (log in again after joining it).")
                .arg(port, group, device);
        return QStringLiteral("Cannot open %1: permission denied.").arg(port);
    default:
        return QStringLiteral("Cannot open %1: %2.").arg(port, systemText);
    }
}

QtSerialPort::QtSerialPort(SerialPortMap map, int language, QObject *parent)
    : SerialPort(parent), map_(std::move(map)), language_(language)
{
    connect(&port_, &QSerialPort::readyRead, this, [this] { NotifyDataReceived(); });
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::OnError);
}

QtSerialPort::~QtSerialPort()
{
    Close();
}

bool QtSerialPort::Open(int portNumber, const QString &settings)
{
    if (port_.isOpen()) {
        error_ = QStringLiteral("%1 is already open.").arg(name_);
        return false;
    }
    const std::optional<LineSettings> line = ParseLineSettings(settings);
    if (!line) {
        error_ = QStringLiteral("Invalid line settings \"%1\".").arg(settings);
        return false;
    }
    const QString device = map_.DevicePath(portNumber);
    if (device.isEmpty()) {
        error_ = NoSerialDeviceText(language_, portNumber);
        return false;
    }

    name_ = PortName(portNumber, device);
    port_.setPortName(device);
    port_.setBaudRate(line->baud);
    port_.setDataBits(static_cast<QSerialPort::DataBits>(line->dataBits));
    switch (line->parity) {
    case 'E': port_.setParity(QSerialPort::EvenParity); break;
    case 'O': port_.setParity(QSerialPort::OddParity); break;
    case 'M': port_.setParity(QSerialPort::MarkParity); break;
    case 'S': port_.setParity(QSerialPort::SpaceParity); break;
    default: port_.setParity(QSerialPort::NoParity); break;
    }
    port_.setStopBits(line->stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);

    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = SerialOpenErrorText(portNumber, device, port_.error(), port_.errorString());
        port_.clearError();
        return false;
    }
    port_.setDataTerminalReady(dtr_);
    port_.setRequestToSend(rts_);
    error_.clear();
    return true;
}

bool QtSerialPort::IsOpen() const
{
    return port_.isOpen();
}

void QtSerialPort::Close()
{
    if (port_.isOpen())
        port_.close();
}

void QtSerialPort::SetBufferSizes(int input, int /*output*/)
{
    // Writes are queued without a bound of their own; only the input side can be limited.
    port_.setReadBufferSize(input > 0 ? input : 0);
}

void QtSerialPort::SetDtr(bool on)
{
    dtr_ = on;
    if (port_.isOpen())
        port_.setDataTerminalReady(on);
}

void QtSerialPort::SetRts(bool on)
{
    rts_ = on;
    if (port_.isOpen())
        port_.setRequestToSend(on);
}

void QtSerialPort::DiscardBuffers()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::AllDirections);
}

bool QtSerialPort::Write(const QByteArray &bytes)
{
    if (!port_.isOpen()) {
        error_ = QStringLiteral("The port is not open.");
        return false;
    }
    if (port_.write(bytes) != bytes.size()) {
        error_ = QStringLiteral("%1: %2.").arg(name_, port_.errorString());
        return false;
    }
    port_.flush();
    return true;
}

int QtSerialPort::BytesAvailable() const
{
    return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

QByteArray QtSerialPort::Read(int count)
{
    if (!port_.isOpen() || count <= 0)
        return {};
    return port_.read(count);
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error)
{
    // Open reports its own failures; here only a port that breaks while in use.
    if (error == QSerialPort::NoError || !port_.isOpen())
        return;
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError
        || error == QSerialPort::WriteError) {
        error_ = QStringLiteral("%1: %2.").arg(name_, port_.errorString());
        emit PortFailed();
    }
}
