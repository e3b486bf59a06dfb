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
    // the port failed while the question was out, either answer ends an image transfer with
    // PortFailed; an information read's Retry reopens the port as always and ends with PortFailed
    // only when it does not open.
    void Answer(bool retry);
    // Ends the session at once and closes the port; nothing more is sent or reported.
    void Stop();

    Kind kind() const { return kind_; }
    bool IsWrite() const { return kind_ == Kind::WriteImage; }
    bool IsRunning() const { return state_ != State::Idle && state_ != State::Stopped; }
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
    // sent blocks, so the radio may be partly written. A failure of an image transfer's port while
    // the Retry/Cancel question is out is told once the question has been answered.
    void PortFailed(const QString &portError, bool blocksWritten);
    // The session ended without completing: Cancel, or a wrong band.
    void Finished();

private:
    // Where the exchange stands. Every handler below acts on the events its state expects and
    // lets the others pass.
    enum class State {
        Idle,             // not started, or its port did not open
        Sending,          // the step's packet goes out on the next send tick
        Holding,          // image: a packet is out and its reply is held for afterSend
        HoldingTimedOut,  // image: as Holding, and the reply time-out ran out meanwhile
        AwaitingReply,    // a packet is out and its reply is awaited
        // Image: the reply time-out ran out; it acts once the thread has been free once more, so
        // that bytes the port has not yet told of are looked at first.
        LastLook,
        Refused,          // the reply was refused; the time-out acts at once
        WaitingForQuiet,  // image: bytes are dropped until the line is quiet, then the step goes again
        Question,         // the Retry/Cancel question is out: the steps stand still
        // As Question, and the port failed meanwhile (and was closed): either answer ends an
        // image transfer; an information read takes the answer as it comes.
        QuestionPortLost,
        Cancelling,  // image: Cancel was answered and the abort byte goes out
        WrongBand,   // write: the radio's band does not take the image; ends a moment later
        Closing,     // image: the end packet is out; the port closes after beforeClose
        EndWait,     // information: the end packet is out; Completed after infoEndTimeout
        RetryWait,   // information: Retry keeps the port closed for infoRetryWait
        Completed,   // Completed was told; an information read keeps its port open
        Stopped,     // ended: nothing more is sent or reported
    };

    void SendTick();
    void SendInfoPacket();
    void SendImagePacket();
    void OnBytesArrived();
    void OnData();
    void OnReplyTimeout();
    void OnInfoReplyTimeout();
    void OnImageReplyTimeout();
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

    State state_ = State::Idle;
    int step_ = 0;
    int endStep_ = 0;
    int replyLength_ = 0;
    int autoRetryCount_ = 0;
    int progress_ = 0;
    bool blockWritten_ = false;  // a write has sent blocks: the radio may be partly written
    QString lostPortError_;      // the port's failure while the question was out
};
