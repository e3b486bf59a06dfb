// The radio-information read against the simulated radio and its dialog: what is read and shown,
// the question on the first failure, Retry on a reopened port, and the worker's lifetime.
#include "frmcloneemb.h"
#include "frmEmb.h"
#include "ProductName.h"
#include "PtyRadioLink.h"
#include "QtSerialPort.h"
#include "RadioFixture.h"
#include "RadioTransfer.h"
#include "StringTable.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Kind = RadioSimulator::Kind;
using Fault = RadioSimulator::Fault;

namespace {

// What the information dialog showed before it was closed with its button.
struct Shown {
    // Set only when the modal hook below runs, so it stays false when a read fails before its
    // dialog opens.
    bool shown = false;
    QString band;
    QString date;
    // True when the port log's last entry is anything but "Close", meaning the port was still open
    // when the dialog appeared; an empty log counts as not held.
    bool portHeld = false;
};

// Registers a one-shot hook for the next modal frmEmb on the simulated radio. The hook copies the
// band and date fields and clicks Close, which lets the worker finish. Both shown and f are
// captured by reference, so they must outlive the read.
void CloseInfoDialogWhenShown(Shown &shown, RadioFixture &f)
{
    WhenModal<frmEmb>(&f.radio, [&shown, &f](frmEmb *dialog) {
        shown.shown = true;
        shown.band = dialog->Text1(4)->text();
        shown.date = dialog->Text1(6)->text();
        shown.portHeld =
            !f.radio.portLog.isEmpty() && f.radio.portLog.last() != QStringLiteral("Close");
        QTest::mouseClick(dialog->CmdClose(), Qt::LeftButton);
    });
}

// Queues one expected prompt. It matches only text 1331 under the product title, with the critical
// icon, Retry and Cancel, and Retry as the default. The scripted prompter then answers with the
// given button.
void ExpectCheckConnection(RadioFixture &f, QMessageBox::StandardButton answer)
{
    f.prompter.ExpectMatching(
        "the connection question",
        [&f](const Prompter::Prompt &p) {
            return p.text == f.program.text(1331) && p.title == ProductName
                && p.icon == QMessageBox::Critical
                && p.buttons == (QMessageBox::Retry | QMessageBox::Cancel)
                && p.defaultButton == QMessageBox::Retry;
        },
        answer);
}

// The read addresses of one information read, in order: 0x40 first, then 0x10 to 0xF0 in steps of
// 0x10. That is sixteen reads for rows 1 to 15, so 0x40 appears twice, the second time as row 4.
QList<int> InfoReads()
{
    QList<int> reads{0x40};
    for (int a = 0x10; a <= 0xF0; a += 0x10)
        reads << a;
    return reads;
}

}  // namespace

class TestRadioInfo : public QObject {
    Q_OBJECT
private slots:
    void readShowsBandAndDate();
    void bandRangeText_data();
    void bandRangeText();
    void dialogTexts_data();
    void dialogTexts();
    void firstFailureAsks_data();
    void firstFailureAsks();
    void retryReopensThePort();
    void oddBlockRepliesStillRead_data();
    void oddBlockRepliesStillRead();
    void portThatCannotOpen();
    void imageTransferMeanwhileCannotOpen();
    void secondStartRestartsTheSameWorker();
    void unpluggedPortReleasesTheWorker();
    void portFailsWhileTheQuestionIsOpen_data();
    void portFailsWhileTheQuestionIsOpen();
    void overPseudoTerminal();
};

// Byte 0x17 lies in row 1 and the date at 0x30 in row 3, so the read brings both into the image.
// Code 0x25 yields the same band text as 0x20 in the band table. The image is committed first, so
// the later modified check can only come from this read.
void TestRadioInfo::readShowsBandAndDate()
{
    RadioFixture f(0x31);
    f.program.ComPortNumber = 5;
    f.radio.memory[0x17] = char(0x25);
    f.radio.memory.replace(0x30, 10, "2018-09-04");
    CommitImage(f.program.image);
    const MemoryImage before = f.program.image.RadioImage;
    const double rxMin = f.program.image.RxFreqMin;

    Shown shown;
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    // The command returns before anything has been exchanged.
    QVERIFY(worker);
    // The read runs from the event loop, so nothing has reached the radio until the test waits.
    QVERIFY(f.radio.packets().isEmpty());
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QVERIFY(shown.shown);
    QCOMPARE(shown.band, QStringLiteral("RX(300-399.9950MHz) TX(300-399.9950MHz)"));
    QCOMPARE(shown.date, QStringLiteral("2018-09-04"));
    QVERIFY(shown.portHeld);  // the port stays open while the dialog is shown
    // COM5 follows from ComPortNumber 5, and the port is opened and closed exactly once.
    QCOMPARE(f.radio.portLog, QStringList({"Buffers 1024 512", "Open COM5 9600,N,8,1", "Close"}));

    QCOMPARE(f.radio.Addresses(Kind::Read), InfoReads());
    QCOMPARE(f.radio.Kinds().first(), Kind::Program);
    QCOMPARE(f.radio.Kinds().at(1), Kind::Ident);
    QCOMPARE(f.radio.Kinds().last(), Kind::End);
    // Rows 1 to 15 are the radio's, the rest stays; no commit point, no refresh.
    for (int row = 0; row < 1024; ++row) {
        // Rows outside 1 to 15 must equal the committed snapshot byte for byte.
        const QByteArray expected =
            row >= 1 && row <= 15 ? f.RadioRow(row) : before.slice(row * 16, 16);
        QCOMPARE(f.ImageRow(row), expected);
    }
    QVERIFY(IsImageModified(f.program.image));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x31));
    QCOMPARE(f.program.image.RxFreqMin, rxMin);
    // No other operation of the program was invoked by the read.
    QVERIFY(f.ops.calls.isEmpty());
}

// Some codes share a lower code's text: 0x07 gives the 0x03 text and 0x25 the 0x20 text. The 0x31
// text ends in a blank, and 0x08 and 0xFF give an empty string.
void TestRadioInfo::bandRangeText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("00") << 0x00 << "RX(26-45.9950MHz) TX(26-45.9950MHz)";
    QTest::newRow("07 as 03") << 0x07 << "RX(136-173.99750MHz) TX(136-173.99750MHz)";
    QTest::newRow("10") << 0x10 << "RX(245-245.98750MHz) TX(245-245.98750MHz)";
    QTest::newRow("25 as 20") << 0x25 << "RX(300-399.9950MHz) TX(300-399.9950MHz)";
    QTest::newRow("31 with its blank") << 0x31 << "RX(400-489.9950MHz) TX(400-489.9950MHz) ";
    QTest::newRow("37") << 0x37 << "RX(400-429.9950MHz) TX(400-429.9950MHz)";
    QTest::newRow("38") << 0x38 << "RX(430-431.9950MHz) TX(430-431.9950MHz)";
    QTest::newRow("39") << 0x39 << "RX(400-499.9950MHz) TX(400-499.9950MHz)";
    QTest::newRow("08") << 0x08 << "";
    QTest::newRow("FF") << 0xFF << "";
}

void TestRadioInfo::bandRangeText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(BandRangeText(uint8_t(code)), text);
}

void TestRadioInfo::dialogTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("frame");
    QTest::newRow("English") << 0 << QStringList{"Area Code",      "Manufacture Code",
                                                 "User Code",      "Radio Type",
                                                 "Frequency",      "Serial Number",
                                                 "Producted Date", "Maintained Date",
                                                 "Version",        "Maintained Description",
                                                 "Dealer Code",    "Stock Date",
                                                 "Sell Date",      "Seller"}
                             << "Dealer Information";
    QTest::newRow("Chinese") << 1 << QStringList{"销售区号", "生产批号", "客户代码",   "机型",
                                                 "频段",     "序列号",   "出厂日期",   "维修日期",
                                                 "固件版本", "维修原因", "经销商代码", "入库时间",
                                                 "销售时间", "经手人"}
                             << "经销商信息";
}

// Builds the dialog straight from a program image, with no radio and no read. Fields from index 10
// up sit inside the frame, and every field is disabled.
void TestRadioInfo::dialogTexts()
{
    QFETCH(int, language);
    QFETCH(QStringList, labels);
    QFETCH(QString, frame);
    Program program;
    ScriptedPrompter prompter;  // the dialog asks nothing
    program.setPrompter(prompter);
    program.CurrentLanguage = uint8_t(language);
    program.image.RadioImage.setByte(0x17, 0x03);
    // The explicit length of 10 keeps the embedded NUL and the bytes after it. Splitting the
    // literal stops the compiler from reading "\x00" and the following "1" as one hex escape.
    program.image.RadioImage.setSlice(0x30,
                                      QByteArray("20\x00"
                                                 "1-09 ab",
                                                 10));
    frmEmb dialog(program);

    QCOMPARE(dialog.windowTitle(), program.text(1107));
    QCOMPARE(dialog.CmdClose()->text(), program.text(1345));
    QCOMPARE(dialog.Frame1()->title(), frame);
    for (int i = 0; i < frmEmb::FieldCount; ++i) {
        QCOMPARE(dialog.Label1(i)->text(), labels.at(i));
        QVERIFY(!dialog.Text1(i)->isEnabled());
        QVERIFY(dialog.Frame1()->isAncestorOf(dialog.Text1(i)) == (i >= 10));
    }
    // The filled texts are the same in both languages; the date keeps every byte.
    QCOMPARE(dialog.Text1(3)->text(), QStringLiteral("QD41LS"));
    QCOMPARE(dialog.Text1(4)->text(), QStringLiteral("RX(136-173.99750MHz) TX(136-173.99750MHz)"));
    QCOMPARE(dialog.Text1(6)->text(),
             QString::fromLatin1("20\x00"
                                 "1-09 ab",
                                 10));
    QCOMPARE(dialog.Text1(8)->text(), QStringLiteral("V1.00"));
    // Every field not filled above stays empty in both languages.
    for (int i : {0, 1, 2, 5, 7, 9, 10, 11, 12, 13})
        QVERIFY(dialog.Text1(i)->text().isEmpty());
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
}

// askedWithin is the upper bound in milliseconds on the whole run. A refused "PROGRAM" with a 5000
// ms reply time-out must still be asked about within 2000 ms, so a refusal does not wait for the
// time-out.
void TestRadioInfo::firstFailureAsks_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("rowsRead");
    QTest::addColumn<int>("replyTimeout");
    QTest::addColumn<int>("askedWithin");

    // A silent radio is asked about after the reply time-out, a refused "PROGRAM" at once.
    QTest::newRow("no answer") << int(Fault::Silence) << int(Kind::Program) << -1 << 0 << 150
                               << 5000;
    QTest::newRow("PROGRAM not 06")
        << int(Fault::Nak) << int(Kind::Program) << -1 << 0 << 5000 << 2000;
    QTest::newRow("PROGRAM short")
        << int(Fault::Short) << int(Kind::Program) << -1 << 0 << 150 << 5000;
    // Rows 1 to 3 arrive before the silent second read of 0x40, so exactly three rows are expected
    // in the image.
    QTest::newRow("after three blocks")
        << int(Fault::Silence) << int(Kind::Read) << 0x40 << 3 << 150 << 5000;
}

void TestRadioInfo::firstFailureAsks()
{
    QFETCH(int, fault);
    QFETCH(int, kind);
    QFETCH(int, address);
    QFETCH(int, rowsRead);
    QFETCH(int, replyTimeout);
    QFETCH(int, askedWithin);

    RadioFixture f(0x31);
    f.setup.timings.infoReplyTimeout = replyTimeout;
    // Address 0x0040 is read twice; the fault waits for the second, row 4.
    if (address == 0x40)
        f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
            if (p.kind == Kind::Read && p.address == 0x30)
                f.radio.AddFault(Fault(fault), RadioSimulator::At(Kind::Read, 0x40), 1);
        };
    else
        f.radio.AddFault(Fault(fault), RadioSimulator::Any(Kind(kind)), 1);
    const MemoryImage before = f.program.image.RadioImage;
    ExpectCheckConnection(f, QMessageBox::Cancel);
    Shown shown;
    CloseInfoDialogWhenShown(shown, f);

    QElapsedTimer clock;
    clock.start();
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    // Includes the reply time-out for the silent cases, which is why their bound is loose.
    QVERIFY(clock.elapsed() < askedWithin);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // No resend, no abort byte, no dialog; the port is closed.
    QCOMPARE(f.radio.Count(Kind::Program), 1);
    // Cancel ends the read with neither an abort nor an end packet.
    QCOMPARE(f.radio.Count(Kind::Abort) + f.radio.Count(Kind::End), 0);
    QVERIFY(!shown.shown);
    QCOMPARE(f.radio.portLog.last(), QStringLiteral("Close"));
    // Rows read before the failure keep the radio's data; the rest keep the image's earlier bytes.
    for (int row = 1; row <= 15; ++row)
        QCOMPARE(f.ImageRow(row), row <= rowsRead ? f.RadioRow(row) : before.slice(row * 16, 16));
}

// Only the first "PROGRAM" is refused. Retry then runs a full second cycle, with buffers, open,
// exchange and close, and the read completes with the dialog shown.
void TestRadioInfo::retryReopensThePort()
{
    RadioFixture f(0x31);
    f.radio.AddFault(Fault::Nak, RadioSimulator::Any(Kind::Program), 1);
    ExpectCheckConnection(f, QMessageBox::Retry);
    Shown shown;
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QVERIFY(shown.shown);
    QCOMPARE(f.radio.portLog,
             QStringList({"Buffers 1024 512", "Open COM1 9600,N,8,1", "Close", "Buffers 1024 512",
                          "Open COM1 9600,N,8,1", "Close"}));
    QCOMPARE(f.radio.Count(Kind::Program), 2);
    for (int row = 1; row <= 15; ++row)
        QCOMPARE(f.ImageRow(row), f.RadioRow(row));
}

void TestRadioInfo::oddBlockRepliesStillRead_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("times");
    // A block's last byte is not examined; a second copy is not taken for the next block.
    QTest::newRow("block not 06") << int(Fault::Nak) << 1;
    QTest::newRow("block doubled") << int(Fault::Doubled) << 1;
    // A negative count with AnyPacket doubles every reply of the read, not just one.
    QTest::newRow("every answer doubled") << int(Fault::Doubled) << -1;
}

void TestRadioInfo::oddBlockRepliesStillRead()
{
    QFETCH(int, fault);
    QFETCH(int, times);
    RadioFixture f(0x31);
    if (times < 0)
        f.radio.AddFault(Fault(fault), RadioSimulator::AnyPacket(), times);
    else
        f.radio.AddFault(Fault(fault), RadioSimulator::At(Kind::Read, 0x50), times);
    Shown shown;
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(shown.shown);
    for (int row = 1; row <= 15; ++row)
        QCOMPARE(f.ImageRow(row), f.RadioRow(row));
}

// The port's refusal text is shown as it stands, as a warning under the product title, and no
// packet is sent.
void TestRadioInfo::portThatCannotOpen()
{
    RadioFixture f;
    f.radio.refuseOpen =
        QStringLiteral("Cannot open COM1 (/dev/ttyUSB0): the device does not exist.");
    f.prompter.ExpectMatching(
        "the port's reason",
        [&f](const Prompter::Prompt &p) {
            return p.text == f.radio.refuseOpen && p.icon == QMessageBox::Warning
                && p.title == ProductName;
        },
        QMessageBox::Ok);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(f.radio.packets().isEmpty());
}

// The silent "PROGRAM" keeps the information read waiting on an open port for the 300 ms time-out.
// Meanwhile the image read shows its prompt, the port's in-use reason and text 1883 with an empty
// title. A pending count of zero means all three were answered before it returned.
void TestRadioInfo::imageTransferMeanwhileCannotOpen()
{
    // The information read holds the port while it waits for the radio.
    RadioFixture f;
    f.setup.timings.infoReplyTimeout = 300;
    f.radio.AddFault(Fault::Silence, RadioSimulator::Any(Kind::Program), 1);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_COMPARE(f.radio.Count(Kind::Program), 1);

    f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), QMessageBox::Ok);
    f.prompter.Expect(
        "Cannot open COM1 (simulated radio): the device is in use by another program.", ProductName,
        QMessageBox::Ok);
    f.prompter.Expect(f.program.text(1883), QString(), QMessageBox::Ok);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QCOMPARE(f.prompter.pending(), 0);

    // Only after the image read does the waiting read time out and ask; Cancel then releases its
    // worker.
    ExpectCheckConnection(f, QMessageBox::Cancel);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

// After 200 of the 300 ms time-out, a second start returns the same worker and starts over. No
// connection question is queued, so a stale time-out from the replaced run would show up as an
// unexpected prompt.
void TestRadioInfo::secondStartRestartsTheSameWorker()
{
    RadioFixture f;
    f.setup.timings.infoReplyTimeout = 300;
    f.radio.AddFault(Fault::Silence, RadioSimulator::Any(Kind::Program), 1);
    Shown shown;
    QPointer<frmcloneemb> first = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_COMPARE(f.radio.Count(Kind::Program), 1);
    QTest::qWait(200);  // most of the first time-out has run

    // The restart is not failed by the time-out of the run it replaces.
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> second = StartRadioInformationRead(f.program, f.ops, f.setup);
    QCOMPARE(second.data(), first.data());
    QTRY_VERIFY(second.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(shown.shown);
    // One "PROGRAM" from the silenced first run and one from the restart.
    QCOMPARE(f.radio.Count(Kind::Program), 2);

    // Once released, the next read has a worker of its own.
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> third = StartRadioInformationRead(f.program, f.ops, f.setup);
    QVERIFY(third);
    QTRY_VERIFY(third.isNull());
}

// Unplugging at the read of 0x30 produces one message, the port's reason joined to string 13101
// with CRLF. No connection question appears, and the worker is released.
void TestRadioInfo::unpluggedPortReleasesTheWorker()
{
    RadioFixture f;
    f.radio.AddFault(Fault::Unplug, RadioSimulator::At(Kind::Read, 0x30), 1);
    f.program.CurrentLanguage = Language::Chinese;
    f.prompter.Expect("COM1 (simulated radio): the device was unplugged.\r\n"
                          + LoadResString(13101),
                      ProductName, QMessageBox::Ok);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TestRadioInfo::portFailsWhileTheQuestionIsOpen_data()
{
    QTest::addColumn<bool>("pluggedBack");
    QTest::newRow("cable put back") << true;
    QTest::newRow("cable still out") << false;
}

void TestRadioInfo::portFailsWhileTheQuestionIsOpen()
{
    // The cable is pulled while the question waits for the user: nothing opens on top of it.
    // Retry opens the port again: with the cable back the read goes through and its dialog
    // shows; with it still out one message tells why the port did not open, and the worker goes.
    QFETCH(bool, pluggedBack);
    RadioFixture f;
    f.radio.AddFault(Fault::Silence, RadioSimulator::At(Kind::Read, 0x30), 1);
    int sentAtFailure = -1;
    // The matcher's side effects run while the question is open: it pulls the cable, lets the
    // failure arrive, records the packet count and may plug it back in. Only then does it accept
    // text 1331.
    f.prompter.ExpectMatching(
        "the connection question",
        [&f, &sentAtFailure, pluggedBack](const Prompter::Prompt &p) {
            f.radio.Unplug();
            QTest::qWait(30);  // the failure comes in while the question is open
            sentAtFailure = int(f.radio.packets().size());
            if (pluggedBack)
                f.radio.Replug();
            return p.text == f.program.text(1331);
        },
        QMessageBox::Retry);
    // With the cable still out, the reopen after Retry fails, and that failure is the one extra
    // message expected.
    if (!pluggedBack) {
        f.prompter.Expect("Cannot open COM1 (simulated radio): the device does not exist.\r\n"
                              + f.program.text(12101),
                          ProductName, QMessageBox::Ok);
    }
    Shown shown;
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(shown.shown, pluggedBack);
    // The second open is the one after Retry; it fails while the cable is out.
    QCOMPARE(f.radio.portLog.count("Open COM1 9600,N,8,1"), 2);
    if (pluggedBack) {
        QCOMPARE(f.radio.portLog.last(), QStringLiteral("Close"));
        QCOMPARE(f.radio.Count(Kind::Program), 2);
        for (int row = 1; row <= 15; ++row)
            QCOMPARE(f.ImageRow(row), f.RadioRow(row));
    } else {
        // Once the cable is out and Retry's open fails, not one further packet is sent.
        QCOMPARE(int(f.radio.packets().size()), sentAtFailure);
    }
}

// Runs the read through the real serial port class over a pseudo-terminal. Model 0x07 maps to the
// 136 to 173 MHz band text.
void TestRadioInfo::overPseudoTerminal()
{
    RadioFixture f(0x07);
    PtyRadioLink link(f.radio);
    QVERIFY(link.IsReady());
    f.program.ComPortNumber = 7;
    // A 1 ms send tick and a 600 ms reply time-out suit the pseudo-terminal's real delays.
    f.setup.timings.infoSendTick = 1;
    f.setup.timings.infoReplyTimeout = 600;
    // Each open gets a fresh port on the pseudo-terminal mapped to COM7.
    f.setup.portFactory = [&] { return std::make_unique<QtSerialPort>(link.PortMap(7)); };
    Shown shown;
    CloseInfoDialogWhenShown(shown, f);
    QPointer<frmcloneemb> worker = StartRadioInformationRead(f.program, f.ops, f.setup);
    QTRY_VERIFY(worker.isNull());
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(shown.band, QStringLiteral("RX(136-173.99750MHz) TX(136-173.99750MHz)"));
    for (int row = 1; row <= 15; ++row)
        QCOMPARE(f.ImageRow(row), f.RadioRow(row));
}

QTEST_MAIN(TestRadioInfo)
#include "tst_radio_info.moc"
