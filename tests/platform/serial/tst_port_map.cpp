// The user's pins in ports.ini: the lines that count, and files that are no such file.
#include "AddressSpaceCap.h"
#include "PortMapFiles.h"
#include "RefusedFiles.h"
#include "SerialPortMap.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The largest ports.ini that is read.
constexpr qint64 FileBound = 64 * 1024;

}  // namespace

// Data-driven tests of how SerialPortMap reads a ports.ini override file. Each row compares the
// devices that Paths gives for COM1 onward, with trailing unmapped ports trimmed.
class TestPortMap : public QObject {
    Q_OBJECT
private slots:
    void linesAsAUserWritesThem_data();
    void linesAsAUserWritesThem();
    void oddFilesPinNothing_data();
    void oddFilesPinNothing();
};

void TestPortMap::linesAsAUserWritesThem_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("paths");  // COM1, COM2, ... with no devices detected

    // COM1 stays unmapped, so it shows as an empty string ahead of the pinned COM2.
    QTest::newRow("lower-case key")
        << QByteArray("com2=/dev/ttyS3\n") << QStringList{"", "/dev/ttyS3"};
    // Keys match in any case, blanks and CR around key and value are dropped, and a bare name such
    // as ttyUSB1 gets /dev/ put in front.
    QTest::newRow("mixed case, blanks, CRLF")
        << QByteArray("  Com3 =  ttyUSB1  \r\ncOM1\t=/dev/ttyS0\r\n")
        << QStringList{"/dev/ttyS0", "", "/dev/ttyUSB1"};
    // Section headers are ignored, so a pin under [Other] counts like one under [Ports].
    QTest::newRow("any section") << QByteArray("[Ports]\nCOM1=/dev/ttyUSB3\n[Other]\nCOM2=ttyS1\n")
                                 << QStringList{"/dev/ttyUSB3", "/dev/ttyS1"};
    QTest::newRow("comma in the value")
        << QByteArray("COM1=/dev/serial/by-path/pci-0:1,2:1.0-port0\n")
        << QStringList{"/dev/serial/by-path/pci-0:1,2:1.0-port0"};
    QTest::newRow("quotes and '=' in the value")
        << QByteArray("COM1=/dev/a=\"b\"\n") << QStringList{"/dev/a=\"b\""};
    QTest::newRow("later line wins")
        << QByteArray("COM1=/dev/ttyS1\nCOM1=/dev/ttyS2\n") << QStringList{"/dev/ttyS2"};
    // The later blank value clears the earlier pin, so COM1 is empty and Paths trims the list to
    // nothing.
    QTest::newRow("empty value pins nothing")
        << QByteArray("COM1=/dev/ttyS1\nCOM1=  \n") << QStringList{};
    // The last line has no newline after it and is still read.
    QTest::newRow("mark of an editor at the start") << QByteArray("\xEF\xBB\xBF"
                                                                  "COM1=ttyS4")
                                                    << QStringList{"/dev/ttyS4"};
    // Comments, padded or suffixed numbers, numbers outside 1..20, a blank inside the key and a
    // line without '=' all pin nothing.
    QTest::newRow("no port lines") << QByteArray(
        "; COM1=/dev/ttyS9\n# COM2=/dev/ttyS9\nCOM01=/dev/ttyS8\nCOM1x=/dev/ttyS7\n"
        "COM=/dev/ttyS6\nPORT1=/dev/ttyS5\nCOM 1=/dev/ttyS4\nCOM0=/dev/ttyS3\nCOM21=/dev/ttyS2\n"
        "COM-1=/dev/ttyS1\nCOM1 /dev/ttyS0\n")
                                   << QStringList{};
}

void TestPortMap::linesAsAUserWritesThem()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, paths);
    QTemporaryDir dir;
    const QString ini = dir.filePath("ports.ini");
    WriteFile(ini, file);
    // No devices are detected, so every path comes from the file alone.
    QCOMPARE(Paths(SerialPortMap({}, ini)), paths);
}

void TestPortMap::oddFilesPinNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "zeros";
    QTest::newRow("sparse 1 GiB") << "sparse";
    QTest::newRow("64 KiB + 1") << "over";
    QTest::newRow("64 KiB") << "bound";
}

// Nothing but a regular file of bounded size is read: a pipe is never opened (the open would
// wait for a writer), endless or huge files are not read at all.
void TestPortMap::oddFilesPinNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString ini = dir.filePath("ports.ini");
    const QByteArray pin = "COM2=/dev/ttyUSB9\n";
    // Kept until the end so the test can check that nothing opened the pipe for reading.
    std::optional<NamedPipe> pipe;
    if (kind == "pipe") {
        QVERIFY(pipe.emplace(ini).IsReady());
    } else if (kind == "zeros") {
        QVERIFY(QFile::link("/dev/zero", ini));
    } else {
        // The pin comes first and newlines fill the rest, so "bound" is exactly 65536 bytes and
        // "over" one byte more; "sparse" then grows to 1 GiB.
        const qint64 size = kind == "over" ? FileBound + 1 : FileBound;
        WriteFile(ini, pin + QByteArray(size - pin.size(), '\n'));
        if (kind == "sparse")
            QVERIFY(QFile::resize(ini, qint64(1) << 30));
    }

    // The detected device takes COM1, so COM2 shows the pin only when the file is read, which here
    // is just "bound".
    const QList<SerialDevice> devices = {{"/dev/ttyS0", {}, {}, false}};
    const QStringList expected =
        kind == "bound" ? QStringList{"/dev/ttyS0", "/dev/ttyUSB9"} : QStringList{"/dev/ttyS0"};
    {
        // An endless or huge read fails here at once.
        const AddressSpaceCap cap;
        QVERIFY(cap.IsActive());
        QCOMPARE(Paths(SerialPortMap(devices, ini)), expected);
    }
    if (pipe)
        QVERIFY(!pipe->WasOpenedForReading());
}

QTEST_APPLESS_MAIN(TestPortMap)
#include "tst_port_map.moc"
