// A whole read at the radio's own timing, through the real serial port class on a pseudo-terminal,
// with the radio answering from a thread of its own at the pace of a 9600 baud line: the 1 ms send
// tick, the 20 ms wait after every packet and the 50 ms time-out. A test of its own, as the read
// takes about half a minute. It judges what the program did in real time: every row right, the
// steps in their order, the pace no faster than the waits and the line allow. How many resends
// stray bytes cost is tested on a clock of the test's own (tst_radio_transfer); how fast a read
// goes is measured in bench/.
#include "frmclone.h"
#include "ProductName.h"
#include "PtyRadioLink.h"
#include "QtSerialPort.h"
#include "RadioFixture.h"
#include "RadioProtocol.h"
#include "RadioTransfer.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using Kind = RadioSimulator::Kind;

namespace {

// What a whole read puts on the line toward the program, echoes included, in milliseconds.
double ReadWireMs()
{
    using namespace RadioProtocol;
    const int bytes =
        ProgramReplyLength + IdentReplyLength + 1024 * ReadReplyLength + int(EndCommand().size());
    return bytes * 10 * 1000.0 / 9600;
}

frmclone *TransferDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<frmclone *>(w))
            return dialog;
    }
    return nullptr;
}

// The question after the seven silent resends, answered Retry as a user would. The radio answers
// every packet in time, but the terminal driver hands its bytes on from a kernel thread that a
// busy machine holds up for tens of milliseconds now and then: a few times a minute with four busy
// loops a core, each a resend that no radio caused. Every Retry starts the read over, so the room
// is generous; the read that completes is judged on its own.
constexpr int RetriesAllowed = 10;

// The packets of the last attempt: from its "PROGRAM" on.
QList<RadioSimulator::Packet> LastAttempt(const QList<RadioSimulator::Packet> &packets)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < packets.size(); ++i)
        if (packets[i].kind == Kind::Program)
            start = i;
    return packets.mid(start);
}

// A whole read's steps in their order: "PROGRAM", the identification, the radio's 0x0040, the
// blocks from 0x0010 on and the end packet. Each resend repeats the step before it; a resend may
// also discard a packet the radio had not read yet, so the count lies between the steps and the
// steps plus the resends. Empty when the packets follow that order, else what went wrong.
QString CheckReadSteps(const QList<RadioSimulator::Packet> &packets, int resends)
{
    QList<std::pair<Kind, int>> steps{{Kind::Program, -1}, {Kind::Ident, -1}, {Kind::Read, 0x0040}};
    for (int address = 0x0010; address < RadioSimulator::MemorySize; address += 16)
        steps.append({Kind::Read, address});
    steps.append({Kind::End, -1});
    const auto same = [](const RadioSimulator::Packet &p, const std::pair<Kind, int> &step) {
        return p.kind == step.first && (p.kind != Kind::Read || p.address == step.second);
    };
    qsizetype step = 0;
    for (qsizetype i = 0; i < packets.size(); ++i) {
        if (step < steps.size() && same(packets[i], steps[step]))
            ++step;
        else if (step == 0 || !same(packets[i], steps[step - 1]))
            return QStringLiteral("packet %1 is neither the next step nor a repeat").arg(i);
    }
    if (step != steps.size())
        return QStringLiteral("%1 of %2 steps").arg(step).arg(steps.size());
    if (packets.size() > steps.size() + resends)
        return QStringLiteral("%1 packets for %2 resends").arg(packets.size()).arg(resends);
    return {};
}

}  // namespace

class TestRadioRealTiming : public QObject {
    Q_OBJECT
private slots:
    void readAtRealTiming();
    void radioStoppedWithBytesOnTheLine();
};

void TestRadioRealTiming::radioStoppedWithBytesOnTheLine()
{
    // The radio's thread stops while its line still carries bytes: the radio is read and
    // destroyed on the test's thread, its line timer with it, from the thread that owns it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Timers cannot be stopped")));
    auto radio = std::make_unique<RadioSimulator>();
    radio->baud = 9600;
    {
        PtyRadioThread thread(*radio);
        QVERIFY(thread.StartServing());
        QtSerialPort port(thread.PortMap());
        QVERIFY(port.Open(1, QStringLiteral("9600,N,8,1")));
        QVERIFY(port.Write(QByteArray(200, 'x')));  // about 200 ms on the line
        QTest::qWait(30);
        thread.Stop();
    }
    QCOMPARE(radio->thread(), QThread::currentThread());
    radio.reset();
}

void TestRadioRealTiming::readAtRealTiming()
{
    RadioFixture f(0x35, 11);
    f.radio.turnaroundMs = 2;
    f.radio.baud = 9600;
    PtyRadioThread radio(f.radio);
    QVERIFY(radio.StartServing());
    f.setup.timings = LinkTimings{};
    f.setup.portFactory = [&] { return std::make_unique<QtSerialPort>(radio.PortMap()); };
    QElapsedTimer clock;
    qint64 attemptFrom = 0;  // when the attempt that completed began
    f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), ProductName,
                      QMessageBox::Ok);
    f.prompter.AllowMatching(
        "check connection",
        [&](const Prompter::Prompt &p) {
            if (p.text != f.program.text(1331))
                return false;
            attemptFrom = clock.elapsed();
            return true;
        },
        QMessageBox::Retry, RetriesAllowed);
    int resends = -1;
    f.prompter.ExpectMatching(
        "reading completed",
        [&](const Prompter::Prompt &p) {
            if (frmclone *dialog = TransferDialog())
                resends = dialog->AutoRetryCount();
            return p.text == f.program.text(1332) && p.title == ProductName;
        },
        QMessageBox::Ok);

    clock.start();
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    const qint64 elapsed = clock.elapsed() - attemptFrom;
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QTest::qWait(50);  // the end packet is on its way
    radio.Stop();

    // Row 0 from the radio's 0x0040, the rest in place.
    QCOMPARE(f.ImageRow(0), f.radio.memory.mid(0x40, 16));
    QCOMPARE(f.program.image.RadioImage.toByteArray().mid(0x10), f.radio.memory.mid(0x10));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x35));
    // The read that completed took every step once and repeated only for its resends.
    const QList<RadioSimulator::Packet> attempt = LastAttempt(f.radio.packets());
    QVERIFY2(resends >= 0 && resends <= 7, qPrintable(QString::number(resends)));
    const QString steps = CheckReadSteps(attempt, resends);
    QVERIFY2(steps.isEmpty(), qPrintable(steps));
    // In the attempt that completed, every packet waited 20 ms after it went out, and no answer
    // beat the line.
    QVERIFY2(elapsed >= 1026 * 20, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed >= ReadWireMs(), qPrintable(QString::number(elapsed)));
    qInfo("whole read in %lld ms, %d resends, %d retries before it", elapsed, resends,
          f.prompter.allowedShown());
}

QTEST_MAIN(TestRadioRealTiming)
#include "tst_radio_real_timing.moc"
