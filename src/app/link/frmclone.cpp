/*
 * Runs one read or write of the radio's memory image over a serial port behind a progress dialog.
 * Form_Load opens the port and starts a repeating send tick; each tick sends the packet for
 * CloneStep_ once, MSComm1_OnComm checks the reply and moves the step on, and tmrOvertime_Timer
 * deals with a missing or refused reply by resending once the line is quiet or, after
 * AutoRetryLimit tries, by asking Retry/Cancel. The steps run PROGRAM, identification, row zero,
 * the blocks, then the end packet. The flags LastSentStep_, StepFailed_, questionOpen_,
 * waitingForQuiet_, TransferFinished_ and unloaded_ decide which timer and port events act. After
 * Form_Unload has set unloaded_ and closed the port, the handlers let events pass.
 */
#include "frmclone.h"

#include "FrequencyText.h"
#include "ImageFiles.h"
#include "ImageMap.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "Prompter.h"
#include "RadioProtocol.h"
#include "SerialPort.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Ids of texts looked up with program_.text() for captions and messages.
constexpr int TextReadCaption = 1246;
constexpr int TextWriteCaption = 1247;
constexpr int TextCompletion = 1330;
constexpr int TextCheckConnection = 1331;
constexpr int TextReadingCompleted = 1332;
constexpr int TextWritingCompleted = 1333;
constexpr int TextError = 1600;
constexpr int TextWrongBand = 12025;
constexpr int TextTransferStopped = 12101;
constexpr int TextPartlyWritten = 12102;

constexpr int NotSent = 1800;  // a number no step has: the next send tick sends the current step
constexpr int ProgramStep = 0;
constexpr int IdentStep = 1;
constexpr int RowZeroStep = 2;
constexpr int FirstBlockStep = 3;
// Rows 0 to 15 hold the radio-information block, which a write leaves alone.
constexpr int FirstWrittenRow = ImageMap::RadioInfoBlockSize / ImageMap::RowSize;

constexpr int ReadProgressMax = ImageMap::RowCount;                                   // 1024
// Progress counts row zero plus one per written row: 1 + (1024 - 16) = 1009, since a write also
// reads row zero and calls Advance for it.
constexpr int WriteProgressMax = ImageMap::RowCount - FirstWrittenRow + 1;            // 1009

}  // namespace

// Only builds the widgets and timers; the port is opened by Form_Load, which returns false after
// it has already rejected the dialog.
frmclone::frmclone(Program &program, MainWindowOps &ops, FileState &files,
                   const TransferSetup &setup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      program_(program), ops_(ops), files_(files), setup_(setup),
      direction_(program.TransferDirection), prgPercent_(new QProgressBar(this)),
      lblPercent_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmclone"));
    prgPercent_->setObjectName(QStringLiteral("prgPercent"));
    prgPercent_->setTextVisible(false);
    lblPercent_->setObjectName(QStringLiteral("lblPercent"));
    lblPercent_->setFont(QFont(QStringLiteral("Arial"), 9));
    lblPercent_->setText(QStringLiteral("Completion Percentage:  100%"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prgPercent_);
    layout->addWidget(lblPercent_);
    // The size is given in twips and converted with each axis's own dpi.
    setFixedSize(TwipsToPixels(4455, logicalDpiX()), TwipsToPixels(1455, logicalDpiY()));

    // The send timer repeats; the time-out and quiet timers are single-shot, so starting one again
    // replaces its pending time-out.
    tmrSend_.setTimerType(Qt::PreciseTimer);
    tmrOvertime_.setTimerType(Qt::PreciseTimer);
    tmrOvertime_.setSingleShot(true);
    tmrQuiet_.setTimerType(Qt::PreciseTimer);
    tmrQuiet_.setSingleShot(true);
    connect(&tmrSend_, &QTimer::timeout, this, &frmclone::tmrSend_Timer);
    connect(&tmrOvertime_, &QTimer::timeout, this, &frmclone::tmrOvertime_Timer);
    connect(&tmrQuiet_, &QTimer::timeout, this, &frmclone::tmrQuiet_Timer);
}

frmclone::~frmclone()
{
    Form_Unload();
}

bool frmclone::Form_Load()
{
    // MakeTransferPort can return null; the warning then names the COM number instead of a port
    // error.
    port_ = MakeTransferPort(program_, setup_);
    bool opened = false;
    QString reason;
    if (port_) {
        connect(port_.get(), &SerialPort::DataArrived, this, &frmclone::MSComm1_OnComm);
        connect(port_.get(), &SerialPort::PortFailed, this, &frmclone::MSComm1_PortFailed);
        port_->SetBufferSizes(RadioProtocol::InputBufferSize, RadioProtocol::OutputBufferSize);
        opened = port_->Open(program_.ComPortNumber, RadioProtocol::LineSettings);
        reason = port_->ErrorText();
    } else {
        reason = QStringLiteral("COM%1 has no serial device on this machine.").arg(program_.ComPortNumber);
    }
    if (!opened) {
        program_.prompter->Ask(reason, QMessageBox::Ok, QMessageBox::Warning, ProductName);
        done(QDialog::Rejected);
        return false;
    }
    // Clears anything left in the buffers so it is not read as the first reply.
    port_->DiscardBuffers();
    port_->SetDtr(true);
    port_->SetRts(true);

    if (IsWrite()) {
        setWindowTitle(program_.text(TextWriteCaption));
        prgPercent_->setRange(0, WriteProgressMax);
        EndStep_ = WriteEndStep;
    } else {
        setWindowTitle(program_.text(TextReadCaption));
        prgPercent_->setRange(0, ReadProgressMax);
        EndStep_ = ReadEndStep;
        // A read fills a copy; program_.image changes only in Complete, so a cancelled or failed
        // read leaves it as it was.
        received_ = program_.image.RadioImage;
    }
    prgPercent_->setValue(0);
    ShowPercent();

    CloneStep_ = ProgramStep;
    // NotSent differs from ProgramStep, so the first tick sends PROGRAM.
    LastSentStep_ = NotSent;
    tmrSend_.setInterval(setup_.timings.sendTick);
    tmrSend_.start();
    TransferFinished_ = false;
    StepFailed_ = false;
    AutoRetryCount_ = 0;
    waitingForQuiet_ = false;
    blockWritten_ = false;
    return true;
}

QByteArray frmclone::PacketOfStep(int *replyLength) const
{
    using namespace RadioProtocol;
    const int step = CloneStep_;
    if (step == ProgramStep) {
        *replyLength = ProgramReplyLength;
        return ProgramCommand();
    }
    if (step == IdentStep) {
        *replyLength = IdentReplyLength;
        return IdentRequest();
    }
    if (step == RowZeroStep) {
        // Both directions read it; a read keeps it as row 0.
        *replyLength = ReadReplyLength;
        return ReadBlockCommand(ImageMap::RowZeroSource);
    }
    // Checked before the block formulas, so the end step never becomes a block address.
    if (step == EndStep_) {
        *replyLength = 0;
        return EndCommand();
    }
    if (IsWrite()) {
        // Step 3 writes row FirstWrittenRow (16), at address 16 * RowSize; a read's step 3 asks
        // for row 1.
        const int address = (step - FirstBlockStep + FirstWrittenRow) * ImageMap::RowSize;
        *replyLength = WriteReplyLength;
        return WriteBlockCommand(address, program_.image.RadioImage.slice(address, BlockSize));
    }
    *replyLength = ReadReplyLength;
    return ReadBlockCommand((step - RowZeroStep) * ImageMap::RowSize);
}

void frmclone::tmrSend_Timer()
{
    // Because the tick repeats, each step goes out once; it goes out again only after Advance
    // changes CloneStep_ or ResendNow sets LastSentStep_ to NotSent.
    if (LastSentStep_ == CloneStep_ || questionOpen_ || unloaded_)
        return;
    tmrSend_.stop();
    int replyLength = 0;
    const QByteArray packet = PacketOfStep(&replyLength);

    // The radio answers only what it is sent, so bytes still waiting belong to no reply to come
    // (the tail of a doubled or late answer); taken as the start of the next reply they would put
    // one block's bytes into another.
    port_->Read(port_->BytesAvailable());
    // A failed write ends the whole transfer; there is no retry for a broken port.
    if (!port_->Write(packet)) {
        EndWithPortFailure();
        return;
    }
    // Only block packets count, not the end packet; once set, a port failure warns that the radio
    // may be partly written.
    if (IsWrite() && CloneStep_ >= FirstBlockStep && CloneStep_ != EndStep_)
        blockWritten_ = true;
    // A write block's reply is checked against this packet in AcceptBlockReply.
    lastPacket_ = packet;
    ReplyLength_ = replyLength;
    port_->SetReceiveThreshold(replyLength);
    tmrSend_.start();
    LastSentStep_ = CloneStep_;
    // Also started for the end packet; Complete stops it again straight away.
    tmrOvertime_.start(setup_.timings.replyTimeout);

    if (CloneStep_ == EndStep_) {
        Complete();
        return;
    }
    BlockingWait(setup_.timings.afterSend);
}

void frmclone::MSComm1_OnComm()
{
    // While waiting for quiet, every arrival is drained and restarts the quiet timer, whatever
    // step is current.
    if (waitingForQuiet_ && !unloaded_) {
        DropWhileWaitingForQuiet();
        return;
    }
    // Bytes that come while no packet waits for them are dropped before the next send.
    if (StepFailed_ || questionOpen_ || unloaded_ || TransferFinished_ || LastSentStep_ != CloneStep_
        || ReplyLength_ == 0 || port_->BytesAvailable() < ReplyLength_)
        return;
    // Stopped first, so the time-out cannot act on a step that has been answered.
    tmrOvertime_.stop();
    const QByteArray reply = port_->Read(ReplyLength_);
    port_->SetReceiveThreshold(0);

    if (CloneStep_ == ProgramStep) {
        if (!RadioProtocol::IsProgramAccepted(reply)) {
            RejectReply();
            return;
        }
        // PROGRAM and identification move the step without Advance, so the bar counts only row
        // zero and the blocks.
        CloneStep_ = IdentStep;
        return;
    }
    if (CloneStep_ == IdentStep) {
        const std::optional<uint8_t> band = RadioProtocol::IdentBandCode(reply);
        if (!band) {
            RejectReply();
            return;
        }
        if (IsWrite() && !RadioProtocol::IsBandAccepted(*band, program_.image.ModelCode)) {
            program_.prompter->Ask(program_.text(TextWrongBand), QMessageBox::Ok,
                                   QMessageBox::Critical, ProductName);
            // With TransferFinished_ set, RejectReply's immediate time-out closes the dialog as
            // Accepted, with no retry and no question.
            TransferFinished_ = true;
            RejectReply();
            return;
        }
        receivedModelCode_ = *band;
        CloneStep_ = RowZeroStep;
        return;
    }
    AcceptBlockReply(reply);
}

void frmclone::AcceptBlockReply(const QByteArray &reply)
{
    // A write's row zero step takes the else branch: its reply is checked like a read's but not
    // kept.
    if (IsWrite() && CloneStep_ >= FirstBlockStep) {
        if (!RadioProtocol::IsBlockWritten(reply, lastPacket_)) {
            RejectReply();
            return;
        }
    } else {
        // Row zero is requested from RowZeroSource but stored at offset 0; read step 3 gives
        // offset RowSize, that is row 1.
        const int address = CloneStep_ == RowZeroStep ? ImageMap::RowZeroSource
                                                      : (CloneStep_ - RowZeroStep) * ImageMap::RowSize;
        const std::optional<QByteArray> data = RadioProtocol::BlockReadData(reply, address);
        if (!data) {
            RejectReply();
            return;
        }
        if (!IsWrite())
            received_.setSlice((CloneStep_ - RowZeroStep) * ImageMap::RowSize, *data);
    }
    Advance();
}

void frmclone::Advance()
{
    ++CloneStep_;
    prgPercent_->setValue(prgPercent_->value() + 1);
    ShowPercent();
}

void frmclone::ShowPercent()
{
    const int max = prgPercent_->maximum();
    const int percent = max > 0 ? qRound(100.0 * prgPercent_->value() / max) : 0;
    lblPercent_->setText(program_.text(TextCompletion) + QStringLiteral(":  %1%").arg(percent));
}

void frmclone::RejectReply()
{
    // StepFailed_ makes OnComm ignore further bytes; the actNow time-out lets the retry path run
    // from the timer rather than inside the data handler.
    StepFailed_ = true;
    tmrSend_.stop();
    tmrOvertime_.start(setup_.timings.actNow);
}

void frmclone::tmrOvertime_Timer()
{
    tmrOvertime_.stop();
    if (unloaded_)
        return;
    if (TransferFinished_) {
        done(QDialog::Accepted);
        return;
    }
    // An automatic retry resends the same step, since CloneStep_ is left unchanged.
    if (AutoRetryCount_ < AutoRetryLimit) {
        ++AutoRetryCount_;
        ResendWhenQuiet();
        return;
    }

    // The question is asked only on an open port; if it cannot be reopened the transfer ends as a
    // port failure.
    if (!port_->IsOpen() && !port_->Open(program_.ComPortNumber, RadioProtocol::LineSettings)) {
        EndWithPortFailure();
        return;
    }
    // While Ask runs, questionOpen_ keeps send ticks and arriving data from acting.
    questionOpen_ = true;
    const auto answer = program_.prompter->Ask(
        program_.text(TextCheckConnection), QMessageBox::Retry | QMessageBox::Cancel,
        QMessageBox::Critical, program_.text(TextError), QMessageBox::Retry);
    questionOpen_ = false;
    if (unloaded_)
        return;  // the port failed or the dialog closed while the question was open
    StepFailed_ = false;

    // Retry starts again from PROGRAM with the bar at 0; a read's rows already in received_ stay
    // until they are read again.
    if (answer == QMessageBox::Retry) {
        AutoRetryCount_ = 0;
        prgPercent_->setValue(0);
        ShowPercent();
        CloneStep_ = ProgramStep;
        ResendWhenQuiet();
        return;
    }
    // Cancel sends the abort byte, then done unloads the form and closes the port.
    StepFailed_ = true;
    tmrSend_.stop();
    port_->Write(RadioProtocol::AbortByte());
    done(QDialog::Rejected);
}

void frmclone::ResendWhenQuiet()
{
    // The radio answers only what it is sent, so bytes still coming belong to an earlier answer
    // (a second copy, a late or split one, a radio that goes on talking). A packet sent into them
    // would have its answer arrive behind them and be refused too, each refusal costing another
    // resend; so the bytes are dropped as they come until none has come for quietGap. The wait
    // runs on a timer and ends after quietLimit even if the line never goes quiet.
    waitingForQuiet_ = true;
    // The send tick stays off until ResendNow, so nothing goes out while stale bytes are still
    // being dropped.
    tmrSend_.stop();
    quietWaitClock_.start();
    // A threshold of 1 reports each arriving byte, so every arrival restarts the quiet wait.
    port_->SetReceiveThreshold(1);
    DropWhileWaitingForQuiet();
}

void frmclone::DropWhileWaitingForQuiet()
{
    port_->Read(port_->BytesAvailable());
    // With quietLimit 500, 480 spent and quietGap 100, the timer gets 20, so the limit is never
    // overrun.
    const qint64 left = setup_.timings.quietLimit - quietWaitClock_.elapsed();
    if (left <= 0) {
        ResendNow();
        return;
    }
    tmrQuiet_.start(int(qMin<qint64>(setup_.timings.quietGap, left)));
}

void frmclone::tmrQuiet_Timer()
{
    // Fires when no byte came for quietGap or the limit ran out.
    if (waitingForQuiet_ && !unloaded_)
        ResendNow();
}

void frmclone::ResendNow()
{
    waitingForQuiet_ = false;
    tmrQuiet_.stop();
    port_->SetReceiveThreshold(0);
    StepFailed_ = false;
    port_->DiscardBuffers();
    // The next tick then sends the current step again.
    LastSentStep_ = NotSent;
    tmrSend_.start();
}

void frmclone::Complete()
{
    tmrSend_.stop();
    tmrOvertime_.stop();
    // The port stays open for beforeClose after the end packet, then the dialog hides before the
    // final message.
    BlockingWait(setup_.timings.beforeClose);
    port_->Close();
    hide();

    if (IsWrite()) {
        program_.prompter->Ask(program_.text(TextWritingCompleted), QMessageBox::Ok,
                               QMessageBox::Information, ProductName);
    } else {
        ImageState &image = program_.image;
        // Only here does a read replace the program's image, with the band code from the
        // identification reply.
        image.RadioImage = received_;
        image.ModelCode = receivedModelCode_;
        CommitImage(image);
        ApplyModelLimits(image);
        ops_.RefreshAll();
        ops_.RefreshMainCaption();
        MarkImageSaved(program_, ops_, files_);
        program_.prompter->Ask(program_.text(TextReadingCompleted), QMessageBox::Ok,
                               QMessageBox::Information, ProductName);
    }
    // TransferFinished_ makes the actNow time-out close the dialog as Accepted and makes later
    // port failures ignored.
    TransferFinished_ = true;
    tmrOvertime_.start(setup_.timings.actNow);
}

void frmclone::MSComm1_PortFailed()
{
    if (!unloaded_ && !TransferFinished_)
        EndWithPortFailure();
}

void frmclone::EndWithPortFailure()
{
    // The port broke under the transfer: say why and end it; nothing more can be sent. The port's
    // own text names the device; what it means for the transfer follows in the user's language.
    QString message = port_->ErrorText() + QStringLiteral("\r\n") + program_.text(TextTransferStopped);
    if (blockWritten_)
        message += QStringLiteral("\r\n") + program_.text(TextPartlyWritten);
    // Unloading first means that handlers run while the warning is open do nothing.
    Form_Unload();
    program_.prompter->Ask(message, QMessageBox::Ok, QMessageBox::Warning, ProductName);
    QDialog::done(QDialog::Rejected);
}

void frmclone::done(int result)
{
    // Every end through done stops the timers and closes the port first; QDialog::reject from the
    // close button reaches here too.
    Form_Unload();
    QDialog::done(result);
}

void frmclone::Form_Unload()
{
    // The guard makes repeated calls from done, EndWithPortFailure and the destructor harmless.
    if (unloaded_)
        return;
    unloaded_ = true;
    tmrSend_.stop();
    tmrOvertime_.stop();
    tmrQuiet_.stop();
    waitingForQuiet_ = false;
    if (port_ && port_->IsOpen())
        port_->Close();
}

void frmclone::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog mid-transfer, so it is swallowed; the transfer ends only by
    // its own paths or the close button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
