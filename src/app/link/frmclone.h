#pragma once
// The image transfer dialog: reads the whole radio image from the radio or writes it back, one
// packet per step on two timers, with a progress bar and a percentage. ReadFromRadio and
// WriteToRadio show it modal; the direction is the program's TransferDirection.
#include "LinkSetup.h"
#include "MemoryImage.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class MainWindowOps;
class SerialPort;
struct FileState;
struct Program;

class frmclone : public QDialog {
    Q_OBJECT
public:
    static constexpr int ReadEndStep = 1026;
    static constexpr int WriteEndStep = 1011;
    static constexpr int AutoRetryLimit = 7;

    // `files` takes its baseline from the image a completed read brings.
    frmclone(Program &program, MainWindowOps &ops, FileState &files, const TransferSetup &setup,
             QWidget *parent = nullptr);
    ~frmclone() override;

    // Opens the port and starts the exchange. False when that failed: the reason has been shown
    // and the dialog has unloaded.
    bool Form_Load();

    QProgressBar *prgPercent() const { return prgPercent_; }
    QLabel *lblPercent() const { return lblPercent_; }
    int CloneStep() const { return CloneStep_; }
    int AutoRetryCount() const { return AutoRetryCount_; }

public slots:
    void done(int result) override;

protected:
    // Esc does not end a transfer; the close box does.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void tmrSend_Timer();
    void MSComm1_OnComm();
    void tmrOvertime_Timer();
    void MSComm1_PortFailed();
    void tmrQuiet_Timer();

private:
    bool IsWrite() const { return direction_ == 1; }
    void Form_Unload();
    // The packet of CloneStep and the number of reply bytes it waits for.
    QByteArray PacketOfStep(int *replyLength) const;
    void AcceptBlockReply(const QByteArray &reply);
    void Advance();
    void RejectReply();
    void Complete();
    void ShowPercent();
    void EndWithPortFailure();
    // Sends the current step again once the line has gone quiet (see LinkTimings::quietGap).
    void ResendWhenQuiet();
    void DropWhileWaitingForQuiet();
    void ResendNow();

    Program &program_;
    MainWindowOps &ops_;
    FileState &files_;
    TransferSetup setup_;
    uint8_t direction_;

    QProgressBar *prgPercent_;
    QLabel *lblPercent_;
    QTimer tmrSend_;
    QTimer tmrOvertime_;
    QTimer tmrQuiet_;
    QElapsedTimer quietWaitClock_;
    std::unique_ptr<SerialPort> port_;

    int CloneStep_ = 0;
    int EndStep_ = ReadEndStep;
    int LastSentStep_ = 1800;
    int ReplyLength_ = 0;
    int AutoRetryCount_ = 0;
    bool StepFailed_ = false;
    bool TransferFinished_ = false;

    QByteArray lastPacket_;     // the packet of LastSentStep, which its reply echoes
    MemoryImage received_;      // a read's rows; they become the image only when the read completes
    uint8_t receivedModelCode_ = 0;
    bool questionOpen_ = false; // the Retry/Cancel question is shown: the step machine stands still
    bool waitingForQuiet_ = false;  // a resend waits for the line to go quiet
    bool blockWritten_ = false;     // a write has sent at least one block to the radio
    bool unloaded_ = false;
};
