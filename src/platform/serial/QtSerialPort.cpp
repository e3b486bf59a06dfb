#include "QtSerialPort.h"

#include "PortLocks.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The port's own texts, by their English number.
constexpr int TextNoDevice = 12181;
constexpr int TextInUse = 12182;
constexpr int TextNotInGroup = 12183;  // %1 the port, %2 the group, %3 the device
constexpr int TextPermissionDenied = 12184;
constexpr int TextCannotOpen = 12185;
constexpr int TextAlreadyOpen = 12186;
constexpr int TextBadLineSettings = 12187;  // %1 the port, %2 the settings
constexpr int TextPortNotOpen = 12188;
constexpr int TextNoPortOpened = 12189;
constexpr int TextCommunicationFailed = 12190;
constexpr int TextOrphanedLock = 12192;  // %1 the port, %2 the lock file
constexpr int TextUnsearchableLocks = 12193;  // %1 the port, %2 the lock folder
constexpr int TextNotSerialPort = 12194;

// A text of ours followed, on a line of its own, by the system's description of the failure.
QString WithSystemText(const QString &text, const QString &systemText)
{
    const QString detail = systemText.trimmed();
    return detail.isEmpty() ? text : text + u'\n' + detail;
}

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

// The name the device is opened by: the node itself, every link on the way resolved. The serial
// port library locks a device under the name it is opened by, and the system's exclusive mode
// keeps nobody out who runs as root, so every name of one device (its node, a by-id link, a link
// of the user's own) must come to the same one. A path that leads nowhere stays as it is, for the
// open to say why.
QString DeviceNode(const QString &device)
{
    const QString node = QFileInfo(device).canonicalFilePath();
    return node.isEmpty() ? device : node;
}

bool MayReadAndWrite(const QString &device)
{
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

// How the serial port library would class a failure of the system to open a device.
QSerialPort::SerialPortError OpenErrorOf(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO: return QSerialPort::DeviceNotFoundError;
    case EACCES:
    case EPERM:
    case EBUSY: return QSerialPort::PermissionError;
    default: return QSerialPort::OpenError;
    }
}

}  // namespace

QString SerialOpenErrorText(int language, int portNumber, const QString &device,
                            QSerialPort::SerialPortError error, const QString &systemText)
{
    const QString port = PortName(portNumber, device);
    const auto text = [language](int n) { return Text(language, n); };
    QString reason;
    switch (error) {
    case QSerialPort::DeviceNotFoundError: reason = text(TextNoDevice).arg(port); break;
    case QSerialPort::PermissionError:
        // The same error stands for a device that another program holds.
        if (MayReadAndWrite(device))
            reason = text(TextInUse).arg(port);
        else if (const QString group = OwningGroup(device); !group.isEmpty())
            reason = text(TextNotInGroup).arg(port, group, device);
        else
            reason = text(TextPermissionDenied).arg(port);
        break;
    default: reason = text(TextCannotOpen).arg(port); break;
    }
    return WithSystemText(reason, systemText);
}

QtSerialPort::QtSerialPort(SerialPortMap map, int language, QObject *parent)
    : SerialPort(parent), map_(std::move(map)), language_(language),
      lockFolders_(PortLocks::StandardFolders())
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
        error_ = Text(language_, TextAlreadyOpen).arg(name_);
        return false;
    }
    const QString device = map_.DevicePath(portNumber);
    const std::optional<LineSettings> line = ParseLineSettings(settings);
    if (!line) {
        const QString port = device.isEmpty() ? QStringLiteral("COM%1").arg(portNumber)
                                              : PortName(portNumber, device);
        error_ = Text(language_, TextBadLineSettings).arg(port, settings);
        return false;
    }
    if (device.isEmpty()) {
        error_ = NoSerialDeviceText(language_, portNumber);
        return false;
    }

    name_ = PortName(portNumber, device);
    const QString node = DeviceNode(device);
    // The serial port library takes its own lock under the node's name only, and counts every
    // lock that is not in its own form, or not of its own program, as stale: it would delete the
    // lock of a terminal program that has the device open and read beside it. A lock of any form,
    // under the name the user gave or the node's, keeps the port while its process runs.
    const PortLocks::Finding lock = PortLocks::LookFor(lockFolders_, {device, node});
    if (lock.kind == PortLocks::Finding::Held) {
        RefuseInUse();
        return false;
    }
    if (lock.kind == PortLocks::Finding::Unsearchable) {
        error_ = WithSystemText(Text(language_, TextUnsearchableLocks).arg(name_, lock.folder),
                                qt_error_string(lock.error));
        return false;
    }
    if (!TakeDevice(portNumber, device, node))
        return false;
    port_.setPortName(node);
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
        // The device itself opened above, so a refusal of access here comes from the library's
        // lock. A lock that no running program owns is not deleted: its program may run where
        // its id means nothing (another container), and the library counts it stale once it
        // has aged.
        const QString orphaned = port_.error() == QSerialPort::PermissionError
            ? PortLocks::OrphanedLock(lockFolders_, node)
            : QString();
        error_ = orphaned.isEmpty()
            ? SerialOpenErrorText(language_, portNumber, device, port_.error(), port_.errorString())
            : WithSystemText(Text(language_, TextOrphanedLock).arg(name_, orphaned),
                             qt_error_string(EBUSY));
        port_.clearError();
        ReleaseDevice();
        return false;
    }
    // Only the lines that were set: writing a line nobody set would switch off what the system
    // switched on when it opened the port, and a cable that draws its power from DTR and RTS
    // would go dead.
    if (dtr_)
        port_.setDataTerminalReady(*dtr_);
    if (rts_)
        port_.setRequestToSend(*rts_);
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
    ReleaseDevice();
}

bool QtSerialPort::TakeDevice(int portNumber, const QString &device, const QString &node)
{
    const auto fail = [&](int code) {
        error_ = SerialOpenErrorText(language_, portNumber, device, OpenErrorOf(code),
                                     qt_error_string(code));
        return false;
    };
    const auto notSerialPort = [this] {
        error_ =
            WithSystemText(Text(language_, TextNotSerialPort).arg(name_), qt_error_string(ENOTTY));
        return false;
    };
    // Only a device is opened: a pipe, a file or a folder in its place is no port. The open waits
    // neither for the line's carrier nor for anything else.
    const QByteArray path = QFile::encodeName(node);
    struct stat named {};
    if (::stat(path.constData(), &named) != 0)
        return fail(errno);
    if (!S_ISCHR(named.st_mode))
        return notSerialPort();
    int fd = -1;
    do
        fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != named.st_rdev) {
        ::close(fd);
        return fail(ENOTTY);  // replaced between the look and the open
    }
    // A device that is no terminal (/dev/null, /dev/zero) is let go before the serial port library
    // opens it or writes a lock for it.
    termios line{};
    if (::tcgetattr(fd, &line) != 0) {
        const int code = errno;
        ::close(fd);
        return code == ENOTTY ? notSerialPort() : fail(code);
    }
    // Terminal programs take the device by flock and write no lock file; the system's
    // exclusive mode keeps no one out who runs as root. The flock is held until the port
    // closes, so that a program started meanwhile finds the device taken.
    int locked = -1;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            RefuseInUse();
            return false;
        }
        return fail(code);
    }
    deviceLock_ = fd;
    return true;
}

void QtSerialPort::RefuseInUse()
{
    error_ = WithSystemText(Text(language_, TextInUse).arg(name_), qt_error_string(EBUSY));
}

void QtSerialPort::ReleaseDevice()
{
    if (deviceLock_ >= 0)
        ::close(deviceLock_);
    deviceLock_ = -1;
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
        error_ = name_.isEmpty() ? Text(language_, TextNoPortOpened)
                                 : Text(language_, TextPortNotOpen).arg(name_);
        return false;
    }
    if (port_.write(bytes) != bytes.size()) {
        error_ = CommunicationFailedText();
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
        error_ = CommunicationFailedText();
        emit PortFailed();
    }
}

QString QtSerialPort::CommunicationFailedText() const
{
    return WithSystemText(Text(language_, TextCommunicationFailed).arg(name_), FailureReason());
}

QString QtSerialPort::FailureReason() const
{
    // The serial port library describes a read that came back empty, as one from a device that
    // has gone comes back, by whatever error code an earlier call left behind. So the device is
    // asked once more: one that has gone (unplugged, hung up) refuses every request, and this
    // request's own code says why.
    termios settings{};
    errno = 0;
    if (port_.isOpen() && ::tcgetattr(port_.handle(), &settings) != 0)
        return qt_error_string(errno);
    // The device still answers: the library's own description stands, except for a failed read,
    // whose code may be a leftover.
    return port_.error() == QSerialPort::ReadError ? QString() : port_.errorString();
}
