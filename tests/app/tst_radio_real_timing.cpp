// One whole read at the radio's own timing, through the real serial port class on a
// pseudo-terminal, with the radio answering from a thread of its own: the 1 ms send tick, the
// 20 ms wait after every packet and the 50 ms time-out. A test of its own, as it takes about half a
// minute.
#include "FrequencyText.h"
#include "PtyRadioLink.h"
#include "QtSerialPort.h"
#include "RadioFixture.h"
#include "RadioTransfer.h"

#include <QElapsedTimer>
#include <QTest>

class TestRadioRealTiming : public QObject {
    Q_OBJECT
private slots:
    void readAtRealTiming();
};

void TestRadioRealTiming::readAtRealTiming()
{
    RadioFixture f(0x35, 11);
    f.radio.turnaroundMs = 2;
    PtyRadioThread radio(f.radio);
    QVERIFY(radio.StartServing());
    f.setup.timings = LinkTimings{};
    f.setup.portFactory = [&] { return std::make_unique<QtSerialPort>(radio.PortMap()); };
    f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), ProductName, QMessageBox::Ok);
    f.prompter.Expect(f.program.text(1332), ProductName, QMessageBox::Ok);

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
    QCOMPARE(f.radio.packets().size(), 1027);
    // Every packet waits 20 ms after it went out.
    QVERIFY2(elapsed >= 1026 * 20, qPrintable(QString::number(elapsed)));
    qInfo("whole read in %lld ms", elapsed);
}

QTEST_MAIN(TestRadioRealTiming)
#include "tst_radio_real_timing.moc"
