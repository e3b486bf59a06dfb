// A clean whole read and write at the radio's own timing against a radio whose line runs at 9600
// baud, through the real serial port class on a pseudo-terminal. Each reports its time against
// the time its bytes need on the line, and fails above 1.05 times that. About a minute in all.
#include "ProductName.h"
#include "PtyRadioLink.h"
#include "QtSerialPort.h"
#include "RadioFixture.h"
#include "RadioProtocol.h"
#include "RadioTransfer.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr double Bound = 1.05;

// Milliseconds the bytes toward the program take on the line, echoes included.
double WireMs(int bytes)
{
    return bytes * 10 * 1000.0 / 9600;
}

}  // namespace

class BenchRadioTransfer : public QObject {
    Q_OBJECT
private slots:
    void cleanRead();
    void cleanWrite();

private:
    void Run(bool write);
};

void BenchRadioTransfer::Run(bool write)
{
    using namespace RadioProtocol;
    RadioFixture f(0x31, 21);
    f.radio.baud = 9600;
    f.program.image.RadioImage.setSlice(0, RadioMemory(22, 0x31));
    PtyRadioThread radio(f.radio);
    QVERIFY(radio.StartServing());
    f.setup.timings = LinkTimings{};
    f.setup.portFactory = [&] { return std::make_unique<QtSerialPort>(radio.PortMap()); };
    f.prompter.Expect(f.program.text(write ? 1880 : 1881) + "\r\n" + f.program.text(1882), ProductName,
                      QMessageBox::Ok);
    f.prompter.Expect(f.program.text(write ? 1333 : 1332), ProductName, QMessageBox::Ok);

    QElapsedTimer clock;
    clock.start();
    if (write)
        WriteToRadio(f.program, f.ops, f.files, f.setup);
    else
        ReadFromRadio(f.program, f.ops, f.files, f.setup);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QTest::qWait(50);
    radio.Stop();

    const int blocks = write ? 1008 : 1024;
    const int bytes = ProgramReplyLength + IdentReplyLength + (write ? ReadReplyLength : 0)
                      + blocks * (write ? WriteReplyLength : ReadReplyLength) + int(EndCommand().size());
    const double ratio = elapsed / WireMs(bytes);
    qInfo("%s: %lld ms, the line needs %.0f ms: %.3f times", write ? "write" : "read", elapsed,
          WireMs(bytes), ratio);
    if (write)
        QCOMPARE(f.radio.memory.mid(0x100), f.program.image.RadioImage.toByteArray().mid(0x100));
    else
        QCOMPARE(f.program.image.RadioImage.toByteArray().mid(0x10), f.radio.memory.mid(0x10));
    QVERIFY2(ratio <= Bound, qPrintable(QString::number(ratio, 'f', 3)));
}

void BenchRadioTransfer::cleanRead()
{
    Run(false);
}

void BenchRadioTransfer::cleanWrite()
{
    Run(true);
}

QTEST_MAIN(BenchRadioTransfer)
#include "bench_radio_transfer.moc"
