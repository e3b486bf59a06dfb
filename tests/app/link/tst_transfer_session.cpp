// The transfer session on its own, with no widget and no application for widgets: whole exchanges
// of each kind, the waits it holds on timers while the thread stays free, the Retry/Cancel
// question, and the ways it ends early.
#include "RadioFixture.h"
#include "RadioProtocol.h"
#include "SerialPort.h"
#include "TransferSession.h"

#include <QElapsedTimer>
#include <QTest>

using Kind = RadioSimulator::Kind;
using Fault = RadioSimulator::Fault;
using SessionKind = TransferSession::Kind;

namespace {

LinkTimings Tuned(LinkTimings timings, const std::function<void(LinkTimings &)> &tune)
{
    if (tune)
        tune(timings);
    return timings;
}

// A session on the simulated radio with every signal recorded. A write's image is made for the
// radio's band.
struct SessionRig {
    RadioFixture f;
    TransferSession session;
    QStringList events;  // "progress 3/1024", "question", "completed", ...
    int lastProgress = -1;
    int questions = 0;
    std::function<void()> onQuestion;  // answers the question; none: left open
    QString portError;
    bool blocksWritten = false;
    qint64 completedAt = -1;
    QElapsedTimer clock;
    std::shared_ptr<ManualLinkClock> manual;  // when set, the session's clock

    explicit SessionRig(SessionKind kind, uint8_t band = 0x31,
                        const std::function<void(LinkTimings &)> &tune = {},
                        std::shared_ptr<ManualLinkClock> manualClock = {})
        : f(band),
          session(kind, Tuned(f.setup.timings, tune), f.setup.portFactory(), nullptr, manualClock),
          manual(std::move(manualClock))
    {
        clock.start();
        session.SetImage(f.program.image.RadioImage, band);
        QObject::connect(&session, &TransferSession::ProgressChanged, [this](int value, int) {
            lastProgress = value;
        });
        QObject::connect(&session, &TransferSession::RetryQuestion, [this] {
            ++questions;
            events << QStringLiteral("question");
            if (onQuestion)
                onQuestion();
        });
        QObject::connect(&session, &TransferSession::WrongBand, [this] { events << "wrong band"; });
        QObject::connect(&session, &TransferSession::Completed, [this] {
            completedAt = Now();
            events << QStringLiteral("completed");
        });
        QObject::connect(&session, &TransferSession::Finished, [this] { events << "finished"; });
        QObject::connect(&session, &TransferSession::PortFailed, [this](const QString &error, bool written) {
            portError = error;
            blocksWritten = written;
            events << QStringLiteral("port failed");
        });
    }
    qint64 Now() const { return manual ? manual->NowMs() : clock.elapsed(); }
    bool Ended() const
    {
        return events.contains("completed") || events.contains("finished")
               || events.contains("port failed");
    }
};

// A read at the radio's own timings, on a clock that only the test moves, whose block 0x100 the
// radio never answers: the times on that clock at which the block was asked for.
struct SilentBlockRead {
    static constexpr int Block = 0x100;
    std::shared_ptr<ManualLinkClock> clock = std::make_shared<ManualLinkClock>();
    SessionRig rig{SessionKind::ReadImage, 0x31, [](LinkTimings &t) { t = LinkTimings{}; }, clock};
    QList<qint64> sentAt;

    SilentBlockRead()
    {
        rig.f.radio.AddFault(Fault::Silence, RadioSimulator::At(Kind::Read, Block), -1);
        rig.f.radio.onPacket = [this](const RadioSimulator::Packet &p) {
            if (p.kind == Kind::Read && p.address == Block)
                sentAt << clock->NowMs();
        };
    }
};

}  // namespace

class TestTransferSession : public QObject {
    Q_OBJECT
private slots:
    void wholeExchange_data();
    void wholeExchange();
    void waitsRunOnTimersAndHoldTheReply();
    void resendsAtTheReplyPace_data();
    void resendsAtTheReplyPace();
    void quietWaitRunsOnTheLinkClock();
    void imageAsksAfterSevenSilentResends();
    void portFailsWhileTheQuestionIsOut_data();
    void portFailsWhileTheQuestionIsOut();
    void infoRetryClosesThePortForItsWait();
    void infoRetryAfterThePortFailed_data();
    void infoRetryAfterThePortFailed();
    void imageReopensAClosedPortBeforeItAsks();
    void endsEarly_data();
    void endsEarly();
    void answerAfterStopSendsNothing();
};

void TestTransferSession::wholeExchange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("packets");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("portOpenAtEnd");
    QTest::newRow("read image") << int(SessionKind::ReadImage) << 1027 << 1024 << false;
    QTest::newRow("write image") << int(SessionKind::WriteImage) << 1012 << 1009 << false;
    QTest::newRow("read info") << int(SessionKind::ReadInfo) << 19 << -1 << true;
}

void TestTransferSession::wholeExchange()
{
    QFETCH(int, kind);
    QFETCH(int, packets);
    QFETCH(int, progress);
    QFETCH(bool, portOpenAtEnd);
    SessionRig rig{SessionKind(kind)};
    const MemoryImage before = rig.f.program.image.RadioImage;
    const QByteArray radioBefore = rig.f.radio.memory;
    QVERIFY(rig.session.Start(3));
    QTRY_VERIFY_WITH_TIMEOUT(rig.Ended(), 20000);

    QCOMPARE(rig.events, QStringList{"completed"});
    QCOMPARE(rig.f.radio.packets().size(), packets);
    QCOMPARE(rig.f.radio.Kinds().first(), Kind::Program);
    QCOMPARE(rig.f.radio.Kinds().last(), Kind::End);
    QCOMPARE(rig.lastProgress, progress);
    QCOMPARE(rig.session.port()->IsOpen(), portOpenAtEnd);
    QCOMPARE(rig.f.radio.portLog.first(2), QStringList({"Buffers 1024 512", "Open COM3 9600,N,8,1"}));

    const QByteArray image = rig.session.Image().toByteArray();
    switch (SessionKind(kind)) {
    case SessionKind::ReadImage:
        QCOMPARE(image.left(16), rig.f.radio.memory.mid(0x40, 16));
        QCOMPARE(image.mid(16), rig.f.radio.memory.mid(16));
        QCOMPARE(rig.session.RadioBandCode(), uint8_t(0x31));
        break;
    case SessionKind::WriteImage:
        // Rows 16 on are the image's; the radio-information block stays the radio's.
        QCOMPARE(rig.f.radio.memory.mid(0x100), before.toByteArray().mid(0x100));
        QCOMPARE(rig.f.radio.memory.left(0x100), radioBefore.left(0x100));
        QCOMPARE(image, before.toByteArray());
        break;
    case SessionKind::ReadInfo:
        QCOMPARE(image.mid(0x10, 0xF0), rig.f.radio.memory.mid(0x10, 0xF0));
        QCOMPARE(image.left(16), before.toByteArray().left(16));
        QCOMPARE(image.mid(0x100), before.toByteArray().mid(0x100));
        break;
    }
    rig.session.Stop();
    QVERIFY(!rig.session.port()->IsOpen());
}

void TestTransferSession::waitsRunOnTimersAndHoldTheReply()
{
    // The radio answers at once, yet each image packet goes out only after the hold that follows
    // the one before, and the port stays open for the wait after the end packet. The waits are
    // timers of the session's clock, which here only the test moves: a wait that held the thread
    // instead would not move that clock, and the packets would go out a send tick apart.
    auto clock = std::make_shared<ManualLinkClock>();
    SessionRig rig(
        SessionKind::ReadImage, 0x31,
        [](LinkTimings &t) {
            t.sendTick = 1;
            t.afterSend = 40;
            t.replyTimeout = 200;
        },
        clock);
    QList<qint64> sentAt;
    rig.f.radio.onPacket = [&](const RadioSimulator::Packet &) { sentAt << clock->NowMs(); };
    QVERIFY(rig.session.Start(1));
    QVERIFY(clock->RunUntil([&] { return sentAt.size() >= 6; }, 10'000));
    rig.session.Stop();

    for (int i = 1; i < sentAt.size(); ++i) {
        const qint64 gap = sentAt[i] - sentAt[i - 1];
        QVERIFY2(gap >= 40 && gap <= 41, qPrintable(QString::number(gap)));
    }
    QCOMPARE(rig.session.AutoRetryCount(), 0);

    // The wait between the end packet and closing the port.
    auto endClock = std::make_shared<ManualLinkClock>();
    SessionRig end(
        SessionKind::WriteImage, 0x31,
        [](LinkTimings &t) {
            t.sendTick = 1;
            t.beforeClose = 40;
        },
        endClock);
    qint64 endAt = -1;
    end.f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        // The radio takes the "E" of "END" for an abort until the rest has come.
        if (p.kind == Kind::Abort && endAt < 0) {
            endAt = endClock->NowMs();
            QVERIFY(end.session.port()->IsOpen());
        }
    };
    QVERIFY(end.session.Start(1));
    QVERIFY(endClock->RunUntil([&] { return end.Ended(); }, 600'000));
    QCOMPARE(end.events, QStringList{"completed"});
    QVERIFY(endAt >= 0);
    QCOMPARE(end.completedAt - endAt, 40);
    QVERIFY(!end.session.port()->IsOpen());
}

void TestTransferSession::resendsAtTheReplyPace_data()
{
    // Bytes that keep coming (no answer to the packet) every 5 ms, from and to so many ms after
    // the packet; -1: none. The radio leaves the block unanswered every time.
    QTest::addColumn<int>("strayFrom");
    QTest::addColumn<int>("strayTo");
    QTest::addColumn<int>("gap");  // between one send of the block and the next
    // At the time-out the line has been quiet since the echo: the resend goes at the next tick.
    QTest::newRow("quiet since the echo") << -1 << -1 << 50 + 1;
    // Still receiving: the resend waits until the line has been quiet for 20 ms.
    QTest::newRow("a byte 44 ms after the packet") << 44 << 44 << 44 + 20 + 1;
    QTest::newRow("bytes until 72 ms") << 32 << 72 << 72 + 20 + 1;
    // A line that never goes quiet is waited for 200 ms after the time-out, no longer.
    QTest::newRow("bytes without end") << 32 << 1'000'000 << 50 + 200 + 1;
}

void TestTransferSession::resendsAtTheReplyPace()
{
    QFETCH(int, strayFrom);
    QFETCH(int, strayTo);
    QFETCH(int, gap);
    SilentBlockRead read;
    const std::shared_ptr<ManualLinkClock> &clock = read.clock;
    SessionRig &rig = read.rig;
    const QList<qint64> &sentAt = read.sentAt;
    QVERIFY(rig.session.Start(1));
    while (sentAt.size() < 3 && clock->NowMs() < 10'000) {
        clock->Advance(1);
        if (sentAt.isEmpty() || strayFrom < 0)
            continue;
        const qint64 since = clock->NowMs() - sentAt.last();
        if (since >= strayFrom && since <= strayTo && (since - strayFrom) % 5 == 0)
            rig.f.radio.SendUnasked(QByteArray(1, '\x55'));
    }
    rig.session.Stop();
    QCOMPARE(sentAt.size(), 3);
    QCOMPARE(sentAt[1] - sentAt[0], gap);
    QCOMPARE(sentAt[2] - sentAt[1], gap);
    QCOMPARE(rig.session.AutoRetryCount(), 2);
    QCOMPARE(rig.events, QStringList());
}

// The wait for a quiet line ends on the session's clock only: held there, it outlasts any time
// of the wall clock, and moved on, it ends at the very millisecond the line has been quiet long
// enough.
void TestTransferSession::quietWaitRunsOnTheLinkClock()
{
    SilentBlockRead read;
    const std::shared_ptr<ManualLinkClock> &clock = read.clock;
    SessionRig &rig = read.rig;
    const QList<qint64> &sentAt = read.sentAt;
    QVERIFY(rig.session.Start(1));
    QVERIFY(clock->RunUntil([&] { return !sentAt.isEmpty(); }, 10'000));
    // A stray byte 44 ms after the packet; from the time-out at 50 ms the session waits until
    // the line has been quiet for 20 ms, and sends again at the next tick, 65 ms after the first.
    clock->Advance(44);
    rig.f.radio.SendUnasked(QByteArray(1, '\x55'));
    clock->Advance(50 - 44);

    const LinkTimings timings;
    QTest::qWait(2 * (timings.quietGap + timings.quietLimit));
    QCOMPARE(sentAt.size(), 1);
    clock->Advance(64 - 50);
    QCOMPARE(sentAt.size(), 1);
    clock->Advance(1);
    QCOMPARE(sentAt.size(), 2);
    QCOMPARE(sentAt[1] - sentAt[0], 65);
    rig.session.Stop();
}

void TestTransferSession::imageAsksAfterSevenSilentResends()
{
    SessionRig rig(SessionKind::WriteImage);
    rig.f.radio.AddFault(Fault::Silence, RadioSimulator::At(Kind::Write, 0x200), 8);
    int progressAtQuestion = -1;
    int writesAtQuestion = -1;
    rig.onQuestion = [&] {
        progressAtQuestion = rig.lastProgress;
        writesAtQuestion = rig.f.radio.Addresses(Kind::Write).count(0x200);
        rig.session.Answer(true);
    };
    QVERIFY(rig.session.Start(1));
    QTRY_VERIFY_WITH_TIMEOUT(rig.Ended(), 20000);

    // Seven resends of the silent block, then the question; Retry starts over from "PROGRAM".
    QCOMPARE(rig.events, QStringList({"question", "completed"}));
    QCOMPARE(writesAtQuestion, 1 + TransferSession::AutoRetryLimit);
    QCOMPARE(progressAtQuestion, 1 + (0x200 - 0x100) / 16);
    QCOMPARE(rig.f.radio.Count(Kind::Program), 2);
    QCOMPARE(rig.lastProgress, 1009);
    QCOMPARE(rig.f.radio.memory.mid(0x100), rig.f.program.image.RadioImage.toByteArray().mid(0x100));

    // Cancel sends the abort byte and closes the port.
    SessionRig cancel(SessionKind::ReadImage);
    cancel.f.radio.AddFault(Fault::Silence, RadioSimulator::Any(Kind::Ident), -1);
    cancel.onQuestion = [&] { cancel.session.Answer(false); };
    QVERIFY(cancel.session.Start(1));
    QTRY_VERIFY(cancel.Ended());
    QCOMPARE(cancel.events, QStringList({"question", "finished"}));
    QTRY_COMPARE(cancel.f.radio.Kinds().last(), Kind::Abort);
    QCOMPARE(cancel.f.radio.Count(Kind::Ident), 1 + TransferSession::AutoRetryLimit);
    QVERIFY(!cancel.session.port()->IsOpen());
}

void TestTransferSession::infoRetryClosesThePortForItsWait()
{
    // The information read asks at its first failure; Retry reopens the port after its wait.
    SessionRig rig(SessionKind::ReadInfo, 0x31, [](LinkTimings &t) { t.infoRetryWait = 40; });
    rig.f.radio.AddFault(Fault::Nak, RadioSimulator::Any(Kind::Program), 1);
    qint64 answeredAt = -1;
    qint64 reopenedAt = -1;
    rig.onQuestion = [&] {
        QCOMPARE(rig.f.radio.Count(Kind::Ident), 0);
        answeredAt = rig.clock.elapsed();
        rig.session.Answer(true);
        QVERIFY(!rig.session.port()->IsOpen());
    };
    rig.f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        if (p.kind == Kind::Program && answeredAt >= 0 && reopenedAt < 0)
            reopenedAt = rig.clock.elapsed();
    };
    QVERIFY(rig.session.Start(2));
    QTRY_VERIFY(rig.Ended());
    QCOMPARE(rig.events, QStringList({"question", "completed"}));
    QVERIFY2(reopenedAt - answeredAt >= 39, qPrintable(QString::number(reopenedAt - answeredAt)));
    QCOMPARE(rig.f.radio.portLog.count("Open COM2 9600,N,8,1"), 2);
    QCOMPARE(rig.session.Image().slice(0x10, 0xF0), rig.f.radio.memory.mid(0x10, 0xF0));
}

void TestTransferSession::portFailsWhileTheQuestionIsOut_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("silentKind");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<bool>("blocksWritten");
    const int read = int(Kind::Read);
    const int image = int(SessionKind::ReadImage);
    QTest::newRow("read, Retry") << image << read << 0x300 << true << false;
    QTest::newRow("read, Cancel") << image << read << 0x300 << false << false;
    QTest::newRow("write, Retry") << int(SessionKind::WriteImage) << int(Kind::Write) << 0x300
                                  << true << true;
}

void TestTransferSession::portFailsWhileTheQuestionIsOut()
{
    // Whoever asks the question waits inside it while the thread goes on; the port fails then.
    // Nothing is told while the question is out; its answer, either one, ends the image transfer
    // with the failure, and nothing more is sent.
    QFETCH(int, kind);
    QFETCH(int, silentKind);
    QFETCH(int, address);
    QFETCH(bool, retry);
    QFETCH(bool, blocksWritten);
    SessionRig rig{SessionKind(kind)};
    rig.f.radio.AddFault(Fault::Silence, RadioSimulator::At(Kind(silentKind), address), -1);
    int sentAtFailure = -1;
    QStringList eventsBeforeAnswer;
    rig.onQuestion = [&] {
        rig.f.radio.Unplug();
        QTest::qWait(20);
        sentAtFailure = int(rig.f.radio.packets().size());
        eventsBeforeAnswer = rig.events;
        QVERIFY(!rig.session.port()->IsOpen());
        rig.session.Answer(retry);
    };
    QVERIFY(rig.session.Start(1));
    QTRY_VERIFY_WITH_TIMEOUT(rig.Ended(), 20000);
    QTest::qWait(30);  // nothing follows the end

    QCOMPARE(eventsBeforeAnswer, QStringList{"question"});
    QCOMPARE(rig.events, QStringList({"question", "port failed"}));
    QCOMPARE(rig.portError, QStringLiteral("COM1 (simulated radio): the device was unplugged."));
    QCOMPARE(rig.blocksWritten, blocksWritten);
    QCOMPARE(int(rig.f.radio.packets().size()), sentAtFailure);
    QVERIFY(!rig.session.IsRunning());
    QVERIFY(!rig.session.port()->IsOpen());
    // The session has ended; a second answer finds nothing to do.
    rig.session.Answer(true);
    QCOMPARE(rig.events, QStringList({"question", "port failed"}));
}

void TestTransferSession::infoRetryAfterThePortFailed_data()
{
    QTest::addColumn<bool>("pluggedBack");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("put back, Retry") << true << true << QStringList({"question", "completed"});
    QTest::newRow("still out, Retry") << false << true << QStringList({"question", "port failed"});
    QTest::newRow("put back, Cancel") << true << false << QStringList({"question", "finished"});
    QTest::newRow("still out, Cancel") << false << false << QStringList({"question", "finished"});
}

void TestTransferSession::infoRetryAfterThePortFailed()
{
    // The cable is pulled while the information read's question is out, and perhaps put back.
    // Retry closes the port, waits and opens it again as it does for a port that did not fail: a
    // cable that is back is read from, one still out ends the read with the reason the port gives
    // for not opening. Cancel ends the read as a Cancel; nothing is sent either way.
    QFETCH(bool, pluggedBack);
    QFETCH(bool, retry);
    QFETCH(QStringList, events);
    auto clock = std::make_shared<ManualLinkClock>();
    SessionRig rig(
        SessionKind::ReadInfo, 0x31, [](LinkTimings &t) { t.infoRetryWait = 30; }, clock);
    rig.f.radio.AddFault(Fault::Silence, RadioSimulator::At(Kind::Read, 0x30), 1);
    qint64 answeredAt = -1;
    qint64 reopenedAt = -1;
    int sentAtAnswer = -1;
    rig.onQuestion = [&] {
        rig.f.radio.Unplug();
        QVERIFY(!rig.session.port()->IsOpen());
        if (pluggedBack)
            rig.f.radio.Replug();
        sentAtAnswer = int(rig.f.radio.packets().size());
        answeredAt = clock->NowMs();
        rig.session.Answer(retry);
    };
    rig.f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        if (p.kind == Kind::Program && answeredAt >= 0 && reopenedAt < 0)
            reopenedAt = clock->NowMs();
    };
    QVERIFY(rig.session.Start(1));
    QVERIFY(clock->RunUntil([&] { return rig.Ended(); }, 10'000));
    clock->Advance(1'000);  // nothing follows the end

    QCOMPARE(rig.events, events);
    const int opens = int(rig.f.radio.portLog.count("Open COM1 9600,N,8,1"));
    if (events.last() == "completed") {
        // On the session's clock, so the wait held no thread.
        QCOMPARE(reopenedAt - answeredAt, 30);
        QCOMPARE(opens, 2);
        QCOMPARE(rig.session.Image().slice(0x10, 0xF0), rig.f.radio.memory.mid(0x10, 0xF0));
        rig.session.Stop();
        return;
    }
    QCOMPARE(int(rig.f.radio.packets().size()), sentAtAnswer);
    QCOMPARE(opens, retry ? 2 : 1);
    if (retry) {
        QCOMPARE(rig.portError,
                 QStringLiteral("Cannot open COM1 (simulated radio): the device does not exist."));
    }
    QVERIFY(!rig.session.IsRunning());
    QVERIFY(!rig.session.port()->IsOpen());
}

void TestTransferSession::imageReopensAClosedPortBeforeItAsks()
{
    // A port closed under the transfer by the time it is to ask is opened again as Start opens
    // it, its buffers set up first and its modem lines raised again; Retry then goes on from there.
    SessionRig rig(SessionKind::ReadImage);
    rig.f.radio.AddFault(Fault::Silence, RadioSimulator::Any(Kind::Ident),
                         1 + TransferSession::AutoRetryLimit);
    rig.f.radio.onPacket = [&](const RadioSimulator::Packet &p) {
        if (p.kind == Kind::Ident
            && rig.f.radio.Count(Kind::Ident) == 1 + TransferSession::AutoRetryLimit)
            rig.session.port()->Close();
    };
    QStringList logAtQuestion;
    bool linesUp = false;
    rig.onQuestion = [&] {
        logAtQuestion = rig.f.radio.portLog;
        linesUp = rig.f.radio.dtr && rig.f.radio.rts;
        rig.session.Answer(true);
    };
    QVERIFY(rig.session.Start(1));
    QTRY_VERIFY_WITH_TIMEOUT(rig.Ended(), 20000);
    QCOMPARE(rig.events, QStringList({"question", "completed"}));
    QCOMPARE(logAtQuestion.mid(logAtQuestion.lastIndexOf("Close")),
             QStringList({"Close", "Buffers 1024 512", "Open COM1 9600,N,8,1"}));
    QVERIFY(linesUp);
    QCOMPARE(rig.session.Image().toByteArray().mid(16), rig.f.radio.memory.mid(16));
}

void TestTransferSession::endsEarly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("packetKind");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("blocksWritten");
    QTest::newRow("read unplugged") << int(SessionKind::ReadImage) << int(Fault::Unplug)
                                    << int(Kind::Read) << 0x300 << false;
    QTest::newRow("write unplugged at PROGRAM") << int(SessionKind::WriteImage) << int(Fault::Unplug)
                                                << int(Kind::Program) << -1 << false;
    QTest::newRow("write unplugged in the blocks") << int(SessionKind::WriteImage) << int(Fault::Unplug)
                                                   << int(Kind::Write) << 0x300 << true;
    QTest::newRow("info unplugged") << int(SessionKind::ReadInfo) << int(Fault::Unplug)
                                    << int(Kind::Read) << 0x30 << false;
}

void TestTransferSession::endsEarly()
{
    QFETCH(int, kind);
    QFETCH(int, fault);
    QFETCH(int, packetKind);
    QFETCH(int, address);
    QFETCH(bool, blocksWritten);
    SessionRig rig{SessionKind(kind)};
    rig.f.radio.AddFault(Fault(fault), address < 0 ? RadioSimulator::Any(Kind(packetKind))
                                                   : RadioSimulator::At(Kind(packetKind), address));
    QVERIFY(rig.session.Start(1));
    QTRY_VERIFY(rig.Ended());
    QTest::qWait(20);  // nothing follows the end
    QCOMPARE(rig.events, QStringList{"port failed"});
    QCOMPARE(rig.blocksWritten, blocksWritten);
    QCOMPARE(rig.portError, QStringLiteral("COM1 (simulated radio): the device was unplugged."));
    QVERIFY(!rig.session.IsRunning());
    QVERIFY(!rig.session.port()->IsOpen());
}

void TestTransferSession::answerAfterStopSendsNothing()
{
    // A write to a radio of another band stops before the first block; a session stopped while its
    // question is out takes no answer.
    SessionRig band(SessionKind::WriteImage, 0x07);
    band.session.SetImage(band.f.program.image.RadioImage, 0x31);  // made for another band
    QVERIFY(band.session.Start(1));
    QTRY_VERIFY(band.Ended());
    QCOMPARE(band.events, QStringList({"wrong band", "finished"}));
    QCOMPARE(band.f.radio.Count(Kind::Write), 0);
    QVERIFY(!band.session.port()->IsOpen());

    SessionRig rig(SessionKind::ReadInfo);
    rig.f.radio.AddFault(Fault::Silence, RadioSimulator::Any(Kind::Program), 1);
    QVERIFY(rig.session.Start(1));
    QTRY_COMPARE(rig.questions, 1);
    rig.session.Stop();
    const int sent = int(rig.f.radio.packets().size());
    rig.session.Answer(true);
    QTest::qWait(30);
    QCOMPARE(int(rig.f.radio.packets().size()), sent);
    QCOMPARE(rig.events, QStringList{"question"});
    QVERIFY(!rig.session.port()->IsOpen());
}

QTEST_GUILESS_MAIN(TestTransferSession)
#include "tst_transfer_session.moc"
