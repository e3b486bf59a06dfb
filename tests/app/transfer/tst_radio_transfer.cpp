// The image transfer against the simulated radio: a whole read and write, the packets and their
// order, the band check, resends and the Retry/Cancel question, and the ways a transfer ends early.
#include "frmclone.h"
#include "ProductName.h"
#include "PtyRadioLink.h"
#include "QtSerialPort.h"
#include "RadioFixture.h"
#include "RadioProtocol.h"
#include "RadioTransfer.h"
#include "StringTable.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using Kind = RadioSimulator::Kind;
using Fault = RadioSimulator::Fault;

namespace {

// Queues on the scripted prompter one prompt that must match text, title, icon and buttons
// exactly, and gives it `answer`. The label "text [title]" is only how the expectation is named in
// failure reports. The prompter is returned so calls can be chained.
ScriptedPrompter &ExpectBox(ScriptedPrompter &prompter, const QString &text, const QString &title,
                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                            QMessageBox::StandardButton answer,
                            std::function<void()> whileShown = {})
{
    return prompter.ExpectMatching(
        QStringLiteral("\"%1\" [%2]").arg(text, title),
        [=](const Prompter::Prompt &p) {
            // The hook runs inside the matcher before any field is compared, so it sees the
            // program's state at the moment the box is raised. This lets a test unplug the radio
            // or look at the dialog while the box waits.
            if (whileShown)
                whileShown();
            // A prompt that offers no buttons counts as offering Ok alone. An expectation written
            // with QMessageBox::Ok therefore matches a plain box as well as one that names Ok
            // explicitly.
            const QMessageBox::StandardButtons offered =
                p.buttons == QMessageBox::NoButton ? QMessageBox::Ok : p.buttons;
            return p.text == text && p.title == title && p.icon == icon && offered == buttons;
        },
        answer);
}

// The question asked before any port is made. Its text is two string-table entries joined by CRLF,
// and the first entry depends on the direction (1880 for a write, 1881 for a read). Answering
// Cancel ends the transfer with no port made, as cancelAtConfirmation shows.
void ExpectConfirm(RadioFixture &f, bool write,
                   QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    const QString text = f.program.text(write ? 1880 : 1881) + "\r\n" + f.program.text(1882);
    ExpectBox(f.prompter, text, ProductName, QMessageBox::Question,
              QMessageBox::Ok | QMessageBox::Cancel, answer);
}

// The Information box with only Ok that ends a transfer that went through: text 1333 for a write,
// 1332 for a read. The optional hook lets a test capture the dialog and the ops calls at the
// moment the user is told.
void ExpectCompleted(RadioFixture &f, bool write, std::function<void()> whileShown = {})
{
    ExpectBox(f.prompter, f.program.text(write ? 1333 : 1332), ProductName,
              QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, std::move(whileShown));
}

// The Critical Retry/Cancel question, titled with text 1600, that the transfer raises once its
// resends are used up. `answer` decides whether the transfer starts again or aborts.
void ExpectCheckConnection(RadioFixture &f, QMessageBox::StandardButton answer,
                           std::function<void()> whileShown = {})
{
    ExpectBox(f.prompter, f.program.text(1331), f.program.text(1600), QMessageBox::Critical,
              QMessageBox::Retry | QMessageBox::Cancel, answer, std::move(whileShown));
}

// The image a complete read of `radio` gives: row 0 from 0x0040, the rest in place, the band code
// as the model code.
MemoryImage ImageReadFrom(const RadioSimulator &radio)
{
    MemoryImage image;
    image.setSlice(0, radio.memory.mid(0x40, 16));
    // 0x4000 - 0x10 bytes starting at 0x10 fill the image to 0x3FFF. The image is 0x4000 bytes,
    // 1024 rows of 16, and only row 0 comes from elsewhere.
    image.setSlice(0x10, radio.memory.mid(0x10, 0x4000 - 0x10));
    // This is set after the copies, so it overwrites whatever the radio's own memory holds at
    // 0x17.
    image.setByte(0x17, radio.bandCode);
    return image;
}

// Both ends are inclusive, so Range(0x10, 0x3FF0, 0x10) gives (0x3FF0 - 0x10) / 0x10 + 1 = 1023
// addresses. It is empty when `from` exceeds `to`, and `step` must be positive or the loop never
// ends.
QList<int> Range(int from, int to, int step)
{
    QList<int> list;
    for (int a = from; a <= to; a += step)
        list << a;
    return list;
}

// Finds the transfer dialog only while it is the active modal widget. It returns null when the
// dialog is hidden or gone, or when another modal widget is active.
frmclone *OpenTransferDialog()
{
    return qobject_cast<frmclone *>(QApplication::activeModalWidget());
}

// The transfer dialog, also once it is hidden.
frmclone *TransferDialog()
{
    // Searches all top-level widgets, hidden ones included, and returns the first frmclone found.
    // A null result therefore means the dialog has been destroyed, not merely hidden.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<frmclone *>(w))
            return dialog;
    }
    return nullptr;
}

// Formats "title value/maximum label", with " hidden" appended for an invisible dialog, for
// example "Read data from radio 512/1024 Completion percentage:  50%". The two-string arg() fills
// %4 and %5 together.
QString DescribeDialog(const frmclone *dialog)
{
    if (!dialog)
        return QStringLiteral("no dialog");
    return QStringLiteral("%1 %2/%3 %4%5")
        .arg(dialog->windowTitle())
        .arg(dialog->prgPercent()->value())
        .arg(dialog->prgPercent()->maximum())
        .arg(dialog->lblPercent()->text(),
             dialog->isVisible() ? QString() : QStringLiteral(" hidden"));
}

}  // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class TestRadioTransfer : public QObject {
    Q_OBJECT
private slots:
    void packetBytes_data();
    void packetBytes();
    void readBringsTheRadiosImage();
    void writeSendsRows16To1023();
    void bandCheck_data();
    void bandCheck();
    void portFailsWhileTheWrongBandIsShown();
    void faultyRepliesAreSentAgain_data();
    void faultyRepliesAreSentAgain();
    void silentRadioAsksAfterSevenResends();
    void retryStartsAgainFromProgram();
    void resendsCountOverTheWholeTransfer();
    void strayBytesCostOneResend_data();
    void strayBytesCostOneResend();
    void strayAnswersDuringAWholeRead();
    void lateReplyWhileTheQuestionIsOpen();
    void portFailsWhileTheQuestionIsOpen_data();
    void portFailsWhileTheQuestionIsOpen();
    void cancelAtConfirmation();
    void portThatCannotOpen();
    void closeBoxEndsAtOnce();
    void unpluggedPortEndsTheTransfer_data();
    void unpluggedPortEndsTheTransfer();
    void overPseudoTerminal();
};

void TestRadioTransfer::packetBytes_data()
{
    // Each row pairs a packet builder's output with the exact bytes expected on the wire.
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("bytes");
    using namespace RadioProtocol;
    QTest::newRow("program") << ProgramCommand() << QByteArray("PROGRAM");
    QTest::newRow("ident") << IdentRequest() << QByteArray("\x02", 1);
    // The address goes out high byte first, as the 0x3FF0 row shows with 3F F0, followed by 0x10
    // for a 16-byte block.
    QTest::newRow("read 0x0040") << ReadBlockCommand(0x40) << QByteArray("\x52\x00\x40\x10", 4);
    QTest::newRow("read 0x3FF0") << ReadBlockCommand(0x3FF0) << QByteArray("\x52\x3F\xF0\x10", 4);
    // A write packet is the four-byte header, the 16 data bytes and two trailing bytes. The
    // trailing bytes differ between all-FF and all-zero data, as these two rows show.
    QTest::newRow("write FF") << WriteBlockCommand(0x100, QByteArray(16, '\xFF'))
                              << QByteArray("\x57\x01\x00\x10", 4) + QByteArray(16, '\xFF')
            + QByteArray("\x01\x06", 2);
    QTest::newRow("write 00") << WriteBlockCommand(0x100, QByteArray(16, '\0'))
                              << QByteArray("\x57\x01\x00\x10", 4) + QByteArray(16, '\0')
            + QByteArray("\x11\x06", 2);
    QTest::newRow("end") << EndCommand() << QByteArray("END");
    QTest::newRow("abort") << AbortByte() << QByteArray("E");
}

void TestRadioTransfer::packetBytes()
{
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, bytes);
    // Comparing the spaced hex strings makes a failure print both packets as readable byte lists.
    QCOMPARE(packet.toHex(' '), bytes.toHex(' '));
}

void TestRadioTransfer::readBringsTheRadiosImage()
{
    // The radio's band code is 0x03, while the fixture's image carries model code 0x31 (as the
    // other tests' checks show), so a successful read visibly replaces the model code.
    RadioFixture f(0x03);
    f.program.ComPortNumber = 3;
    // The direction starts as Write so the check below proves that a read switches it to Read.
    f.program.TransferDirection = LinkDirection::Write;
    const MemoryImage before = f.program.image.RadioImage;
    // What the dialog shows while blocks are acknowledged, and when it is done.
    QStringList seen;
    QStringList callsWhenDone;
    // The hook runs for every packet the simulated radio receives. It snapshots the dialog at the
    // first read and at the read of 0x2000.
    f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        // The first read is of 0x0040 (row 0); 0x2000 is the 514th.
        if (p.kind == Kind::Read && (f.radio.Count(Kind::Read) == 1 || p.address == 0x2000))
            seen << DescribeDialog(OpenTransferDialog());
    };
    // Expectations are queued before the transfer starts, because the transfer runs its own modal
    // dialog and the prompter answers prompts from this queue in order.
    ExpectConfirm(f, false);
    // The dialog is looked up with TransferDialog because it is already hidden when the completion
    // box appears.
    ExpectCompleted(f, false, [&] {
        seen << DescribeDialog(TransferDialog());
        callsWhenDone = f.ops.calls;
    });
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QCOMPARE(f.program.TransferDirection, LinkDirection::Read);
    // Row 0 is the radio's 0x0040; 0x0000-0x000F is never asked for.
    const MemoryImage expected = ImageReadFrom(f.radio);
    QVERIFY(f.program.image.RadioImage == expected);
    QVERIFY(f.program.image.RadioImage != before);
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x03));
    QCOMPARE(f.program.image.RxFreqMin, BandLimits(0x03).rxMin);
    QCOMPARE(f.program.image.TxFreqMax, BandLimits(0x03).txMax);
    // After the read the image matches its committed baseline, so it counts as unmodified.
    QVERIFY(!IsImageModified(f.program.image));
    QVERIFY(f.files.savedBaseline == expected);
    QCOMPARE(f.ops.calls, QStringList({"RefreshAll", "RefreshMainCaption", "SaveChannelData"}));

    // The read order is 0x40 first, then every row from 0x10 to 0x3FF0. Address 0x0000 is never
    // requested, which makes 1 + 1023 = 1024 reads.
    QList<int> reads{0x40};
    reads << Range(0x10, 0x3FF0, 0x10);
    QCOMPARE(f.radio.Addresses(Kind::Read), reads);
    // QTRY retries while the event loop runs, because the end packet may still be on its way when
    // ReadFromRadio returns. The 1027 packets are PROGRAM, the ident request, 1024 reads and END.
    QTRY_COMPARE(f.radio.Kinds().size(), 1 + 1 + 1024 + 1);
    QCOMPARE(f.radio.Kinds().first(), Kind::Program);
    QCOMPARE(f.radio.Kinds().at(1), Kind::Ident);
    QCOMPARE(f.radio.Kinds().last(), Kind::End);
    QVERIFY(!f.radio.programming());
    // The port is opened at 9600 baud, 8N1, with DTR and RTS raised, and it is closed at the end.
    QCOMPARE(
        f.radio.portLog,
        QStringList({"Buffers 1024 512", "Open COM3 9600,N,8,1", "DTR on", "RTS on", "Close"}));
    // When the read of 0x2000 arrives, 0x40 and the 511 rows 0x10 to 0x1FF0 are done. The bar
    // therefore stands at 512 of 1024, which is 50%.
    QCOMPARE(seen,
             QStringList({"Read data from radio 0/1024 Completion percentage:  0%",
                          "Read data from radio 512/1024 Completion percentage:  50%",
                          "Read data from radio 1024/1024 Completion percentage:  100% hidden"}));
    // The image is taken over before the user is told.
    QCOMPARE(callsWhenDone, f.ops.calls);
}

void TestRadioTransfer::writeSendsRows16To1023()
{
    RadioFixture f(0x31);
    MemoryImage image;
    // The image gets its own contents and the radio's band code, and is then committed as the
    // baseline.
    image.setSlice(0, RadioMemory(7, 0x31));
    f.program.image.RadioImage = image;
    f.program.image.ModelCode = 0x31;
    CommitImage(f.program.image);
    // Flipping every bit of the byte at 0x2000 guarantees a change. It shows that the working
    // image is written, not the committed baseline.
    f.program.image.RadioImage.setByte(0x2000,
                                       ~f.program.image.RadioImage.byte(0x2000));  // not committed
    const MemoryImage toWrite = f.program.image.RadioImage;
    const QByteArray radioBefore = f.radio.memory;
    QString percentAtEnd;
    ExpectConfirm(f, true);
    ExpectCompleted(f, true, [&] { percentAtEnd = DescribeDialog(TransferDialog()); });
    WriteToRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QCOMPARE(f.program.TransferDirection, LinkDirection::Write);
    // The radio-information block stays the radio's own.
    QCOMPARE(f.radio.memory.left(0x100), radioBefore.left(0x100));
    // From 0x100 on, the radio now holds exactly the working image.
    QCOMPARE(f.radio.memory.mid(0x100), toWrite.toByteArray().mid(0x100));
    QCOMPARE(f.radio.badWrites(), 0);
    // The only read in a write is the block at 0x40, and it precedes every write.
    QCOMPARE(f.radio.Addresses(Kind::Read), QList<int>{0x40});
    // The writes cover (0x3FF0 - 0x100) / 0x10 + 1 = 1008 rows, which are rows 16 to 1023. The
    // bar's 1009 steps are one more than that.
    QCOMPARE(f.radio.Addresses(Kind::Write), Range(0x100, 0x3FF0, 0x10));
    QCOMPARE(f.radio.Kinds().mid(0, 3), QList<Kind>({Kind::Program, Kind::Ident, Kind::Read}));
    QTRY_COMPARE(f.radio.Kinds().last(), Kind::End);
    QCOMPARE(percentAtEnd,
             QStringLiteral("Write data to radio 1009/1009 Completion percentage:  100% hidden"));

    // The image is neither committed nor refreshed.
    QVERIFY(f.program.image.RadioImage == toWrite);
    // A write leaves the image modified and makes no ops calls, unlike a read.
    QVERIFY(IsImageModified(f.program.image));
    QVERIFY(f.ops.calls.isEmpty());
}

void TestRadioTransfer::bandCheck_data()
{
    // goesOn is the expected result of IsBandAccepted for the radio's band code and the image's
    // model code.
    QTest::addColumn<int>("radioCode");
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("radio 07, image 03") << 0x07 << 0x03 << true;
    QTest::newRow("radio 23, image 20") << 0x23 << 0x20 << true;
    QTest::newRow("radio 26, image 24") << 0x26 << 0x24 << true;
    QTest::newRow("radio 10, image 10") << 0x10 << 0x10 << true;
    QTest::newRow("radio 31, image 30") << 0x31 << 0x30 << false;
    QTest::newRow("radio 03, image 31") << 0x03 << 0x31 << false;
    QTest::newRow("radio 21, image 20") << 0x21 << 0x20 << false;
    QTest::newRow("radio 20, image 21") << 0x20 << 0x21 << false;
}

void TestRadioTransfer::bandCheck()
{
    QFETCH(int, radioCode);
    QFETCH(int, modelCode);
    QFETCH(bool, goesOn);
    // The pure function is checked first, then the same pair is run through a whole write, so each
    // row tests both.
    QCOMPARE(RadioProtocol::IsBandAccepted(uint8_t(radioCode), uint8_t(modelCode)), goesOn);

    // Brace initialisation passes the code as uint8_t.
    RadioFixture f{uint8_t(radioCode)};
    f.program.image.ModelCode = uint8_t(modelCode);
    const QByteArray radioBefore = f.radio.memory;
    ExpectConfirm(f, true);
    if (goesOn)
        ExpectCompleted(f, true);
    else
        ExpectBox(f.prompter, f.program.text(12025), ProductName, QMessageBox::Critical,
                  QMessageBox::Ok, QMessageBox::Ok);
    WriteToRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    if (goesOn) {
        // An accepted band writes all 1008 rows from 0x100.
        QCOMPARE(f.radio.Count(Kind::Write), 1008);
        return;
    }
    // Refused before the first block: nothing written, no end packet, no abort byte.
    QCOMPARE(f.radio.Kinds(), QList<Kind>({Kind::Program, Kind::Ident}));
    QCOMPARE(f.radio.memory, radioBefore);
    // Even a refused band closes the port.
    QCOMPARE(f.radio.portLog.last(), QStringLiteral("Close"));
}

void TestRadioTransfer::portFailsWhileTheWrongBandIsShown()
{
    // The cable goes while the user reads that the band is wrong. The transfer ends as a refused
    // band ends: the dialog closes once, nothing is written, nothing more is sent (no end packet,
    // no abort byte, no question), the port is not opened again, and no second message follows.
    RadioFixture f(0x31);
    // Radio 0x31 with image 0x30 is refused, as in bandCheck_data.
    f.program.image.ModelCode = 0x30;
    const MemoryImage before = f.program.image.RadioImage;
    const QByteArray radioBefore = f.radio.memory;
    int dialogsClosed = 0;
    ExpectConfirm(f, true);
    ExpectBox(f.prompter, f.program.text(12025), ProductName, QMessageBox::Critical,
              QMessageBox::Ok, QMessageBox::Ok, [&] {
                  // Connected while the refusal box is open, so it counts every close of the
                  // dialog from that point on.
                  QObject::connect(TransferDialog(), &QDialog::finished,
                                   [&dialogsClosed] { ++dialogsClosed; });
                  f.radio.Unplug();
                  QTest::qWait(30);  // the failure comes in while the message is open
              });
    WriteToRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // The dialog no longer exists once WriteToRadio returns.
    QVERIFY(!TransferDialog());
    // The pause gives any queued close or send a chance to happen before the counts are checked.
    QTest::qWait(30);
    QCOMPARE(dialogsClosed, 1);
    QCOMPARE(f.radio.Kinds(), QList<Kind>({Kind::Program, Kind::Ident}));
    QCOMPARE(f.radio.memory, radioBefore);
    // Unlike the refusal with a working cable, the log ends at "RTS on", with no Close entry.
    QCOMPARE(f.radio.portLog,
             QStringList({"Buffers 1024 512", "Open COM1 9600,N,8,1", "DTR on", "RTS on"}));
    QVERIFY(f.program.image.RadioImage == before);
    QVERIFY(f.ops.calls.isEmpty());
}

void TestRadioTransfer::faultyRepliesAreSentAgain_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("times");
    // times is how many matching packets get the fault, with -1 meaning every one. address is -1
    // for PROGRAM and the ident request.
    QTest::addColumn<int>("sends");  // of the faulty packet; -1: at least two

    const int read = int(Kind::Read);
    // A single silent, NAK'd or short reply costs exactly one resend, so the packet is sent twice.
    QTest::newRow("no answer") << false << int(Fault::Silence) << read << 0x2000 << 1 << 2;
    QTest::newRow("not 06") << false << int(Fault::Nak) << read << 0x2000 << 1 << 2;
    QTest::newRow("short") << false << int(Fault::Short) << read << 0x2000 << 1 << 2;
    // A late answer may be followed by further resends, so only a lower bound of two is checked.
    QTest::newRow("late") << false << int(Fault::Late) << read << 0x2000 << 1 << -1;
    QTest::newRow("PROGRAM not 06")
        << false << int(Fault::Nak) << int(Kind::Program) << -1 << 1 << 2;
    QTest::newRow("ident short") << false << int(Fault::Short) << int(Kind::Ident) << -1 << 1 << 2;
    // A second copy is not taken for the next block's answer.
    QTest::newRow("doubled") << false << int(Fault::Doubled) << read << 0x2000 << 1 << 1;
    QTest::newRow("doubled PROGRAM")
        << false << int(Fault::Doubled) << int(Kind::Program) << -1 << 1 << 1;
    QTest::newRow("doubled ident")
        << false << int(Fault::Doubled) << int(Kind::Ident) << -1 << 1 << 1;
    // Every read answer doubled still sends each block only once.
    QTest::newRow("every answer doubled")
        << false << int(Fault::Doubled) << read << 0x2000 << -1 << 1;
    QTest::newRow("write not 06") << true << int(Fault::Nak) << int(Kind::Write) << 0x2000 << 1
                                  << 2;
    QTest::newRow("write no answer")
        << true << int(Fault::Silence) << int(Kind::Write) << 0x2000 << 1 << 2;
    QTest::newRow("write late") << true << int(Fault::Late) << int(Kind::Write) << 0x2000 << 1
                                << -1;
    QTest::newRow("every write answer doubled")
        << true << int(Fault::Doubled) << int(Kind::Write) << 0x2000 << -1 << 1;
}

void TestRadioTransfer::faultyRepliesAreSentAgain()
{
    QFETCH(bool, write);
    QFETCH(int, fault);
    QFETCH(int, kind);
    QFETCH(int, address);
    QFETCH(int, times);
    QFETCH(int, sends);

    RadioFixture f(0x31);
    // Gives the image known contents, so a write can be compared byte for byte.
    f.program.image.RadioImage.setSlice(0, RadioMemory(3, 0x31));
    // A negative count faults every packet of the kind. Otherwise only the packet of that kind and
    // address is faulted, `times` times.
    if (times < 0)
        f.radio.AddFault(Fault(fault), RadioSimulator::Any(Kind(kind)), times);
    else
        f.radio.AddFault(Fault(fault), RadioSimulator::At(Kind(kind), address), times);
    ExpectConfirm(f, write);
    ExpectCompleted(f, write);
    // Captured after setup, so a write is compared against exactly what was sent.
    const MemoryImage image = f.program.image.RadioImage;
    if (write)
        WriteToRadio(f.program, f.ops, f.files, f.setup);
    else
        ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // Counts the packets of the faulted kind and address. For PROGRAM and ident rows this relies
    // on those packets carrying address -1.
    int sent = 0;
    for (const RadioSimulator::Packet &p : f.radio.packets())
        sent += int(p.kind) == kind && p.address == address;
    if (sends < 0)
        QVERIFY2(sent >= 2, qPrintable(QString::number(sent)));
    else
        QCOMPARE(sent, sends);
    if (write) {
        // A write must still land in full from 0x100 on, despite the fault.
        QCOMPARE(f.radio.memory.mid(0x100), image.toByteArray().mid(0x100));
    } else {
        // A read must still bring the radio's whole image and its band code.
        QVERIFY(f.program.image.RadioImage == ImageReadFrom(f.radio));
        QCOMPARE(f.program.image.ModelCode, uint8_t(0x31));
    }
}

void TestRadioTransfer::silentRadioAsksAfterSevenResends()
{
    RadioFixture f(0x03);
    // Every packet, of any kind, goes unanswered for the whole test.
    f.radio.AddFault(Fault::Silence, RadioSimulator::AnyPacket(), -1);
    const MemoryImage before = f.program.image.RadioImage;
    int programsWhenAsked = 0;
    ExpectConfirm(f, false);
    ExpectCheckConnection(f, QMessageBox::Retry,
                          [&] { programsWhenAsked = f.radio.Count(Kind::Program); });
    ExpectCheckConnection(f, QMessageBox::Cancel);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // The first send and seven resends, then the question; Retry allows seven more.
    QCOMPARE(programsWhenAsked, 8);
    // Eight PROGRAM packets before the first question and eight more after Retry. Cancel then
    // sends the abort byte, and the transfer never gets past PROGRAM.
    QList<Kind> kinds(16, Kind::Program);
    kinds << Kind::Abort;
    QTRY_COMPARE(f.radio.Kinds(), kinds);
    QVERIFY(f.program.image.RadioImage == before);
    // The image keeps its model code 0x31 rather than taking the radio's 0x03.
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x31));
    QVERIFY(f.ops.calls.isEmpty());
    QCOMPARE(f.radio.portLog.last(), QStringLiteral("Close"));
}

void TestRadioTransfer::retryStartsAgainFromProgram()
{
    RadioFixture f(0x31);
    // Eight silences at 0x1000 use up the first send and all seven resends. The read of 0x1000
    // after the restart is then answered.
    f.radio.AddFault(Fault::Silence, RadioSimulator::At(Kind::Read, 0x1000), 8);
    QString progressAtRestart;
    f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        // Records the bar and label when the second PROGRAM arrives, which is the start of the
        // retry.
        if (p.kind == Kind::Program && f.radio.Count(Kind::Program) == 2 && OpenTransferDialog())
            progressAtRestart = QStringLiteral("%1 %2")
                                    .arg(OpenTransferDialog()->prgPercent()->value())
                                    .arg(OpenTransferDialog()->lblPercent()->text());
    };
    ExpectConfirm(f, false);
    ExpectCheckConnection(f, QMessageBox::Retry);
    ExpectCompleted(f, false);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QCOMPARE(f.radio.Count(Kind::Program), 2);
    // Retry resets the progress to zero.
    QCOMPARE(progressAtRestart, QStringLiteral("0 Completion percentage:  0%"));
    const QList<Kind> kinds = f.radio.Kinds();
    const int restart = kinds.lastIndexOf(Kind::Program);
    // After the retry the sequence is PROGRAM, ident, read again.
    QCOMPARE(kinds.mid(restart, 3), QList<Kind>({Kind::Program, Kind::Ident, Kind::Read}));
    // The first read after the retry is 0x40 again, so the read starts over rather than resuming
    // at 0x1000.
    QCOMPARE(f.radio.packets().at(restart + 2).address, 0x40);
    QVERIFY(f.program.image.RadioImage == ImageReadFrom(f.radio));
}

void TestRadioTransfer::resendsCountOverTheWholeTransfer()
{
    RadioFixture f(0x03);
    // Seven single failures far apart use up the silent resends; the eighth asks at once.
    for (int i = 0; i < 7; ++i)
        f.radio.AddFault(Fault::Nak, RadioSimulator::At(Kind::Read, 0x100 + i * 0x400), 1);
    f.radio.AddFault(Fault::Nak, RadioSimulator::At(Kind::Read, 0x3000), 1);
    const MemoryImage before = f.program.image.RadioImage;
    ExpectConfirm(f, false);
    ExpectCheckConnection(f, QMessageBox::Cancel);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // Each early fault costs exactly one resend, while 0x3000 is sent only once before the
    // question.
    QCOMPARE(f.radio.Addresses(Kind::Read).count(0x100), 2);
    QCOMPARE(f.radio.Addresses(Kind::Read).count(0x1900), 2);
    QCOMPARE(f.radio.Addresses(Kind::Read).count(0x3000), 1);
    QTRY_COMPARE(f.radio.Kinds().last(), Kind::Abort);
    // Nothing is read after 0x3000; Cancel only sends the abort byte.
    QCOMPARE(f.radio.Addresses(Kind::Read).last(), 0x3000);
    // A read that does not complete leaves the image and the model code as they were.
    QVERIFY(f.program.image.RadioImage == before);
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x31));
    QVERIFY(f.ops.calls.isEmpty());
}

void TestRadioTransfer::strayBytesCostOneResend_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("faultMs");  // how late, how long the pause or the chatter
    QTest::addColumn<int>("resends");

    const int late = int(Fault::Late);
    const int chatter = int(Fault::Chatter);
    // resends is the retry count expected sixteen blocks past the faulty one.
    QTest::newRow("read, answer twice") << false << int(Fault::Doubled) << 0 << 1;
    QTest::newRow("read, answer 40 ms late") << false << late << 40 << 1;
    QTest::newRow("read, answer in pieces 10 ms apart") << false << int(Fault::Split) << 10 << 1;
    QTest::newRow("read, radio talks on 150 ms") << false << chatter << 150 << 1;
    // Longer than the wait for a quiet line: the resend goes into the chatter once more.
    QTest::newRow("read, radio talks on 300 ms") << false << chatter << 300 << 2;
    // A one-byte answer that comes 40 ms after the packet's last byte follows a line quiet since
    // the echo: nothing tells it from no answer, so the resend goes at the time-out and the answer
    // lands in its echo, which costs one more.
    QTest::newRow("write, answer 40 ms late") << true << late << 40 << 2;
    QTest::newRow("write, radio talks on 150 ms") << true << chatter << 150 << 1;
}

void TestRadioTransfer::strayBytesCostOneResend()
{
    QFETCH(bool, write);
    QFETCH(int, fault);
    QFETCH(int, faultMs);
    QFETCH(int, resends);

    // Bytes take their time on the line, as at 9600 baud: the rest of a stray answer is still
    // coming when the program would send again.
    RadioFixture f(0x31);
    // Link time now follows a clock driven by the test, not the wall clock.
    f.UseManualClock();
    f.radio.baud = 9600;
    // All three delays take faultMs. Only the one belonging to the row's fault has any effect.
    f.radio.lateDelayMs = faultMs;
    f.radio.splitGapMs = faultMs;
    f.radio.chatterMs = faultMs;
    // The reply time-out is set to 60 ms, so a 40 ms late answer falls inside it while a 300 ms
    // chatter outlasts it.
    f.setup.timings.sendTick = 1;
    f.setup.timings.replyTimeout = 60;
    f.program.image.RadioImage.setSlice(0, RadioMemory(5, 0x31));
    const Kind kind = write ? Kind::Write : Kind::Read;
    const int faulty = 0x180;
    f.radio.AddFault(Fault(fault), RadioSimulator::At(kind, faulty), 1);
    // Sixteen blocks on, the resends are counted and the transfer is ended.
    int used = -1;
    f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        // At 0x280, sixteen rows past 0x180, the retry count is taken once (used < 0 guards that).
        // The dialog is then closed from a zero-time timer, so the close runs after this hook
        // returns.
        if (p.kind == kind && p.address == faulty + 0x100 && used < 0 && OpenTransferDialog()) {
            used = OpenTransferDialog()->AutoRetryCount();
            QTimer::singleShot(0, [] {
                if (frmclone *dialog = OpenTransferDialog())
                    dialog->close();
            });
        }
    };
    // No completion box is expected, because the test closes the dialog before the transfer ends.
    ExpectConfirm(f, write);
    if (write)
        WriteToRadio(f.program, f.ops, f.files, f.setup);
    else
        ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QVERIFY2(used >= 0, "the transfer did not get past the stray answer");
    QVERIFY2(used == resends, qPrintable(QStringLiteral("%1 resends").arg(used)));
    if (write)
        QCOMPARE(f.radio.memory.mid(0x100, 0x180), f.program.image.RadioImage.slice(0x100, 0x180));
}

void TestRadioTransfer::strayAnswersDuringAWholeRead()
{
    // Four stray answers in one whole read at the radio's own timings and the pace of a 9600 baud
    // line: each costs one silent resend, not the question, and every row arrives right.
    RadioFixture f(0x33, 12);
    f.UseManualClock();
    // Default-constructed timings, which the comment above calls the radio's own.
    f.setup.timings = LinkTimings{};
    f.radio.baud = 9600;
    f.radio.turnaroundMs = 2;
    f.radio.lateDelayMs = 40;
    f.radio.splitGapMs = 10;
    f.radio.chatterMs = 150;
    // One of each stray-answer fault, on four different reads.
    f.radio.AddFault(Fault::Doubled, RadioSimulator::At(Kind::Read, 0x0800));
    f.radio.AddFault(Fault::Late, RadioSimulator::At(Kind::Read, 0x1000));
    f.radio.AddFault(Fault::Split, RadioSimulator::At(Kind::Read, 0x1800));
    f.radio.AddFault(Fault::Chatter, RadioSimulator::At(Kind::Read, 0x2000));
    int resends = -1;
    ExpectConfirm(f, false);
    // The dialog is already hidden here, so TransferDialog is used to read its retry count.
    ExpectCompleted(f, false, [&] { resends = TransferDialog()->AutoRetryCount(); });
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QCOMPARE(resends, 4);
    QVERIFY(f.program.image.RadioImage == ImageReadFrom(f.radio));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x33));
    // Every block once in its order, a block sent again only right after itself.
    QList<int> reads = f.radio.Addresses(Kind::Read);
    const qsizetype sent = reads.size();
    // std::unique removes only adjacent duplicates. A block sent again anywhere but right after
    // itself would remain and break the comparison with the expected order.
    reads.erase(std::unique(reads.begin(), reads.end()), reads.end());
    QList<int> steps{0x40};
    steps << Range(0x10, 0x3FF0, 0x10);
    QCOMPARE(reads, steps);
    // The number of duplicates removed must equal the resends the dialog counted.
    QCOMPARE(sent - reads.size(), qsizetype(resends));
    // Stray answers never trigger the Retry question, so PROGRAM is sent only once.
    QCOMPARE(f.radio.Count(Kind::Program), 1);
}

void TestRadioTransfer::lateReplyWhileTheQuestionIsOpen()
{
    // The eighth answer comes 150 ms after its packet, 50 ms after the time-out, while the
    // question waits for the user.
    RadioFixture f(0x31);
    // The clock is kept so the test can move time forward while the question is open.
    const std::shared_ptr<ManualLinkClock> clock = f.UseManualClock();
    f.radio.lateDelayMs = 150;
    // Seven silent PROGRAM packets followed by one late answer make the eighth reply arrive after
    // the question has been raised.
    f.radio.AddFault(Fault::Silence, RadioSimulator::Any(Kind::Program), 7);
    f.radio.AddFault(Fault::Late, RadioSimulator::Any(Kind::Program), 1);
    QByteArray sent;
    // Collects every byte the simulated radio transmits.
    QObject::connect(&f.radio, &RadioSimulator::Transmit,
                     [&sent](const QByteArray &bytes) { sent += bytes; });
    QByteArray sentMeanwhile;
    ExpectConfirm(f, false);
    // While the question waits, 400 ms pass, and whatever the radio sent in that span is captured.
    ExpectCheckConnection(f, QMessageBox::Cancel, [&] {
        const qsizetype before = sent.size();
        clock->Advance(400);
        sentMeanwhile = sent.mid(before);
    });
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    // Only these bytes come from the radio while the question is open.
    QCOMPARE(sentMeanwhile, QByteArrayLiteral("QX\x06"));

    // Eight PROGRAM packets, then after Cancel the abort byte and nothing else.
    QList<Kind> kinds(8, Kind::Program);
    kinds << Kind::Abort;
    QTRY_COMPARE(f.radio.Kinds(), kinds);
    clock->Advance(200);  // nothing more comes after the abort byte
    QCOMPARE(f.radio.Kinds(), kinds);
}

void TestRadioTransfer::portFailsWhileTheQuestionIsOpen_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("answer");
    QTest::newRow("read, Retry") << false << int(QMessageBox::Retry);
    QTest::newRow("read, Cancel") << false << int(QMessageBox::Cancel);
    QTest::newRow("write, Retry") << true << int(QMessageBox::Retry);
}

void TestRadioTransfer::portFailsWhileTheQuestionIsOpen()
{
    // The cable goes while the question waits for the user: nothing opens on top of it, and its
    // answer brings the port's failure and the end of the transfer, with nothing more sent.
    QFETCH(bool, write);
    QFETCH(int, answer);
    RadioFixture f(0x31);
    const MemoryImage before = f.program.image.RadioImage;
    // Every packet of the kind at 0x800 goes unanswered, so the question is certain to come up
    // there.
    f.radio.AddFault(Fault::Silence, RadioSimulator::At(write ? Kind::Write : Kind::Read, 0x800),
                     -1);
    int sentAtFailure = -1;
    ExpectConfirm(f, write);
    ExpectCheckConnection(f, QMessageBox::StandardButton(answer), [&] {
        f.radio.Unplug();
        QTest::qWait(30);  // the failure comes in while the question is open
        // The packet count at the moment of failure is the baseline that must not grow afterwards.
        sentAtFailure = int(f.radio.packets().size());
    });
    // The port's own text comes first, then text 12101, and for a write also 12102, each separated
    // by CRLF.
    QString message = QStringLiteral("COM1 (simulated radio): the device was unplugged.\r\n")
        + f.program.text(12101);
    if (write)
        message += QStringLiteral("\r\n") + f.program.text(12102);
    // This Warning box follows the answer to the question, whichever button was chosen.
    ExpectBox(f.prompter, message, ProductName, QMessageBox::Warning, QMessageBox::Ok,
              QMessageBox::Ok);
    if (write)
        WriteToRadio(f.program, f.ops, f.files, f.setup);
    else
        ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    QVERIFY(!TransferDialog());
    QTest::qWait(30);
    // After the wait, no packet has been added since the cable went.
    QCOMPARE(int(f.radio.packets().size()), sentAtFailure);
    QVERIFY(f.program.image.RadioImage == before);
    QVERIFY(f.ops.calls.isEmpty());
}

void TestRadioTransfer::cancelAtConfirmation()
{
    RadioFixture f;
    // Starting from Write shows that cancelling at the confirmation leaves the direction
    // unchanged.
    f.program.TransferDirection = LinkDirection::Write;
    ExpectConfirm(f, false, QMessageBox::Cancel);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    // No port is made at all.
    QCOMPARE(f.portsMade, 0);
    QCOMPARE(f.program.TransferDirection, LinkDirection::Write);
}

void TestRadioTransfer::portThatCannotOpen()
{
    // The port's own reason comes first, then the transfer's message.
    RadioFixture f;
    // The simulated port refuses to open and reports this text.
    f.radio.refuseOpen = QStringLiteral("Cannot open COM1 (/dev/ttyUSB0): permission denied.");
    ExpectConfirm(f, true);
    ExpectBox(f.prompter, f.radio.refuseOpen, ProductName, QMessageBox::Warning, QMessageBox::Ok,
              QMessageBox::Ok);
    // After the port's reason comes text 1883, with an empty title and a Critical icon.
    ExpectBox(f.prompter, f.program.text(1883), QString(), QMessageBox::Critical, QMessageBox::Ok,
              QMessageBox::Ok);
    WriteToRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    // Nothing reaches the radio when the port cannot open.
    QVERIFY(f.radio.packets().isEmpty());

    // The real port names the device it could not open.
    RadioFixture g;
    QTemporaryDir dir;
    // The ports file maps COM4 to a path that does not exist.
    QFile ini(dir.filePath("ports.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("COM4=/nonexistent/ttyZR9\n");
    ini.close();
    g.program.ComPortNumber = 4;
    // Builds a real QtSerialPort that resolves COM4 through that file.
    g.setup.portFactory = [&] {
        return std::make_unique<QtSerialPort>(SerialPortMap({}, ini.fileName()));
    };
    ExpectConfirm(g, false);
    // Matched by content rather than exact text, because the wording comes from the serial port
    // layer. It must still name both the port and the device path.
    g.prompter.ExpectMatching(
        "the device's error",
        [](const Prompter::Prompt &p) {
            return p.text.contains("COM4") && p.text.contains("/nonexistent/ttyZR9")
                && p.icon == QMessageBox::Warning && p.title == ProductName;
        },
        QMessageBox::Ok);
    g.prompter.Expect(g.program.text(1883), QString(), QMessageBox::Ok);
    ReadFromRadio(g.program, g.ops, g.files, g.setup);
    QVERIFY2(g.prompter.verifyDone(), qPrintable(g.prompter.failureText()));
}

void TestRadioTransfer::closeBoxEndsAtOnce()
{
    RadioFixture f(0x03);
    const MemoryImage before = f.program.image.RadioImage;
    // During the read of 0x1000, a zero-time timer closes the dialog once control returns to the
    // event loop.
    f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        if (p.kind == Kind::Read && p.address == 0x1000)
            QTimer::singleShot(0, [] {
                if (frmclone *dialog = OpenTransferDialog())
                    dialog->close();
            });
    };
    // Only the confirmation is expected: closing the dialog raises neither the question nor the
    // completion box.
    ExpectConfirm(f, false);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // Nothing more is sent, nothing taken over.
    QCOMPARE(f.radio.Kinds().last(), Kind::Read);
    // At most the next block, 0x1010, goes out after the dialog is closed.
    QVERIFY(f.radio.Addresses(Kind::Read).last() <= 0x1010);
    QCOMPARE(f.radio.portLog.last(), QStringLiteral("Close"));
    QVERIFY(f.program.image.RadioImage == before);
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x31));
    QVERIFY(f.ops.calls.isEmpty());
}

void TestRadioTransfer::unpluggedPortEndsTheTransfer_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("partlyWritten");
    const int program = int(Kind::Program);
    // address -1 marks the PROGRAM packet, and partlyWritten tells whether rows before the
    // unplugged one were written.
    QTest::newRow("read") << false << int(Kind::Read) << 0x1000 << false << false;
    QTest::newRow("read, Chinese") << false << int(Kind::Read) << 0x1000 << true << false;
    QTest::newRow("write, before the first block") << true << program << -1 << false << false;
    QTest::newRow("write, halfway") << true << int(Kind::Write) << 0x2000 << false << true;
    QTest::newRow("write, halfway, Chinese") << true << int(Kind::Write) << 0x2000 << true << true;
}

void TestRadioTransfer::unpluggedPortEndsTheTransfer()
{
    QFETCH(bool, write);
    QFETCH(int, kind);
    QFETCH(int, address);
    QFETCH(bool, chinese);
    QFETCH(bool, partlyWritten);

    RadioFixture f(0x31);
    // The language picks which set of strings the messages below must come from.
    f.program.CurrentLanguage = chinese ? Language::Chinese : Language::English;
    f.program.image.RadioImage.setSlice(0, RadioMemory(9, 0x31));
    const MemoryImage before = f.program.image.RadioImage;
    const QByteArray radioBefore = f.radio.memory;
    // The radio unplugs on the first packet matching the row's kind and address.
    f.radio.AddFault(Fault::Unplug, [=](const RadioSimulator::Packet &p) {
        return int(p.kind) == kind && p.address == address;
    });
    // The device's own text first, then what it means for the transfer, in the user's language.
    const int language = chinese ? 1000 : 0;
    // Chinese strings sit 1000 above the English ones, so 12101 becomes 13101.
    QString message = QStringLiteral("COM1 (simulated radio): the device was unplugged.\r\n")
        + LoadResString(12101 + language);
    if (partlyWritten)
        message += QStringLiteral("\r\n") + LoadResString(12102 + language);
    ExpectConfirm(f, write);
    ExpectBox(f.prompter, message, ProductName, QMessageBox::Warning, QMessageBox::Ok,
              QMessageBox::Ok);
    if (write)
        WriteToRadio(f.program, f.ops, f.files, f.setup);
    else
        ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));

    // The packet that unplugged the radio is the last one sent.
    QCOMPARE(int(f.radio.Kinds().last()), kind);
    QVERIFY(f.program.image.RadioImage == before);
    QVERIFY(f.ops.calls.isEmpty());
    if (write) {
        // Written up to the block that was on its way, the rest as it was.
        const int end = partlyWritten ? address : 0x100;
        // For the "write, halfway" rows, 0x100 to 0x1FFF match the image and everything from
        // 0x2000 on is the radio's old content. Before the first block, end is 0x100, so the first
        // comparison covers nothing.
        QCOMPARE(f.radio.memory.mid(0x100, end - 0x100), before.slice(0x100, end - 0x100));
        QCOMPARE(f.radio.memory.mid(end), radioBefore.mid(end));
    }
}

void TestRadioTransfer::overPseudoTerminal()
{
    RadioFixture f(0x36);
    // Connects the simulated radio to a pseudo terminal, so a real serial port can talk to it.
    PtyRadioLink link(f.radio);
    // Stops here if the pseudo terminal could not be set up.
    QVERIFY(link.IsReady());
    f.program.ComPortNumber = 2;
    f.setup.timings.sendTick = 1;
    f.setup.timings.replyTimeout = 300;
    // COM2 resolves through the link's port map to its terminal device.
    f.setup.portFactory = [&] { return std::make_unique<QtSerialPort>(link.PortMap(2)); };
    // Every answer twice, through the terminal driver's buffering.
    f.radio.AddFault(Fault::Doubled, RadioSimulator::Any(Kind::Read), -1);

    ExpectConfirm(f, false);
    ExpectCompleted(f, false);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(f.program.image.RadioImage == ImageReadFrom(f.radio));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x36));

    // And back: an edited image goes into the radio.
    f.radio.ClearFaults();
    // 0x20 bytes of 0xA5 at 0x2000 make the image differ from what was just read.
    f.program.image.RadioImage.fill(0x2000, 0x20, 0xA5);
    const MemoryImage edited = f.program.image.RadioImage;
    ExpectConfirm(f, true);
    ExpectCompleted(f, true);
    WriteToRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.radio.memory.mid(0x100), edited.toByteArray().mid(0x100));
    QCOMPARE(f.radio.badWrites(), 0);

    // Unplugged halfway: the real port reports it and the transfer ends.
    f.radio.AddFault(Fault::Unplug, RadioSimulator::At(Kind::Read, 0x800), 1);
    ExpectConfirm(f, false);
    // Only the start "COM2 (" and the trailing text 12101 are fixed; the middle comes from the
    // real port.
    f.prompter.ExpectMatching(
        "the port's failure",
        [&f](const Prompter::Prompt &p) {
            return p.text.startsWith("COM2 (") && p.text.endsWith("\r\n" + f.program.text(12101))
                && p.icon == QMessageBox::Warning && p.title == ProductName;
        },
        QMessageBox::Ok);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    // A read that ended early leaves the edited image in place.
    QVERIFY(f.program.image.RadioImage == edited);
}

QTEST_MAIN(TestRadioTransfer)
#include "tst_radio_transfer.moc"
