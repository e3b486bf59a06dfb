#include "FlockHolder.h"
#include "PortLocks.h"
#include "PortMapFiles.h"
#include "QtSerialPort.h"
#include "SerialPort.h"
#include "SerialPortMap.h"
#include "StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The modem lines of one pseudo-terminal as the serial port library asks for them. A
// pseudo-terminal has no modem lines of its own, so the requests on the watched device are
// answered here, on lines that start as a serial driver leaves them when it opens a port: DTR
// and RTS on. Every other request, and every request on another device, goes to the system.
struct ModemLines {
    dev_t device = 0;  // the watched device; 0: none
    int lines = 0;
    int calls = 0;        // requests of any kind on the watched device
    QStringList changes;  // "DTR on", "RTS off", ... in the order asked

    void Watch(const QString &path)
    {
        struct stat st {};
        device = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_rdev : 0;
        Opened();
    }
    // The port is about to be opened: the lines as the driver raises them, nothing asked yet.
    void Opened()
    {
        lines = TIOCM_DTR | TIOCM_RTS;
        calls = 0;
        changes.clear();
    }
    void Change(int bits, bool on)
    {
        for (const auto &[bit, name] : {std::pair{TIOCM_DTR, "DTR"}, std::pair{TIOCM_RTS, "RTS"}}) {
            if (bits & bit)
                changes << QStringLiteral("%1 %2").arg(name, on ? "on" : "off");
        }
        lines = on ? (lines | bits) : (lines & ~bits);
    }
    bool Is(int fd) const
    {
        struct stat st {};
        return device != 0 && ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device;
    }
};
ModemLines modemLines;

// A device whose exclusive mode the system does not grant, as it grants none against root: only
// the serial port library's own lock keeps a second opener out.
dev_t noExclusiveMode = 0;

bool IsDevice(int fd, dev_t device)
{
    struct stat st {};
    return device != 0 && ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device;
}

dev_t DeviceOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_rdev : 0;
}

QString RequestName(unsigned long request)
{
    static const QList<std::pair<unsigned long, const char *>> names = {
        {TCGETS, "TCGETS"},       {TCSETS, "TCSETS"},           {TCSETSW, "TCSETSW"},
        {TCSETSF, "TCSETSF"},     {TCFLSH, "TCFLSH"},           {TCSBRK, "TCSBRK"},
        {TCXONC, "TCXONC"},       {TIOCEXCL, "TIOCEXCL"},       {TIOCNXCL, "TIOCNXCL"},
        {TIOCGEXCL, "TIOCGEXCL"}, {TIOCMGET, "TIOCMGET"},       {TIOCMSET, "TIOCMSET"},
        {TIOCMBIS, "TIOCMBIS"},   {TIOCMBIC, "TIOCMBIC"},       {FIONREAD, "FIONREAD"},
        {TIOCOUTQ, "TIOCOUTQ"},   {TIOCGSERIAL, "TIOCGSERIAL"}, {TIOCSSERIAL, "TIOCSSERIAL"},
    };
    for (const auto &[number, name] : names) {
        if (number == request)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("ioctl 0x%1").arg(request, 0, 16);
}

// Every request made on one device while it is watched, by whoever makes it: the ioctls, and the
// terminal calls of the C library, which reach the driver by a way of their own.
struct DeviceRequests {
    dev_t device = 0;  // 0: none watched
    QStringList seen;

    void Note(int fd, const char *call)
    {
        if (IsDevice(fd, device))
            seen << QString::fromLatin1(call);
    }
    void Note(int fd, unsigned long request)
    {
        if (IsDevice(fd, device))
            seen << RequestName(request);
    }
    // The requests seen that do more than ask: that set, flush, lock or drive the device. A request
    // without a name here counts among them.
    QStringList Changing() const
    {
        static const QStringList asking = {"tcgetattr", "TCGETS",   "TIOCGEXCL",
                                           "TIOCMGET",  "FIONREAD", "TIOCOUTQ"};
        QStringList changing = seen;
        changing.removeIf([](const QString &request) { return asking.contains(request); });
        return changing;
    }
};
DeviceRequests deviceRequests;

// The node whose next look, by stat, finds the device `replacedBy` in its place: the node was
// replaced between the look and the open.
QByteArray replacedNode;
dev_t replacedBy = 0;

template <typename Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int stat(const char *path, struct stat *st) noexcept
{
    static const auto system = Next<int (*)(const char *, struct stat *)>("stat");
    const int result = system(path, st);
    if (result == 0 && !replacedNode.isEmpty() && replacedNode == path) {
        st->st_rdev = replacedBy;
        replacedNode.clear();
    }
    return result;
}

extern "C" int tcgetattr(int fd, termios *settings) noexcept
{
    static const auto system = Next<int (*)(int, termios *)>("tcgetattr");
    deviceRequests.Note(fd, "tcgetattr");
    return system(fd, settings);
}

extern "C" int tcsetattr(int fd, int when, const termios *settings) noexcept
{
    static const auto system = Next<int (*)(int, int, const termios *)>("tcsetattr");
    deviceRequests.Note(fd, "tcsetattr");
    return system(fd, when, settings);
}

extern "C" int tcflush(int fd, int queue) noexcept
{
    static const auto system = Next<int (*)(int, int)>("tcflush");
    deviceRequests.Note(fd, "tcflush");
    return system(fd, queue);
}

extern "C" int tcflow(int fd, int action) noexcept
{
    static const auto system = Next<int (*)(int, int)>("tcflow");
    deviceRequests.Note(fd, "tcflow");
    return system(fd, action);
}

extern "C" int tcsendbreak(int fd, int duration) noexcept
{
    static const auto system = Next<int (*)(int, int)>("tcsendbreak");
    deviceRequests.Note(fd, "tcsendbreak");
    return system(fd, duration);
}

extern "C" int tcdrain(int fd)
{
    static const auto system = Next<int (*)(int)>("tcdrain");
    deviceRequests.Note(fd, "tcdrain");
    return system(fd);
}

// Every ioctl of this test program, the serial port library's included, passes here.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list args;
    va_start(args, request);
    void *arg = va_arg(args, void *);
    va_end(args);
    static const auto system = Next<int (*)(int, unsigned long, void *)>("ioctl");
    deviceRequests.Note(fd, request);
    if (request == TIOCEXCL && IsDevice(fd, noExclusiveMode))
        return 0;
    if (!modemLines.Is(fd))
        return system(fd, request, arg);
    ++modemLines.calls;
    int *bits = static_cast<int *>(arg);
    switch (request) {
    case TIOCMGET: *bits = modemLines.lines; return 0;
    case TIOCMBIS: modemLines.Change(*bits & (TIOCM_DTR | TIOCM_RTS), true); return 0;
    case TIOCMBIC: modemLines.Change(*bits & (TIOCM_DTR | TIOCM_RTS), false); return 0;
    case TIOCMSET:
        modemLines.Change(*bits & (TIOCM_DTR | TIOCM_RTS), true);
        modemLines.Change(~*bits & (TIOCM_DTR | TIOCM_RTS), false);
        return 0;
    default: return system(fd, request, arg);
    }
}

namespace {

SerialDevice Dev(const QString &path, bool usb = false, const QString &stableName = {},
                 const QString &description = {})
{
    return {path, stableName, description, usb};
}

// The descriptors this process has open; -1 when they cannot be counted.
int OpenDescriptors()
{
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(dir);
    return count;
}

// Whether anything has opened a file since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString &path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0
            && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool Watching() const { return fd_ >= 0; }
    bool Opened() const
    {
        alignas(inotify_event) char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
};

// What `run` gives as an ordinary user, whom a folder without search permission keeps out: in a
// child that takes on the user "nobody" where the test runs as root. Nullopt when no ordinary
// user can be taken on.
std::optional<QByteArray> AsOrdinaryUser(const std::function<QByteArray()> &run)
{
    if (::geteuid() != 0)
        return run();
    const passwd *nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    int answer[2];
    if (::pipe(answer) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const QByteArray bytes = run();
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::write(answer[1], bytes.constData() + sent, bytes.size() - sent);
            if (n <= 0 && errno != EINTR)
                ::_exit(3);
            sent += n > 0 ? n : 0;
        }
        ::_exit(0);
    }
    ::close(answer[1]);
    QByteArray bytes;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(answer[0], buffer, sizeof buffer)) != 0) {
        if (n > 0)
            bytes.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    ::close(answer[0]);
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (child < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 2))
        return std::nullopt;
    return bytes;
}

// A pseudo-terminal pair: the test holds the master, the port under test opens the slave.
struct Pty {
    int master = -1;
    QString slave;

    Pty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        slave = QString::fromLocal8Bit(::ptsname(master));
        const int fd = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        termios t {};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        ::close(fd);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
    QByteArray ReadMaster(int count)
    {
        QByteArray got;
        for (int tries = 0; tries < 100 && got.size() < count; ++tries) {
            char buf[64];
            const int flags = ::fcntl(master, F_GETFL);
            ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, int(n));
            else
                QTest::qWait(10);
        }
        return got;
    }
};

}  // namespace

class TestSerial : public QObject {
    Q_OBJECT
private slots:
    void lineSettings_data();
    void lineSettings();
    void stableOrder();
    void overridesPinNumbers();
    void atMostTwentyPorts();
    void portOverPseudoTerminal();
    void oneDeviceUnderTwoNames();
    void anotherProgramsLock_data();
    void anotherProgramsLock();
    void anotherProgramsFlock_data();
    void anotherProgramsFlock();
    void flockHeldWhileOpen();
    void notASerialPort_data();
    void notASerialPort();
    void orphanedLibraryLock_data();
    void orphanedLibraryLock();
    void unsearchableLockFolder_data();
    void unsearchableLockFolder();
    void modemLinesOnlyAsSet_data();
    void modemLinesOnlyAsSet();
    void openFailuresNameThePort();
    void openFailureTexts_data();
    void openFailureTexts();
    void portTextsInTheLanguage_data();
    void portTextsInTheLanguage();
};

void TestSerial::lineSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("stopBits");
    QTest::newRow("transfer") << "9600,N,8,1" << true << 1;
    QTest::newRow("probe") << "9600,N,8,2" << true << 2;
    QTest::newRow("lower-case parity") << "9600,e,7,1" << true << 1;
    QTest::newRow("three fields") << "9600,N,8" << false << 0;
    QTest::newRow("no baud") << ",N,8,1" << false << 0;
    QTest::newRow("bad parity") << "9600,Q,8,1" << false << 0;
    QTest::newRow("nine data bits") << "9600,N,9,1" << false << 0;
    QTest::newRow("three stop bits") << "9600,N,8,3" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestSerial::lineSettings()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, stopBits);
    const std::optional<LineSettings> s = ParseLineSettings(text);
    QCOMPARE(s.has_value(), valid);
    if (valid)
        QCOMPARE(s->stopBits, stopBits);
}

void TestSerial::stableOrder()
{
    // USB adapters by their by-id name (not by the order they were plugged in), numbers
    // inside names by value, built-in ports last.
    const QList<SerialDevice> shuffled = {
        Dev("/dev/ttyS10"),
        Dev("/dev/rfcomm0"),
        Dev("/dev/ttyUSB1", true, "usb-Prolific_PL2303-if00-port0"),
        Dev("/dev/ttyS2"),
        Dev("/dev/ttyUSB10"),
        Dev("/dev/ttyACM0", true, "usb-Arduino_Uno_123-if00"),
        Dev("/dev/ttyUSB2"),
        Dev("/dev/ttyS0"),
        Dev("/dev/ttyUSB0", true, "usb-FTDI_FT232R_A50285BI-if00-port0"),
    };
    QStringList order;
    for (const SerialDevice &d : SerialPortMap::Ordered(shuffled))
        order << d.path;
    QCOMPARE(order, QStringList({"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2",
                                 "/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10",
                                 "/dev/rfcomm0"}));

    // The same devices in another order give the same numbers.
    QList<SerialDevice> reversed(shuffled.rbegin(), shuffled.rend());
    QCOMPARE(Paths(SerialPortMap(reversed, {})), Paths(SerialPortMap(shuffled, {})));
}

void TestSerial::overridesPinNumbers()
{
    QTemporaryDir dir;
    const QString ini = SerialPortMap::OverrideFileBeside(dir.filePath("registry.ini"));
    QCOMPARE(ini, dir.filePath("ports.ini"));
    WriteFile(ini, "COM1=/dev/ttyS0\nCOM3=ttyUSB7\nCOM4=\nCOM0=/dev/ttyS5\nCOM21=/dev/ttyS6\n");

    const QList<SerialDevice> devices = {
        Dev("/dev/ttyS0", false, {}, "16550A"),
        Dev("/dev/ttyS1"),
        Dev("/dev/ttyUSB0", true, "usb-FTDI-port0", "FTDI FT232R USB UART"),
    };
    const SerialPortMap map(devices, ini);
    // Pinned numbers keep their device; the others fill the free numbers in order, and a pinned
    // device is not offered twice. Numbers outside 1..20 and empty values pin nothing.
    QCOMPARE(Paths(map), QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB7", "/dev/ttyS1"}));
    QCOMPARE(map.Label(1), QString("/dev/ttyS0 (16550A)"));
    QCOMPARE(map.Label(2), QString("/dev/ttyUSB0 (FTDI FT232R USB UART)"));
    QCOMPARE(map.Label(3), QString("/dev/ttyUSB7"));
    QCOMPARE(map.Label(5), QString());
    QCOMPARE(map.DevicePath(0), QString());
    QCOMPARE(map.DevicePath(21), QString());

    // Without the file the detected order stands.
    QCOMPARE(Paths(SerialPortMap(devices, dir.filePath("missing.ini"))),
             QStringList({"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyS1"}));
}

void TestSerial::atMostTwentyPorts()
{
    QList<SerialDevice> devices;
    for (int i = 0; i < 25; ++i)
        devices << Dev(QStringLiteral("/dev/ttyS%1").arg(i));
    const SerialPortMap map(devices, {});
    QCOMPARE(map.DevicePath(20), QString("/dev/ttyS19"));
    QCOMPARE(Paths(map).size(), 20);
}

void TestSerial::portOverPseudoTerminal()
{
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    WriteFile(dir.filePath("ports.ini"), "COM2=" + pty.slave.toLocal8Bit() + "\n");

    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));
    port.SetBufferSizes(1024, 512);
    port.SetDtr(true);
    port.SetRts(true);
    QVERIFY2(port.Open(2, "9600,N,8,1"), qPrintable(port.ErrorText()));
    QVERIFY(port.IsOpen());
    QVERIFY(!port.Open(2, "9600,N,8,1"));  // one owner at a time

    QSignalSpy arrived(&port, &SerialPort::DataArrived);
    port.SetReceiveThreshold(3);
    QCOMPARE(::write(pty.master, "\x06\x01", 2), ssize_t(2));
    QTRY_COMPARE(port.BytesAvailable(), 2);
    QCOMPARE(arrived.count(), 0);  // below the threshold
    QCOMPARE(::write(pty.master, "\x02\x03", 2), ssize_t(2));
    QTRY_VERIFY(arrived.count() >= 1);
    QCOMPARE(port.Read(3), QByteArray("\x06\x01\x02", 3));
    QCOMPARE(port.BytesAvailable(), 1);  // the rest waits for the next read

    port.DiscardBuffers();
    QCOMPARE(port.BytesAvailable(), 0);

    QVERIFY(port.Write("PROGRAM"));
    QCOMPARE(pty.ReadMaster(7), QByteArray("PROGRAM"));

    port.Close();
    QVERIFY(!port.IsOpen());
    QVERIFY(!port.Write("x"));
}

void TestSerial::oneDeviceUnderTwoNames()
{
    // A device has more than one name (its node, a by-id link, a link of the user's own); every
    // name of it takes the one lock, so a port held under one name cannot be opened under another.
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    const QString byId = dir.filePath("usb-Cable_Serial-if00-port0");
    const QString own = dir.filePath("radio");
    QVERIFY(QFile::link(pty.slave, byId));
    QVERIFY(
        QFile::link(QStringLiteral("usb-Cable_Serial-if00-port0"), own));  // relative, to a link
    WriteFile(dir.filePath("ports.ini"),
              "COM1=" + byId.toLocal8Bit() + "\nCOM2=" + pty.slave.toLocal8Bit()
                  + "\nCOM3=" + own.toLocal8Bit() + "\n");
    const SerialPortMap map({}, dir.filePath("ports.ini"));
    // As for root, the system's exclusive mode keeps nobody out.
    noExclusiveMode = DeviceOf(pty.slave);
    const auto restore = qScopeGuard([] { noExclusiveMode = 0; });
    QVERIFY(noExclusiveMode != 0);

    QtSerialPort holder(map);
    QtSerialPort other(map);
    const auto inUse = [](int port, const QString &device) {
        return Text(Language::English, 12182)
            .arg(QStringLiteral("COM%1 (%2)").arg(port).arg(device));
    };
    for (const int held : {1, 2, 3}) {
        QVERIFY2(holder.Open(held, "9600,N,8,1"), qPrintable(holder.ErrorText()));
        for (const int second : {1, 2, 3}) {
            QVERIFY2(!other.Open(second, "9600,N,8,1"),
                     qPrintable(
                         QStringLiteral("COM%1 opened while COM%2 held it").arg(second).arg(held)));
            QVERIFY2(other.ErrorText().startsWith(inUse(second, map.DevicePath(second))),
                     qPrintable(other.ErrorText()));
        }
        holder.Close();
    }
    // Free again once closed; each name leads to the one device.
    QVERIFY2(other.Open(3, "9600,N,8,1"), qPrintable(other.ErrorText()));
    QVERIFY(other.Write("PROGRAM"));
    QCOMPARE(pty.ReadMaster(7), QByteArray("PROGRAM"));
    other.Close();
}

// The id of a process that has ended.
qint64 EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void TestSerial::anotherProgramsLock_data()
{
    QTest::addColumn<QByteArray>("form");  // how the holder writes its id
    QTest::addColumn<bool>("underLink");   // the lock is named after the link, not the node
    QTest::addColumn<bool>("running");     // the holder still runs
    QTest::addColumn<bool>("held");
    const QList<QByteArray> forms = {"padded", "bare", "binary", "with program", "library's own"};
    for (const QByteArray &form : forms) {
        for (const bool underLink : {false, true}) {
            const char *name = underLink ? "link's name" : "node's name";
            QTest::addRow("%s, %s, running", form.constData(), name)
                << form << underLink << true << true;
            QTest::addRow("%s, %s, ended", form.constData(), name)
                << form << underLink << false << false;
        }
    }
    // The library's own form from another host: whether it still runs cannot be told.
    QTest::newRow("another host") << QByteArray("other host") << false << true << true;
    // No process named: the serial port library decides by the lock's age.
    QTest::newRow("empty") << QByteArray("empty") << false << true << false;
    // Not a file to read: left unopened, and the port kept.
    QTest::newRow("pipe") << QByteArray("pipe") << false << true << true;
}

// A terminal program has the port open, without taking it for itself, and has left its lock. The
// port cannot be opened while that program runs; the lock of one that has ended is stale.
void TestSerial::anotherProgramsLock()
{
    QFETCH(QByteArray, form);
    QFETCH(bool, underLink);
    QFETCH(bool, running);
    QFETCH(bool, held);
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    const QString link = dir.filePath("radio");
    QVERIFY(QFile::link(pty.slave, link));
    WriteFile(dir.filePath("ports.ini"), "COM1=" + link.toLocal8Bit() + "\n");
    const QString locks = dir.filePath("lock");
    QVERIFY(QDir().mkdir(locks));

    const int holder = ::open(QFile::encodeName(pty.slave).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(holder >= 0);
    const auto closeHolder = qScopeGuard([holder] { ::close(holder); });
    const qint64 pid = running ? qint64(::getpid()) : EndedProcess();
    const std::int32_t binary = std::int32_t(pid);
    QByteArray bytes;
    if (form == "padded")
        bytes = QByteArray::number(pid).rightJustified(10, ' ') + '\n';
    else if (form == "bare")
        bytes = QByteArray::number(pid);
    else if (form == "binary")
        bytes = QByteArray(reinterpret_cast<const char *>(&binary), sizeof binary);
    else if (form == "with program")
        bytes = QByteArray::number(pid).rightJustified(10, ' ') + " minicom root\n";
    else if (form == "library's own" || form == "other host")
        bytes = QByteArray::number(pid) + "\nminicom\n"
            + (form == "other host" ? QByteArray("elsewhere")
                                    : QSysInfo::machineHostName().toUtf8())
            + "\n{6d1d2a0c-7a38-4a8e-9d61-2b3c4d5e6f70}\n";
    const QString lock =
        QDir(locks).filePath(PortLocks::LockFileName(underLink ? link : pty.slave));
    if (form == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
    else
        WriteFile(lock, bytes);

    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));
    port.SetLockFolders({locks});
    if (held) {
        QVERIFY(!port.Open(1, "9600,N,8,1"));
        QVERIFY(!port.IsOpen());
        const QString inUse =
            Text(Language::English, 12182).arg(QStringLiteral("COM1 (%1)").arg(link));
        QVERIFY2(port.ErrorText().startsWith(inUse + u'\n'), qPrintable(port.ErrorText()));
        // The holder's lock stays as it wrote it.
        if (form != "pipe") {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
    } else {
        QVERIFY2(port.Open(1, "9600,N,8,1"), qPrintable(port.ErrorText()));
        QVERIFY(port.Write("PROGRAM"));
        QCOMPARE(pty.ReadMaster(7), QByteArray("PROGRAM"));
    }
}

void TestSerial::anotherProgramsFlock_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("underLink");  // the port is named by a link to the device
    QTest::newRow("transfer, node") << "9600,N,8,1" << false;
    QTest::newRow("transfer, link") << "9600,N,8,1" << true;
    QTest::newRow("port dialog's probe") << "9600,N,8,2" << false;
}

// A terminal program has the device open under its flock and has written no lock file. The port
// is refused as in use before anything touches the device: its line settings stay, it is not
// made exclusive (which would lock the other program out of its own next open), nothing is sent.
// As root, whom the system's exclusive mode does not keep out.
void TestSerial::anotherProgramsFlock()
{
    QFETCH(QString, settings);
    QFETCH(bool, underLink);
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    const QString link = dir.filePath("radio");
    QVERIFY(QFile::link(pty.slave, link));
    const QString device = underLink ? link : pty.slave;
    WriteFile(dir.filePath("ports.ini"), "COM1=" + device.toLocal8Bit() + "\n");
    noExclusiveMode = DeviceOf(pty.slave);
    const auto restore = qScopeGuard([] { noExclusiveMode = 0; });

    // The other program's line settings.
    const int watch = ::open(QFile::encodeName(pty.slave).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    termios before{};
    QCOMPARE(::tcgetattr(watch, &before), 0);
    ::cfsetspeed(&before, B115200);
    QCOMPARE(::tcsetattr(watch, TCSANOW, &before), 0);
    QCOMPARE(::tcgetattr(watch, &before), 0);

    FlockHolder holder(pty.slave);
    QVERIFY(holder.Holds());
    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));
    const auto unwatch = qScopeGuard([] { deviceRequests = {}; });
    const int descriptors = OpenDescriptors();
    QVERIFY(descriptors > 0);
    deviceRequests = {DeviceOf(pty.slave), {}};
    QVERIFY(!port.Open(1, settings));
    // Nothing was asked of the held device but what leaves it as it was (the library's open and
    // close would set it, make it exclusive and put the settings back), and the descriptor that
    // found it held is closed.
    const QStringList changing = deviceRequests.Changing();
    deviceRequests = {};
    QVERIFY2(changing.isEmpty(), qPrintable(changing.join(", ")));
    QCOMPARE(OpenDescriptors(), descriptors);
    QVERIFY(!port.IsOpen());
    QCOMPARE(port.ErrorText(),
             Text(Language::English, 12182).arg(QStringLiteral("COM1 (%1)").arg(device)) + u'\n'
                 + qt_error_string(EBUSY));

    termios after{};
    QCOMPARE(::tcgetattr(watch, &after), 0);
    QCOMPARE(::cfgetispeed(&after), ::cfgetispeed(&before));
    QCOMPARE(after.c_cflag, before.c_cflag);
    QCOMPARE(after.c_lflag, before.c_lflag);
    int exclusive = -1;
    QCOMPARE(::ioctl(watch, TIOCGEXCL, &exclusive), 0);
    QCOMPARE(exclusive, 0);
    QVERIFY(!port.Write("PROGRAM"));
    QCOMPARE(pty.ReadMaster(1), QByteArray());

    // Once the other program has let the device go, it opens; the watch sees the library set the
    // device and make it exclusive, as it would have seen it while the device was held.
    holder.Release();
    deviceRequests = {DeviceOf(pty.slave), {}};
    QVERIFY2(port.Open(1, settings), qPrintable(port.ErrorText()));
    const QStringList opening = deviceRequests.Changing();
    deviceRequests = {};
    QVERIFY2(opening.contains("TIOCEXCL") && opening.contains("tcsetattr"),
             qPrintable(opening.join(", ")));
    QVERIFY(port.Write("PROGRAM"));
    QCOMPARE(pty.ReadMaster(7), QByteArray("PROGRAM"));
}

// While the port is open it holds the device's flock too, so that a terminal program started
// meanwhile is refused; the flock goes with the port.
void TestSerial::flockHeldWhileOpen()
{
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    WriteFile(dir.filePath("ports.ini"), "COM1=" + pty.slave.toLocal8Bit() + "\n");
    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));
    QVERIFY2(port.Open(1, "9600,N,8,1"), qPrintable(port.ErrorText()));
    QVERIFY(!FlockHolder(pty.slave).Holds());
    port.Close();
    QVERIFY(FlockHolder(pty.slave).Holds());

    // Also when the port goes with its owner.
    {
        QtSerialPort owner(SerialPortMap({}, dir.filePath("ports.ini")));
        QVERIFY2(owner.Open(1, "9600,N,8,1"), qPrintable(owner.ErrorText()));
        QVERIFY(!FlockHolder(pty.slave).Holds());
    }
    QVERIFY(FlockHolder(pty.slave).Holds());
}

void TestSerial::notASerialPort_data()
{
    QTest::addColumn<QString>("target");  // what COM1 names
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("text");  // English number of the refusal
    const int english = Language::English;
    // Devices that are no terminal.
    QTest::newRow("/dev/null") << "/dev/null" << english << 12194;
    QTest::newRow("/dev/zero") << "/dev/zero" << english << 12194;
    QTest::newRow("/dev/null, Chinese") << "/dev/null" << int(Language::Chinese) << 12194;
    // No device at all: nothing opens it.
    QTest::newRow("a file") << "file" << english << 12194;
    QTest::newRow("a pipe") << "pipe" << english << 12194;
    // A terminal now, but another device when it was looked at.
    QTest::newRow("replaced after the look") << "replaced" << english << 12185;
}

// What is no serial port is refused before the serial port library asks anything of it (its open
// would lock and set the device), and what is no device is not opened at all; the descriptor that
// looked at it is closed.
void TestSerial::notASerialPort()
{
    QFETCH(QString, target);
    QFETCH(int, language);
    QFETCH(int, text);
    QTemporaryDir dir;
    Pty pty;
    QString path = target;
    if (target == "file") {
        path = dir.filePath("radio");
        WriteFile(path, "PROGRAM");
    } else if (target == "pipe") {
        path = dir.filePath("radio");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (target == "replaced") {
        QVERIFY(!pty.slave.isEmpty());
        path = pty.slave;
    }
    WriteFile(dir.filePath("ports.ini"), "COM1=" + path.toLocal8Bit() + "\n");
    const dev_t device = DeviceOf(path);
    const bool isDevice = target.startsWith("/dev/") || target == "replaced";
    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")), language);
    const OpenWatch watch(path);
    QVERIFY(isDevice || watch.Watching());
    const int descriptors = OpenDescriptors();
    QVERIFY(descriptors > 0);
    const auto unwatch = qScopeGuard([] {
        deviceRequests = {};
        replacedNode.clear();
    });
    if (isDevice)
        deviceRequests = {device, {}};
    if (target == "replaced") {
        replacedNode = QFile::encodeName(path);
        replacedBy = DeviceOf("/dev/null");
    }

    QVERIFY(!port.Open(1, "9600,N,8,1"));
    const QStringList changing = deviceRequests.Changing();
    deviceRequests = {};
    QVERIFY2(changing.isEmpty(), qPrintable(changing.join(", ")));
    QVERIFY(isDevice || !watch.Opened());
    QCOMPARE(OpenDescriptors(), descriptors);
    QVERIFY(!port.IsOpen());
    QCOMPARE(port.ErrorText(),
             Text(language, text).arg(QStringLiteral("COM1 (%1)").arg(path)) + u'\n'
                 + qt_error_string(ENOTTY));
}

void TestSerial::orphanedLibraryLock_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("id and words of an ended program") << QByteArray("with program");
    QTest::newRow("no id at all") << QByteArray("empty");
}

// A lock under the device's own name, in the serial port library's folder, that no running
// program owns but that the library cannot tell stale: it refuses the device until the lock has
// aged. The message names the lock and says that no running program has the port; the lock
// stays as it was, and the device is let go at once.
void TestSerial::orphanedLibraryLock()
{
    QFETCH(QByteArray, form);
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    WriteFile(dir.filePath("ports.ini"), "COM1=" + pty.slave.toLocal8Bit() + "\n");
    // The library's folder: the first of its list that it may read and write.
    QString folder;
    for (const QString &candidate : PortLocks::StandardFolders()) {
        const QFileInfo info(candidate);
        if (info.isDir() && info.isReadable() && info.isWritable()) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty())
        QSKIP("No lock folder may be written here.");
    const QString lock = QDir(folder).filePath(PortLocks::LockFileName(pty.slave));
    const QByteArray bytes = form == "empty"
        ? QByteArray()
        : QByteArray::number(EndedProcess()).rightJustified(10, ' ') + " minicom root\n";
    WriteFile(lock, bytes);
    const auto removeLock = qScopeGuard([&lock] { QFile::remove(lock); });

    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));
    QVERIFY(!port.Open(1, "9600,N,8,1"));
    QCOMPARE(port.ErrorText(),
             Text(Language::English, 12192).arg(QStringLiteral("COM1 (%1)").arg(pty.slave), lock)
                 + u'\n' + qt_error_string(EBUSY));
    QFile file(lock);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(FlockHolder(pty.slave).Holds());

    QtSerialPort chinese(SerialPortMap({}, dir.filePath("ports.ini")), Language::Chinese);
    QVERIFY(!chinese.Open(1, "9600,N,8,1"));
    QVERIFY2(
        chinese.ErrorText().startsWith(
            Text(Language::Chinese, 12192).arg(QStringLiteral("COM1 (%1)").arg(pty.slave), lock)),
        qPrintable(chinese.ErrorText()));
}

void TestSerial::unsearchableLockFolder_data()
{
    QTest::addColumn<QString>("blocked");  // the folder that may not be searched
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("lockIn");  // where a running program's lock is
    QTest::addColumn<int>("text");        // English number of the refusal
    const int english = Language::English;
    // No one can tell whether a lock is there, and the refusal says so.
    QTest::newRow("the lock folder") << "locks" << english << "" << 12193;
    QTest::newRow("the lock folder, a lock in it") << "locks" << english << "locks" << 12193;
    QTest::newRow("the way to the lock folder") << "spool" << english << "" << 12193;
    QTest::newRow("the lock folder, Chinese") << "locks" << int(Language::Chinese) << "" << 12193;
    // A lock that can be seen is the reason.
    QTest::newRow("a lock in the next folder") << "locks" << english << "next" << 12182;
    QTest::newRow("a lock in the next folder, the way blocked")
        << "spool" << english << "next" << 12182;
    // Nothing in the way, and no lock: the device is looked for, and is not there.
    QTest::newRow("none") << "" << english << "" << 12181;
}

// A lock folder that the user may not search may hold a lock of a running program: the device is
// refused, and the refusal names the folder. As root every folder may be searched, so the port is
// opened as an ordinary user then.
void TestSerial::unsearchableLockFolder()
{
    QFETCH(QString, blocked);
    QFETCH(int, language);
    QFETCH(QString, lockIn);
    QFETCH(int, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outer = dir.filePath("spool");
    const QString locks = outer + "/locks";
    const QString next = dir.filePath("next");
    QVERIFY(QDir().mkpath(locks) && QDir().mkpath(next));
    const QString device = QStringLiteral("/nonexistent/ttyQ9");
    WriteFile(dir.filePath("ports.ini"), "COM1=" + device.toLocal8Bit() + "\n");
    if (!lockIn.isEmpty()) {
        WriteFile(QDir(lockIn == "locks" ? locks : next).filePath(PortLocks::LockFileName(device)),
                  QByteArray::number(::getpid()).rightJustified(10, ' ') + '\n');
    }
    const QStringList all = {dir.path(), outer, locks, next};
    for (const QString &path : all)
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    if (!blocked.isEmpty())
        QCOMPARE(::chmod(QFile::encodeName(blocked == "spool" ? outer : locks).constData(), 0), 0);
    const auto reopen = qScopeGuard([&] {
        for (const QString &path : all)
            ::chmod(QFile::encodeName(path).constData(), 0700);
    });

    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")), language);
    port.SetLockFolders({locks, next});
    const std::optional<QByteArray> refusal = AsOrdinaryUser(
        [&port] { return port.Open(1, "9600,N,8,1") ? QByteArray() : port.ErrorText().toUtf8(); });
    if (!refusal)
        QSKIP("Running as root, and no ordinary user can be taken on to look at the folder.");
    const QStringList lines = QString::fromUtf8(*refusal).split(u'\n');
    const QString name = QStringLiteral("COM1 (%1)").arg(device);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0],
             text == 12193 ? Text(language, text).arg(name, locks)
                           : Text(language, text).arg(name));
    if (text == 12193)
        QCOMPARE(lines[1], qt_error_string(EACCES));
}

void TestSerial::modemLinesOnlyAsSet_data()
{
    QTest::addColumn<QString>("when");  // when the lines are set: "never", "before", "after" open
    QTest::addColumn<bool>("dtr");
    QTest::addColumn<bool>("rts");
    QTest::addColumn<QStringList>("changes");  // what the driver is asked, in order
    QTest::addColumn<int>("lines");            // the lines once the port is open
    const int both = TIOCM_DTR | TIOCM_RTS;
    // A port whose lines nobody sets leaves them as the system opened it: a cable that takes its
    // power from them keeps it.
    QTest::newRow("never set") << "never" << false << false << QStringList() << both;
    // Raised, and never switched off on the way.
    QTest::newRow("raised before open")
        << "before" << true << true << QStringList({"DTR on", "RTS on"}) << both;
    QTest::newRow("raised once open")
        << "after" << true << true << QStringList({"DTR on", "RTS on"}) << both;
    QTest::newRow("DTR switched off")
        << "before" << false << true << QStringList({"DTR off", "RTS on"}) << int(TIOCM_RTS);
}

void TestSerial::modemLinesOnlyAsSet()
{
    QFETCH(QString, when);
    QFETCH(bool, dtr);
    QFETCH(bool, rts);
    QFETCH(QStringList, changes);
    QFETCH(int, lines);
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    WriteFile(dir.filePath("ports.ini"), "COM1=" + pty.slave.toLocal8Bit() + "\n");
    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));
    modemLines.Watch(pty.slave);
    const auto setLines = [&] {
        port.SetDtr(dtr);
        port.SetRts(rts);
    };

    if (when == "before")
        setLines();
    QVERIFY2(port.Open(1, "9600,N,8,1"), qPrintable(port.ErrorText()));
    if (modemLines.calls == 0) {
        modemLines.device = 0;
        QSKIP("The serial port library's requests to the driver cannot be watched here.");
    }
    if (when == "after")
        setLines();
    QCOMPARE(modemLines.changes, changes);
    QCOMPARE(modemLines.lines, lines);

    // The same port opened again: a setting made once holds, an untouched line stays untouched.
    port.Close();
    modemLines.Opened();
    QVERIFY2(port.Open(1, "9600,N,8,2"), qPrintable(port.ErrorText()));
    QCOMPARE(modemLines.changes, changes);
    QCOMPARE(modemLines.lines, lines);
    port.Close();
    modemLines.device = 0;
}

void TestSerial::openFailuresNameThePort()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("ports.ini"), "COM3=/nonexistent/ttyQ9\n");
    QtSerialPort port(SerialPortMap({}, dir.filePath("ports.ini")));

    QVERIFY(!port.Open(5, "9600,N,8,2"));
    QCOMPARE(port.ErrorText(), NoSerialDeviceText(Language::English, 5));
    QtSerialPort chinesePort(SerialPortMap({}, dir.filePath("ports.ini")), Language::Chinese);
    QVERIFY(!chinesePort.Open(5, "9600,N,8,2"));
    QCOMPARE(chinesePort.ErrorText(), NoSerialDeviceText(Language::Chinese, 5));

    QVERIFY(!port.Open(3, "9600,N,8,2"));
    QVERIFY2(port.ErrorText().contains("COM3") && port.ErrorText().contains("/nonexistent/ttyQ9"),
             qPrintable(port.ErrorText()));

    QVERIFY(!port.Open(3, "9600,N,8"));
    QVERIFY(!port.IsOpen());
}

void TestSerial::openFailureTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("text");  // English number of the leading text
    for (const int language : {Language::English, Language::Chinese}) {
        const char *name = language == Language::English ? "English" : "Chinese";
        QTest::addRow("no device, %s", name)
            << language << int(QSerialPort::DeviceNotFoundError) << 12181;
        // A device that is not there cannot be tried for access: no group to name.
        QTest::addRow("permission, %s", name)
            << language << int(QSerialPort::PermissionError) << 12184;
        QTest::addRow("other, %s", name) << language << int(QSerialPort::OpenError) << 12185;
    }
}

// Our text in the user's language names the port and its device; the system's description follows
// on a line of its own, as the system gives it.
void TestSerial::openFailureTexts()
{
    QFETCH(int, language);
    QFETCH(int, error);
    QFETCH(int, text);
    const QString device = QStringLiteral("/nonexistent/ttyQ9");
    const QString lead = Text(language, text).arg(QStringLiteral("COM3 (/nonexistent/ttyQ9)"));
    QVERIFY(lead.startsWith(language == Language::English ? "Cannot open COM3" : "无法打开 COM3"));
    QCOMPARE(SerialOpenErrorText(language, 3, device, QSerialPort::SerialPortError(error),
                                 QStringLiteral("Input/output error")),
             lead + QStringLiteral("\nInput/output error"));
    QCOMPARE(
        SerialOpenErrorText(language, 3, device, QSerialPort::SerialPortError(error), QString()),
        lead);
}

void TestSerial::portTextsInTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(Language::English);
    QTest::newRow("Chinese") << int(Language::Chinese);
}

// Every failure the real port reports is in the port's language and names the port and its
// device: a device that cannot be opened, one held by another port, bad line settings, a write to
// a closed port and a device that goes away while in use.
void TestSerial::portTextsInTheLanguage()
{
    QFETCH(int, language);
    const auto lines = [](const QString &text) { return text.split(u'\n'); };
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    QTemporaryDir dir;
    WriteFile(dir.filePath("ports.ini"),
              "COM2=" + pty.slave.toLocal8Bit() + "\nCOM3=/nonexistent/ttyQ9\n");
    const SerialPortMap map({}, dir.filePath("ports.ini"));
    const QString com2 = QStringLiteral("COM2 (%1)").arg(pty.slave);
    const QString com3 = QStringLiteral("COM3 (/nonexistent/ttyQ9)");

    QtSerialPort port(map, language);
    QVERIFY(!port.Write("x"));
    QCOMPARE(port.ErrorText(), Text(language, 12189));

    QVERIFY(!port.Open(3, "9600,N,8,1"));
    QStringList got = lines(port.ErrorText());
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0], Text(language, 12181).arg(com3));
    QVERIFY(!got[1].trimmed().isEmpty());  // the system's description

    QVERIFY(!port.Open(3, "9600,N,8"));
    QCOMPARE(port.ErrorText(), Text(language, 12187).arg(com3, QStringLiteral("9600,N,8")));

    QVERIFY2(port.Open(2, "9600,N,8,1"), qPrintable(port.ErrorText()));
    QVERIFY(!port.Open(2, "9600,N,8,1"));
    QCOMPARE(port.ErrorText(), Text(language, 12186).arg(com2));

    // A second port on the same device finds it locked by the first.
    QtSerialPort other(map, language);
    QVERIFY(!other.Open(2, "9600,N,8,1"));
    got = lines(other.ErrorText());
    QCOMPARE(got[0], Text(language, 12182).arg(com2));
    QVERIFY(got.size() == 2 && !got[1].trimmed().isEmpty());

    // The far end goes away while the port is in use.
    QSignalSpy failed(&port, &SerialPort::PortFailed);
    ::close(pty.master);
    pty.master = -1;
    QTRY_VERIFY(failed.count() >= 1);
    got = lines(port.ErrorText());
    QCOMPARE(got[0], Text(language, 12190).arg(com2));
    // The reason is the device's own, whatever code an earlier call left behind.
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[1], qt_error_string(EIO));
    QVERIFY(got[0].startsWith(com2));

    port.Close();
    QVERIFY(!port.Write("x"));
    QCOMPARE(port.ErrorText(), Text(language, 12188).arg(com2));
}

QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
