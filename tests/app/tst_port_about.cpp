/*
 * Tests the port dialog and the about box. The port dialog is given a SerialPortMap and a probe
 * called for each port number, and it enables only the ports the probe accepts. The current port
 * stays checked even when its probe fails. OK stores the checked port and Cancel keeps the old
 * one, and both ask the main window to refresh its port panel, while the close box touches
 * nothing. ProbePort is checked against FakePort for its settings and timing, and against
 * QtSerialPort on pseudo-terminals, one of which is held by a flock. The about box is read in both
 * languages.
 */
#include "FlockHolder.h"
#include "frmAbout.h"
#include "frmComPort.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "QtSerialPort.h"
#include "ScriptedPrompter.h"
#include "SerialPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include "DialogTestSupport.h"
#include "FakeMainWindowOps.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <stdlib.h>

namespace {


// A port that opens only the numbers it is given and records what is asked of it.
class FakePort : public SerialPort {
public:
    // Port numbers Open succeeds on; an Open of any other number leaves the port closed.
    QList<int> opensFine;
    QStringList log;
    bool open = false;

    // Every call is logged with its number and settings, even one that fails, so the probe's
    // attempts can be compared in order.
    bool Open(int n, const QString &settings) override
    {
        log << QStringLiteral("Open COM%1 %2").arg(n).arg(settings);
        open = opensFine.contains(n);
        return open;
    }
    bool IsOpen() const override { return open; }
    // Logged, so the test can see that a port is closed only after an Open that succeeded.
    void Close() override
    {
        log << "Close";
        open = false;
    }
    // The remaining members do nothing, report no data and fail every write; the probe tests only
    // need Open, IsOpen and Close.
    void SetBufferSizes(int, int) override {}
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    void DiscardBuffers() override {}
    bool Write(const QByteArray &) override { return false; }
    int BytesAvailable() const override { return 0; }
    QByteArray Read(int) override { return {}; }
    QString ErrorText() const override { return {}; }
};

// Option1(i) is port i + 1, so the list is in 1-based port numbers: Option1(19) enabled gives 20.
QList<int> EnabledPorts(const frmComPort &dialog)
{
    QList<int> ports;
    for (int i = 0; i < frmComPort::PortCount; ++i) {
        if (dialog.Option1(i)->isEnabled())
            ports << i + 1;
    }
    return ports;
}

}  // namespace

class TestPortAbout : public QObject {
    Q_OBJECT
private slots:
    void noPortsKeepsCurrent();
    void openPortsAreOffered_data();
    void openPortsAreOffered();
    void closeBoxChangesNothing();
    void probeHoldsPortAtProbeSettings();
    void probeFindsPortHeldByFlock();
    void aboutBox_data();
    void aboutBox();
};

void TestPortAbout::noPortsKeepsCurrent()
{
    Program program;
    StrictPrompter prompter(program);
    program.ComPortNumber = 5;
    FakeOps ops;
    // An empty map and a probe that refuses every port, so no button is enabled.
    frmComPort dialog(program, ops, SerialPortMap(), [](int) { return false; });
    QCOMPARE(dialog.windowTitle(), program.text(1248));
    QVERIFY(EnabledPorts(dialog).isEmpty());
    // Port 5 is Option1(4); it stays checked although it is disabled.
    QVERIFY(dialog.Option1(4)->isChecked());
    QCOMPARE(dialog.Option1(19)->text(), QString("COM20"));

    dialog.show();
    QTest::mouseClick(dialog.Command1(0), Qt::LeftButton);
    QCOMPARE(program.ComPortNumber, uint8_t(5));
    QCOMPARE(ops.calls, QStringList({"RefreshPortPanel"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPortAbout::openPortsAreOffered_data()
{
    // OK stores the pick, 20; Cancel keeps the current port, 2.
    QTest::addColumn<int>("button");  // 0 OK, 1 Cancel
    QTest::addColumn<int>("expected");
    QTest::newRow("OK") << 0 << 20;
    QTest::newRow("Cancel") << 1 << 2;
}

void TestPortAbout::openPortsAreOffered()
{
    QFETCH(int, button);
    QFETCH(int, expected);
    Program program;
    StrictPrompter prompter(program);
    program.ComPortNumber = 2;
    FakeOps ops;
    QList<int> probed;
    const SerialPortMap ports({{"/dev/ttyUSB0", "usb-FTDI-port0", "FTDI FT232R USB UART", true},
                               {"/dev/ttyS0", {}, {}, false}},
                              {});
    // Records each port number it is asked about, and accepts only ports 1 and 20.
    frmComPort dialog(program, ops, ports, [&](int n) {
        probed << n;
        return n == 1 || n == 20;
    });

    QList<int> all;
    for (int n = 1; n <= 20; ++n)
        all << n;
    QCOMPARE(probed, all);  // each port once, in order
    QCOMPARE(EnabledPorts(dialog), QList<int>({1, 20}));
    QVERIFY(dialog.Option1(1)->isChecked());  // the current port, though it did not open
    // The tooltip is the device path followed by the description in brackets when the map has one,
    // and the bare path otherwise.
    QCOMPARE(dialog.Option1(0)->toolTip(), QString("/dev/ttyUSB0 (FTDI FT232R USB UART)"));
    QCOMPARE(dialog.Option1(1)->toolTip(), QString("/dev/ttyS0"));
    // The label names the current port's device: port 2 maps to the second entry.
    QVERIFY(dialog.DeviceLabel()->text().contains("/dev/ttyS0"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.Option1(5), Qt::LeftButton);  // disabled: the choice stays
    QVERIFY(dialog.Option1(1)->isChecked());
    QTest::mouseClick(dialog.Option1(19), Qt::LeftButton);
    QVERIFY(dialog.Option1(19)->isChecked());
    QTest::mouseClick(dialog.Command1(button), Qt::LeftButton);
    QCOMPARE(program.ComPortNumber, uint8_t(expected));
    QCOMPARE(ops.calls, QStringList({"RefreshPortPanel"}));
    QVERIFY(!dialog.isVisible());
}

void TestPortAbout::closeBoxChangesNothing()
{
    Program program;
    StrictPrompter prompter(program);
    FakeOps ops;
    frmComPort dialog(program, ops, SerialPortMap(), [](int n) { return n == 3; });
    QVERIFY(RunModal<frmComPort>([&] { dialog.exec(); }, [&](frmComPort *modal) {
        QCOMPARE(modal, &dialog);
        dialog.Option1(2)->setChecked(true);
        modal->close();
    }));
    // The port number a fresh Program starts with; checking port 3 and closing the dialog does not
    // store it.
    QCOMPARE(program.ComPortNumber, uint8_t(1));
    QVERIFY(ops.calls.isEmpty());  // the status panel is not touched
}

void TestPortAbout::probeHoldsPortAtProbeSettings()
{
    FakePort port;
    port.opensFine = {4};
    QElapsedTimer timer;
    timer.start();
    // COM3 is not in opensFine, so Open fails and no time is spent holding it.
    QVERIFY(!frmComPort::ProbePort(port, 3));
    QVERIFY(timer.elapsed() < 150);  // a port that does not open costs nothing
    timer.restart();
    QVERIFY(frmComPort::ProbePort(port, 4));
    // The opened port is held for at least 200 ms before it is closed.
    QVERIFY(timer.elapsed() >= 200);
    // Both ports are opened at the same settings, and only the one that opened is closed.
    QCOMPARE(port.log, QStringList({"Open COM3 9600,N,8,2", "Open COM4 9600,N,8,2", "Close"}));
}

// A terminal program holds COM1 by its flock, with no lock file: the real probe shows COM1 held
// and COM2 free.
void TestPortAbout::probeFindsPortHeldByFlock()
{
    // Two pseudo-terminals. The slave side of each is mapped to COM1 and COM2 in a ports.ini file.
    int masters[2] = {-1, -1};
    QByteArray ini;
    for (int i = 0; i < 2; ++i) {
        masters[i] = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(masters[i] >= 0 && ::grantpt(masters[i]) == 0 && ::unlockpt(masters[i]) == 0);
        ini += QByteArray("COM") + QByteArray::number(i + 1) + '=' + ::ptsname(masters[i]) + '\n';
    }
    // Closes both masters on every exit, including the early return of a failed QVERIFY.
    const auto closeMasters = qScopeGuard([&masters] {
        for (const int master : masters)
            ::close(master);
    });
    QTemporaryDir dir;
    QFile file(dir.filePath("ports.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size());
    file.close();
    // The map is built from the file alone, with no listed devices.
    const SerialPortMap map({}, file.fileName());
    FlockHolder holder(map.DevicePath(1));
    QVERIFY(holder.Holds());

    Program program;
    StrictPrompter prompter(program);
    FakeOps ops;
    QtSerialPort port(map);
    frmComPort dialog(program, ops, map, [&port](int n) { return frmComPort::ProbePort(port, n); });
    // COM1 is held by the flock, so only COM2 passes the real probe.
    QCOMPARE(EnabledPorts(dialog), QList<int>({2}));
}

void TestPortAbout::aboutBox_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("English") << 0 << "MORVA ZR-614 Version v1.00";
    QTest::newRow("Chinese") << 1 << "MORVA ZR-614 版本 v1.00";
}

void TestPortAbout::aboutBox()
{
    QFETCH(int, language);
    QFETCH(QString, firstLine);
    Program program;
    StrictPrompter prompter(program);
    program.CurrentLanguage = uint8_t(language);
    FakeOps ops;
    QString title;
    QStringList lines;
    // The box is opened through its modal entry point. Its title and text are read while it is up,
    // and Command1 closes it.
    QVERIFY(RunModal<frmAbout>([&] { frmAbout::Show(program, ops); }, [&](frmAbout *about) {
        title = about->windowTitle();
        lines = about->Label1()->text().split('\n');
        QCOMPARE(about->Command1()->text(), program.text(1156));
        QTest::mouseClick(about->Command1(), Qt::LeftButton);
    }));

    // The title is a text-table string followed by the product name, in the chosen language.
    QCOMPARE(title, program.text(1118) + " MORVA ZR-614");
    // Four lines of text, with an empty third line between the version lines and the last line.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], firstLine);
    QVERIFY(lines[1].endsWith("2018"));
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[3], QString("2018-09-04"));
    // The about box makes no main-window calls.
    QVERIFY(ops.calls.isEmpty());
}

QTEST_MAIN(TestPortAbout)
#include "tst_port_about.moc"
