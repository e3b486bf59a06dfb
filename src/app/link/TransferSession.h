#pragma once
// One exchange with the radio over a serial port: the whole image read or written, or the
// radio-information rows read. The session owns the port and its timers, sends one packet per step
// and checks each reply; it shows nothing. It tells its owner by signals how far it has come, when
// the Retry/Cancel question is due, and how it ended; the owner answers the question with Answer().
//
// Every wait of the exchange runs on a timer of the session's clock, so the thread that drives the
// session stays free: after an image packet the reply is held for LinkTimings::afterSend before it
// is looked at, the port stays open for beforeClose after the end packet, and a Retry of the
// information read keeps the port closed for infoRetryWait.
#include "LinkClock.h"
#include "LinkSetup.h"
#include "MemoryImage.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class SerialPort;

class TransferSession : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        ReadImage,   // rows 0 to 1023; row 0 from the radio's block 0x0040
        WriteImage,  // rows 16 to 1023 to a radio of a matching band
        ReadInfo,    // rows 1 to 15, the radio-information block
    };
    // Faulty or missing replies an image transfer sends again on its own before it asks.
    static constexpr int AutoRetryLimit = 7;

    // `port` may be null only for a session that is never started. The waits run on `clock`,
    // the system's clock when none is given.
    TransferSession(Kind kind, const LinkTimings &timings, std::unique_ptr<SerialPort> port,
                    QObject *parent = nullptr, std::shared_ptr<LinkClock> clock = {});
    ~TransferSession() override;

    // A read starts from `image` and fills it; a write sends its rows. `modelCode` is the band a
    // write's image was made for.
    void SetImage(const MemoryImage &image, uint8_t modelCode = 0);

    // Sets up and opens COMn and starts with "PROGRAM". False when the port did not open:
    // PortErrorText() tells why, and nothing has been sent. An information read may be started
    // again while it runs; it then starts over on a reopened port.
    bool Start(int portNumber);
    // The answer to RetryQuestion: Retry starts over with "PROGRAM", Cancel ends the session. When
    // the port failed while the question was out, either answer ends the session with PortFailed.
    void Answer(bool retry);
    // Ends the session at once and closes the port; nothing more is sent or reported.
    void Stop();

    Kind kind() const { return kind_; }
    bool IsWrite() const { return kind_ == Kind::WriteImage; }
    bool IsRunning() const { return started_ && !stopped_; }
    int Step() const { return step_; }
    int EndStep() const { return endStep_; }
    int AutoRetryCount() const { return autoRetryCount_; }
    int ProgressValue() const { return progress_; }
    int ProgressMaximum() const;
    QString PortErrorText() const;
    // A read's image as far as it has come; after Completed, the whole image read.
    const MemoryImage &Image() const { return image_; }
    // The band code of the radio's identification.
    uint8_t RadioBandCode() const { return radioBandCode_; }
    SerialPort *port() const { return port_.get(); }

signals:
    // An image transfer moved on: `value` of `maximum` blocks done (0 at the start and on Retry).
    void ProgressChanged(int value, int maximum);
    // A block read arrived: `data` belongs at `address` of the image.
    void BlockRead(int address, const QByteArray &data);
    // The radio has not answered as it should: ask whether to try again, then call Answer().
    void RetryQuestion();
    // The radio's band does not take the image a write was to send; the session ends with Finished.
    void WrongBand();
    // The end packet is out. An image transfer has closed the port; an information read keeps it
    // open until Stop().
    void Completed();
    // The port stopped working; the session has ended and closed it. `blocksWritten`: a write had
    // sent blocks, so the radio may be partly written. A failure while the Retry/Cancel question is
    // out is told once the question has been answered.
    void PortFailed(const QString &portError, bool blocksWritten);
    // The session ended without completing: Cancel, or a wrong band.
    void Finished();

private:
    void SendTick();
    void OnBytesArrived();
    void OnData();
    void OnReplyTimeout();
    void OnPortFailed();
    void OnHoldOver();
    void OnQuietOver();
    void OnCloseWaitOver();
    void OnRetryWaitOver();

    std::unique_ptr<LinkTimer> MakeTimer(bool repeating, void (TransferSession::*handler)());
    void StartSendTimer() { sendTimer_->Start(sendInterval_); }
    bool IsImage() const { return kind_ != Kind::ReadInfo; }
    bool OpenPort(int portNumber);
    // The packet of the current step and the number of reply bytes it waits for.
    QByteArray PacketOfStep(int *replyLength) const;
    int BlockAddress(int step) const;
    void TakeImageReply(const QByteArray &reply);
    void TakeInfoReply(const QByteArray &reply);
    void Advance();
    void SetProgress(int value);
    void RejectReply();
    void ResendWhenQuiet();
    void DropWhileWaitingForQuiet();
    void ResendNow();
    void Fail();
    void StopTimers();

    Kind kind_;
    LinkTimings timings_;
    std::unique_ptr<SerialPort> port_;
    int portNumber_ = 0;

    std::shared_ptr<LinkClock> clock_;
    std::unique_ptr<LinkTimer> sendTimer_;
    std::unique_ptr<LinkTimer> replyTimer_;
    // The wait after an image packet, before its reply is looked at.
    std::unique_ptr<LinkTimer> holdTimer_;
    std::unique_ptr<LinkTimer> quietTimer_;
    std::unique_ptr<LinkTimer> closeTimer_;  // the wait between the end packet and closing the port
    // An information read's port stays closed this long on Retry.
    std::unique_ptr<LinkTimer> retryTimer_;
    int sendInterval_ = 0;
    qint64 quietWaitFrom_ = 0;  // when the wait for a quiet line began
    qint64 lastByteAt_ = -1;    // when bytes last came in; -1: none yet

    MemoryImage image_;
    uint8_t modelCode_ = 0;
    uint8_t radioBandCode_ = 0;
    QByteArray lastPacket_;  // the packet last sent, which its reply echoes

    int step_ = 0;
    int endStep_ = 0;
    int lastSentStep_ = -1;  // -1: the next send tick sends the current step
    int replyLength_ = 0;
    int autoRetryCount_ = 0;
    int progress_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    bool stepFailed_ = false;      // the reply was refused; the step waits for its resend
    bool holding_ = false;         // the hold after a packet runs
    bool timeoutDue_ = false;      // the reply time-out ran out during the hold
    bool timeoutRecheck_ = false;  // the reply time-out waits for one more turn of the thread
    bool awaitingAnswer_ = false;  // the Retry/Cancel question is out: the steps stand still
    bool waitingForQuiet_ = false;
    bool ending_ = false;          // the end packet is out
    bool awaitingReply_ = false;   // an information packet is out and its reply not taken
    bool blockWritten_ = false;
    bool portLost_ = false;  // the port failed while the question was out
    QString lostPortError_;
};
