// Whole reads at the radio's own timing, through the real serial port class on a pseudo-terminal,
// with the radio answering from a thread of its own at the pace of a 9600 baud line: the 1 ms send
// tick, the 20 ms wait after every packet, the 50 ms time-out and the wait for a quiet line. A test
// of its own, as each read takes about half a minute.
#include "FrequencyText.h"
#include "PtyRadioLink.h"
#include "QtSerialPort.h"
#include "RadioFixture.h"
#include "RadioProtocol.h"
#include "RadioTransfer.h"
#include "frmclone.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using Kind = RadioSimulator::Kind;
using Fault = RadioSimulator::Fault;

namespace {

// What a whole read puts on the line toward the program, echoes included, in milliseconds.
double ReadWireMs()
{
    using namespace RadioProtocol;
    const int bytes = ProgramReplyLength + IdentReplyLength + 1024 * ReadReplyLength
                      + int(EndCommand().size());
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

}  // namespace

class TestRadioRealTiming : public QObject {
    Q_OBJECT
private slots:
    void readAtRealTiming();
    void strayAnswersDuringAWholeRead();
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
    f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), ProductName, QMessageBox::Ok);
    int resends = -1;
    f.prompter.ExpectMatching(
        "reading completed",
        [&](const Prompter::Prompt &p) {
            if (frmclone *dialog = TransferDialog())
                resends = dialog->AutoRetryCount();
            return p.text == f.program.text(1332) && p.title == ProductName;
        },
        QMessageBox::Ok);

    QElapsedTimer clock;
    clock.start();
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QTest::qWait(50);  // the end packet is on its way
    radio.Stop();

    // Row 0 from the radio's 0x0040, the rest in place.
    QCOMPARE(f.ImageRow(0), f.radio.memory.mid(0x40, 16));
    QCOMPARE(f.program.image.RadioImage.toByteArray().mid(0x10), f.radio.memory.mid(0x10));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x35));
    // 1027 packets and one more for each resend. The radio answers in time, but on a busy machine
    // the terminal driver may hold an answer past the time-out now and then.
    QVERIFY2(resends >= 0 && resends <= 5, qPrintable(QString::number(resends)));
    QCOMPARE(f.radio.packets().size(), 1027 + resends);
    // Every packet waits 20 ms after it went out, and no answer beats the line.
    QVERIFY2(elapsed >= 1026 * 20, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed >= ReadWireMs(), qPrintable(QString::number(elapsed)));
    qInfo("whole read in %lld ms, %.3f times the %.0f ms its bytes need on the line, %d resends",
          elapsed, elapsed / ReadWireMs(), ReadWireMs(), resends);
}

void TestRadioRealTiming::strayAnswersDuringAWholeRead()
{
    // Four stray answers in one read: each costs at most one of the seven silent resends, and the
    // read completes with every row right.
    RadioFixture f(0x33, 12);
    f.radio.baud = 9600;
    f.radio.lateDelayMs = 40;
    f.radio.splitGapMs = 10;
    f.radio.AddFault(Fault::Doubled, RadioSimulator::At(Kind::Read, 0x0800));
    f.radio.AddFault(Fault::Late, RadioSimulator::At(Kind::Read, 0x1000));
    f.radio.AddFault(Fault::Split, RadioSimulator::At(Kind::Read, 0x1800));
    f.radio.AddFault(Fault::Chatter, RadioSimulator::At(Kind::Read, 0x2000));
    f.radio.chatterMs = 150;
    PtyRadioThread radio(f.radio);
    QVERIFY(radio.StartServing());
    f.setup.timings = LinkTimings{};
    f.setup.portFactory = [&] { return std::make_unique<QtSerialPort>(radio.PortMap()); };
    int resends = -1;
    f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), ProductName, QMessageBox::Ok);
    f.prompter.ExpectMatching("reading completed", [&](const Prompter::Prompt &p) {
        if (frmclone *dialog = TransferDialog())
            resends = dialog->AutoRetryCount();
        return p.text == f.program.text(1332);
    }, QMessageBox::Ok);
    ReadFromRadio(f.program, f.ops, f.files, f.setup);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QTest::qWait(50);
    radio.Stop();

    // One to spare for a loaded machine, on which a stall can end a wait for quiet early.
    QVERIFY2(resends <= 5, qPrintable(QString::number(resends)));
    QCOMPARE(f.ImageRow(0), f.radio.memory.mid(0x40, 16));
    QCOMPARE(f.program.image.RadioImage.toByteArray().mid(0x10), f.radio.memory.mid(0x10));
    QCOMPARE(f.program.image.ModelCode, uint8_t(0x33));
    qInfo("%d silent resends", resends);
}

QTEST_MAIN(TestRadioRealTiming)
#include "tst_radio_real_timing.moc"
