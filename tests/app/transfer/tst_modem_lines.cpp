// What each opener of the serial port asks of its modem lines: the information read, the image
// read and write, and the port dialog's probe. The radio's cable draws its power from DTR and RTS,
// so a line switched off on the way leaves it dead and the exchange fails.
#include "frmcloneemb.h"
#include "frmComPort.h"
#include "frmEmb.h"
#include "ProductName.h"
#include "RadioFixture.h"
#include "RadioTransfer.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using Kind = RadioSimulator::Kind;
using Fault = RadioSimulator::Fault;

namespace {

enum class Opener { InfoRead, InfoReadRetried, ImageRead, ImageWrite, Probe };

void ExpectText(RadioFixture &f, int text, QMessageBox::StandardButton answer)
{
    f.prompter.ExpectMatching(
        f.program.text(text),
        [&f, text](const Prompter::Prompt &p) {
            return p.text.endsWith(f.program.text(text)) && p.title == ProductName;
        },
        answer);
}

}  // namespace

class TestModemLines : public QObject {
    Q_OBJECT
private slots:
    void linesAsTheSystemOpenedThem_data();
    void linesAsTheSystemOpenedThem();
};

void TestModemLines::linesAsTheSystemOpenedThem_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QStringList>("portLog");
    const QString open = QStringLiteral("Open COM1 9600,N,8,1");
    const QString buffers = QStringLiteral("Buffers 1024 512");
    // The information read sets neither line, also when Retry opens the port again.
    QTest::newRow("information read")
        << int(Opener::InfoRead) << QStringList({buffers, open, "Close"});
    QTest::newRow("information read, Retry")
        << int(Opener::InfoReadRetried)
        << QStringList({buffers, open, "Close", buffers, open, "Close"});
    // An image transfer raises both on the open port, and switches neither off first.
    QTest::newRow("image read") << int(Opener::ImageRead)
                                << QStringList({buffers, open, "DTR on", "RTS on", "Close"});
    QTest::newRow("image write") << int(Opener::ImageWrite)
                                 << QStringList({buffers, open, "DTR on", "RTS on", "Close"});
    // The probe only opens and closes.
    QTest::newRow("port dialog probe")
        << int(Opener::Probe) << QStringList({"Open COM1 9600,N,8,2", "Close"});
}

void TestModemLines::linesAsTheSystemOpenedThem()
{
    QFETCH(int, opener);
    QFETCH(QStringList, portLog);
    RadioFixture f(0x31);
    f.radio.linePowered = true;
    f.program.image.ModelCode = 0x31;
    // While the port is open both lines stay on: the radio hears every packet.
    bool linesDropped = false;
    f.radio.onPacket = [&](const RadioSimulator::Packet &) {
        linesDropped = linesDropped || !f.radio.dtr || !f.radio.rts;
    };

    switch (Opener(opener)) {
    case Opener::InfoRead:
    case Opener::InfoReadRetried: {
        if (Opener(opener) == Opener::InfoReadRetried) {
            f.radio.AddFault(Fault::Nak, RadioSimulator::Any(Kind::Program), 1);
            ExpectText(f, 1331, QMessageBox::Retry);
        }
        bool shown = false;
        WhenModal<frmEmb>(&f.radio, [&shown](frmEmb *dialog) {
            shown = true;
            QTest::mouseClick(dialog->CmdClose(), Qt::LeftButton);
        });
        QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
        QTRY_VERIFY(worker.isNull());
        QVERIFY(shown);
        QCOMPARE(f.ImageRow(15), f.RadioRow(15));
        break;
    }
    case Opener::ImageRead:
        ExpectText(f, 1882, QMessageBox::Ok);
        ExpectText(f, 1332, QMessageBox::Ok);
        ReadFromRadio(f.program, f.ops, f.files, f.setup);
        QCOMPARE(f.ImageRow(1023), f.RadioRow(1023));
        break;
    case Opener::ImageWrite:
        ExpectText(f, 1882, QMessageBox::Ok);
        ExpectText(f, 1333, QMessageBox::Ok);
        WriteToRadio(f.program, f.ops, f.files, f.setup);
        QCOMPARE(f.RadioRow(1023), f.ImageRow(1023));
        break;
    case Opener::Probe: {
        SimulatedSerialPort port(f.radio);
        QVERIFY(frmComPort::ProbePort(port, 1));
        QVERIFY(f.radio.packets().isEmpty());
        break;
    }
    }
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.radio.portLog, portLog);
    QVERIFY(!linesDropped);
}

QTEST_MAIN(TestModemLines)
#include "tst_modem_lines.moc"
