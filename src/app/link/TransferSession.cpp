#include "TransferSession.h"

#include "ImageMap.h"
#include "RadioProtocol.h"
#include "SerialPort.h"

namespace {

// Every exchange walks the same steps: "PROGRAM", the identification, the radio's block 0x0040,
// the blocks of its kind, the end packet.
constexpr int ProgramStep = 0;
constexpr int IdentStep = 1;
constexpr int RowZeroStep = 2;
constexpr int FirstBlockStep = 3;

// Rows 0 to 15 hold the radio-information block, which a write leaves alone.
constexpr int FirstWrittenRow = ImageMap::RadioInfoBlockSize / ImageMap::RowSize;
constexpr int InfoRowCount = FirstWrittenRow - 1;  // rows 1 to 15

constexpr int ReadProgressMax = ImageMap::RowCount;                         // 1024
constexpr int WriteProgressMax = ImageMap::RowCount - FirstWrittenRow + 1;  // 1009

int EndStepOf(TransferSession::Kind kind)
{
    switch (kind) {
    case TransferSession::Kind::ReadImage: return FirstBlockStep + ImageMap::RowCount - 1;        // 1026
    case TransferSession::Kind::WriteImage: return FirstBlockStep + ImageMap::RowCount - FirstWrittenRow;  // 1011
    case TransferSession::Kind::ReadInfo: return FirstBlockStep + InfoRowCount;                   // 18
    }
    return 0;
}

}  // namespace

TransferSession::TransferSession(Kind kind, const LinkTimings &timings,
                                 std::unique_ptr<SerialPort> port, QObject *parent,
                                 std::shared_ptr<LinkClock> clock)
    : QObject(parent), kind_(kind), timings_(timings), port_(std::move(port)),
      clock_(clock ? std::move(clock) : SystemLinkClock()), endStep_(EndStepOf(kind))
{
    // An image transfer's send timer keeps ticking while a packet is out and sends as soon as the
    // step has moved on; an information read's fires once per packet.
    sendTimer_ = MakeTimer(IsImage(), &TransferSession::SendTick);
    replyTimer_ = MakeTimer(false, &TransferSession::OnReplyTimeout);
    holdTimer_ = MakeTimer(false, &TransferSession::OnHoldOver);
    quietTimer_ = MakeTimer(false, &TransferSession::OnQuietOver);
    closeTimer_ = MakeTimer(false, &TransferSession::OnCloseWaitOver);
    retryTimer_ = MakeTimer(false, &TransferSession::OnRetryWaitOver);
    if (port_) {
        connect(port_.get(), &SerialPort::DataArrived, this, &TransferSession::OnBytesArrived);
        connect(port_.get(), &SerialPort::PortFailed, this, &TransferSession::OnPortFailed);
    }
}

std::unique_ptr<LinkTimer> TransferSession::MakeTimer(bool repeating,
                                                      void (TransferSession::*handler)())
{
    std::unique_ptr<LinkTimer> timer = clock_->MakeTimer(repeating);
    timer->onTimeout = [this, handler] { (this->*handler)(); };
    return timer;
}

TransferSession::~TransferSession()
{
    StopTimers();
    if (port_ && port_->IsOpen())
        port_->Close();
}

void TransferSession::SetImage(const MemoryImage &image, uint8_t modelCode)
{
    image_ = image;
    modelCode_ = modelCode;
}

int TransferSession::ProgressMaximum() const
{
    switch (kind_) {
    case Kind::ReadImage: return ReadProgressMax;
    case Kind::WriteImage: return WriteProgressMax;
    case Kind::ReadInfo: return 0;
    }
    return 0;
}

QString TransferSession::PortErrorText() const
{
    return port_ ? port_->ErrorText() : QString();
}

bool TransferSession::OpenPort(int portNumber)
{
    port_->SetBufferSizes(RadioProtocol::InputBufferSize, RadioProtocol::OutputBufferSize);
    if (!port_->Open(portNumber, RadioProtocol::LineSettings))
        return false;
    port_->DiscardBuffers();
    return true;
}

bool TransferSession::Start(int portNumber)
{
    if (!port_ || state_ == State::Stopped || (state_ != State::Idle && IsImage()))
        return false;
    portNumber_ = portNumber;
    // A restart must not be failed by a time-out of the run it replaces.
    StopTimers();
    state_ = State::Idle;
    if (port_->IsOpen())
        port_->Close();
    port_->SetReceiveThreshold(0);
    if (!OpenPort(portNumber))
        return false;
    // An image transfer raises DTR and RTS on the open port; the information read sets neither
    // and leaves them as the system opened the port.
    if (IsImage()) {
        port_->SetDtr(true);
        port_->SetRts(true);
        blockWritten_ = false;
        autoRetryCount_ = 0;
        // Every byte that comes in is seen as it comes, so that the wait for a quiet line knows
        // when the line last carried one; a reply is taken once all its bytes are in.
        port_->SetReceiveThreshold(1);
    }
    state_ = State::Sending;
    step_ = ProgramStep;
    lastByteAt_ = -1;
    sendInterval_ = IsImage() ? timings_.sendTick : timings_.infoSendTick;
    StartSendTimer();
    if (IsImage())
        SetProgress(0);
    return true;
}

int TransferSession::BlockAddress(int step) const
{
    if (step == RowZeroStep)
        return ImageMap::RowZeroSource;
    if (IsWrite())
        return (step - FirstBlockStep + FirstWrittenRow) * ImageMap::RowSize;
    return (step - RowZeroStep) * ImageMap::RowSize;
}

QByteArray TransferSession::PacketOfStep(int *replyLength) const
{
    using namespace RadioProtocol;
    if (step_ == ProgramStep) {
        // The whole answer, 06 included: fewer bytes may be a reply still arriving.
        *replyLength = ProgramReplyLength;
        return ProgramCommand();
    }
    if (step_ == IdentStep) {
        *replyLength = IdentReplyLength;
        return IdentRequest();
    }
    if (step_ == endStep_) {
        *replyLength = 0;
        return EndCommand();
    }
    const int address = BlockAddress(step_);
    if (IsWrite() && step_ >= FirstBlockStep) {
        *replyLength = WriteReplyLength;
        return WriteBlockCommand(address, image_.slice(address, BlockSize));
    }
    // Row zero is read in every direction; only a read keeps it.
    *replyLength = ReadReplyLength;
    return ReadBlockCommand(address);
}

void TransferSession::SendTick()
{
    if (IsImage())
        SendImagePacket();
    else
        SendInfoPacket();
}

void TransferSession::SendInfoPacket()
{
    // The information read's send timer fires once per packet.
    sendTimer_->Stop();
    if (state_ != State::Sending)
        return;
    // Input still waiting answers no packet to come; dropped with the output, it cannot pass for
    // the next reply.
    port_->DiscardBuffers();
    int replyLength = 0;
    const QByteArray packet = PacketOfStep(&replyLength);
    if (!port_->Write(packet)) {
        Fail();
        return;
    }
    replyLength_ = replyLength;
    port_->SetReceiveThreshold(replyLength);
    if (step_ == endStep_) {
        state_ = State::EndWait;
        replyTimer_->Start(timings_.infoEndTimeout);
    } else {
        state_ = State::AwaitingReply;
        replyTimer_->Start(timings_.infoReplyTimeout);
    }
}

void TransferSession::SendImagePacket()
{
    // The image transfer's send timer keeps ticking while a packet is out; it sends only once the
    // step has moved on or is to go again.
    if (state_ != State::Sending)
        return;
    sendTimer_->Stop();
    int replyLength = 0;
    const QByteArray packet = PacketOfStep(&replyLength);

    // The radio answers only what it is sent, so bytes still waiting belong to no reply to come
    // (the tail of a doubled or late answer); taken as the start of the next reply they would put
    // one block's bytes into another.
    port_->Read(port_->BytesAvailable());
    if (!port_->Write(packet)) {
        Fail();
        return;
    }
    if (IsWrite() && step_ >= FirstBlockStep && step_ != endStep_)
        blockWritten_ = true;
    lastPacket_ = packet;
    replyLength_ = replyLength;

    if (step_ == endStep_) {
        // The radio takes the end packet without an answer; the port closes once it is out.
        state_ = State::Closing;
        if (timings_.beforeClose > 0)
            closeTimer_->Start(timings_.beforeClose);
        else
            OnCloseWaitOver();
        return;
    }
    StartSendTimer();
    replyTimer_->Start(timings_.replyTimeout);
    // The radio is given this long before its reply is looked at; the time-out runs on meanwhile.
    if (timings_.afterSend > 0) {
        state_ = State::Holding;
        holdTimer_->Start(timings_.afterSend);
    } else {
        state_ = State::AwaitingReply;
    }
}

void TransferSession::OnHoldOver()
{
    if (state_ != State::Holding && state_ != State::HoldingTimedOut)
        return;
    const bool timedOut = state_ == State::HoldingTimedOut;
    state_ = State::AwaitingReply;
    OnData();
    // The time-out that ran out during the hold acts now, unless its reply has come.
    if (timedOut && state_ == State::AwaitingReply)
        OnReplyTimeout();
}

void TransferSession::OnBytesArrived()
{
    lastByteAt_ = clock_->NowMs();
    OnData();
}

void TransferSession::OnData()
{
    if (state_ == State::WaitingForQuiet) {
        DropWhileWaitingForQuiet();
        return;
    }
    // Bytes that come while no packet waits for them are dropped before the next send.
    const bool awaiting = state_ == State::AwaitingReply || state_ == State::LastLook;
    if (!awaiting || port_->BytesAvailable() < replyLength_)
        return;
    replyTimer_->Stop();
    if (IsImage()) {
        TakeImageReply(port_->Read(replyLength_));
        return;
    }
    const QByteArray reply = port_->Read(port_->BytesAvailable());
    port_->SetReceiveThreshold(0);
    TakeInfoReply(reply);
}

void TransferSession::TakeImageReply(const QByteArray &reply)
{
    using namespace RadioProtocol;
    if (step_ == ProgramStep) {
        if (!IsProgramAccepted(reply)) {
            RejectReply();
            return;
        }
        state_ = State::Sending;
        step_ = IdentStep;
        return;
    }
    if (step_ == IdentStep) {
        const std::optional<uint8_t> band = IdentBandCode(reply);
        if (!band) {
            RejectReply();
            return;
        }
        if (IsWrite() && !IsBandAccepted(*band, modelCode_)) {
            // Nothing is written; the port closes a moment after the question has been shown.
            state_ = State::WrongBand;
            sendTimer_->Stop();
            emit WrongBand();
            if (state_ == State::WrongBand)
                replyTimer_->Start(timings_.actNow);
            return;
        }
        radioBandCode_ = *band;
        state_ = State::Sending;
        step_ = RowZeroStep;
        return;
    }
    if (IsWrite() && step_ >= FirstBlockStep) {
        if (!IsBlockWritten(reply, lastPacket_)) {
            RejectReply();
            return;
        }
    } else {
        const std::optional<QByteArray> data = BlockReadData(reply, BlockAddress(step_));
        if (!data) {
            RejectReply();
            return;
        }
        if (!IsWrite()) {
            const int address = (step_ - RowZeroStep) * ImageMap::RowSize;
            image_.setSlice(address, *data);
            emit BlockRead(address, *data);
            if (state_ == State::Stopped)
                return;
        }
    }
    Advance();
}

void TransferSession::TakeInfoReply(const QByteArray &reply)
{
    // The identification and block 0x0040 are taken as they come.
    if (step_ == ProgramStep) {
        if (!RadioProtocol::IsProgramAccepted(reply)) {
            RejectReply();
            return;
        }
    } else if (step_ >= FirstBlockStep) {
        const int address = BlockAddress(step_);
        // Whatever the block holds is kept, but only when it is the block asked for.
        const std::optional<QByteArray> data = RadioProtocol::BlockReadData(reply, address, false);
        if (!data) {
            RejectReply();
            return;
        }
        image_.setSlice(address, *data);
        state_ = State::Sending;
        ++step_;
        StartSendTimer();
        emit BlockRead(address, *data);
        return;
    }
    state_ = State::Sending;
    ++step_;
    StartSendTimer();
}

void TransferSession::Advance()
{
    state_ = State::Sending;
    ++step_;
    SetProgress(progress_ + 1);
}

void TransferSession::SetProgress(int value)
{
    progress_ = value;
    emit ProgressChanged(progress_, ProgressMaximum());
}

void TransferSession::RejectReply()
{
    state_ = State::Refused;
    if (IsImage())
        sendTimer_->Stop();
    replyTimer_->Start(timings_.actNow);
}

void TransferSession::OnReplyTimeout()
{
    if (IsImage())
        OnImageReplyTimeout();
    else
        OnInfoReplyTimeout();
}

void TransferSession::OnInfoReplyTimeout()
{
    sendTimer_->Stop();
    replyTimer_->Stop();
    switch (state_) {
    case State::EndWait:
        state_ = State::Completed;
        emit Completed();
        return;
    case State::AwaitingReply:
    case State::Refused:
        state_ = State::Question;
        emit RetryQuestion();
        return;
    default: return;
    }
}

void TransferSession::OnImageReplyTimeout()
{
    replyTimer_->Stop();
    switch (state_) {
    case State::Holding:
        // The reply is looked at once the hold is over.
        state_ = State::HoldingTimedOut;
        return;
    case State::WrongBand:
        Stop();
        emit Finished();
        return;
    case State::AwaitingReply:
    case State::LastLook:
        // A reply that came in full while the thread was held up is taken, not sent for again.
        if (port_->BytesAvailable() >= replyLength_) {
            OnData();
            return;
        }
        // Bytes the port has not yet been told of (the thread woke for the time-out late) are
        // looked at first: the time-out acts once the thread has been free once more.
        if (state_ == State::AwaitingReply) {
            state_ = State::LastLook;
            replyTimer_->Start(0);
            return;
        }
        break;
    case State::Refused: break;
    default: return;
    }
    if (autoRetryCount_ < AutoRetryLimit) {
        ++autoRetryCount_;
        ResendWhenQuiet();
        return;
    }
    // A port that closed meanwhile is opened as Start opens it, its buffers set up first; the
    // modem lines it had set come back with it.
    if (!port_->IsOpen() && !OpenPort(portNumber_)) {
        Fail();
        return;
    }
    state_ = State::Question;
    emit RetryQuestion();
}

void TransferSession::Answer(bool retry)
{
    if (state_ == State::QuestionPortLost) {
        if (IsImage()) {
            // Whichever the answer, the port has gone: the session ends with its failure.
            Stop();
            emit PortFailed(lostPortError_, blockWritten_);
            return;
        }
        // The information read's Retry opens the port afresh in any case, so a cable pulled and
        // put back while the question was out is taken up again; only a port that does not open
        // again ends the read with a failure. Its Cancel is a Cancel: nothing was to be sent.
        state_ = State::Question;
    }
    if (state_ != State::Question)
        return;
    if (!retry) {
        if (IsImage()) {
            state_ = State::Cancelling;
            sendTimer_->Stop();
            port_->Write(RadioProtocol::AbortByte());
        }
        Stop();
        emit Finished();
        return;
    }
    step_ = ProgramStep;
    if (IsImage()) {
        autoRetryCount_ = 0;
        ResendWhenQuiet();
        SetProgress(0);
        return;
    }
    state_ = State::RetryWait;
    if (port_->IsOpen())
        port_->Close();
    if (timings_.infoRetryWait > 0)
        retryTimer_->Start(timings_.infoRetryWait);
    else
        OnRetryWaitOver();
}

void TransferSession::OnRetryWaitOver()
{
    if (state_ != State::RetryWait)
        return;
    port_->SetReceiveThreshold(0);
    if (!OpenPort(portNumber_)) {
        Fail();
        return;
    }
    state_ = State::Sending;
    sendInterval_ = timings_.infoSendTick;
    StartSendTimer();
}

void TransferSession::ResendWhenQuiet()
{
    // The radio answers only what it is sent, so bytes still coming belong to an earlier answer
    // (a second copy, a late or split one, a radio that goes on talking). A packet sent into them
    // would have its answer arrive behind them and be refused too, each refusal costing another
    // resend; so the bytes are dropped as they come until none has come for quietGap. The gap
    // counts from the last byte received: a line quiet since the echo is sent to at once. The
    // wait runs on a timer and ends after quietLimit even if the line never goes quiet.
    state_ = State::WaitingForQuiet;
    sendTimer_->Stop();
    quietWaitFrom_ = clock_->NowMs();
    DropWhileWaitingForQuiet();
}

void TransferSession::DropWhileWaitingForQuiet()
{
    port_->Read(port_->BytesAvailable());
    const qint64 now = clock_->NowMs();
    const qint64 left = timings_.quietLimit - (now - quietWaitFrom_);
    const qint64 quietFor = lastByteAt_ < 0 ? qint64(timings_.quietGap) : now - lastByteAt_;
    const qint64 gapLeft = timings_.quietGap - quietFor;
    if (left <= 0 || gapLeft <= 0) {
        ResendNow();
        return;
    }
    quietTimer_->Start(int(qMin(gapLeft, left)));
}

void TransferSession::OnQuietOver()
{
    if (state_ == State::WaitingForQuiet)
        ResendNow();
}

void TransferSession::ResendNow()
{
    state_ = State::Sending;
    quietTimer_->Stop();
    port_->DiscardBuffers();
    StartSendTimer();
}

void TransferSession::OnCloseWaitOver()
{
    if (state_ != State::Closing)
        return;
    port_->Close();
    state_ = State::Completed;
    emit Completed();
}

void TransferSession::OnPortFailed()
{
    switch (state_) {
    case State::Idle:
    case State::Stopped:
    case State::QuestionPortLost: return;
    // Once the end packet is out, or a refused band ends the session, the port has nothing more
    // to do.
    case State::WrongBand:
    case State::Closing:
    case State::EndWait:
    case State::Completed: return;
    case State::Question:
        // The question is out, and whoever asks it may be waiting inside it: its answer ends the
        // session, and only then is the failure told, so that nothing is shown on top of the
        // question and no answer goes unheeded.
        state_ = State::QuestionPortLost;
        lostPortError_ = port_->ErrorText();
        StopTimers();
        if (port_->IsOpen())
            port_->Close();
        return;
    default: Fail(); return;
    }
}

void TransferSession::Fail()
{
    const QString error = port_->ErrorText();
    Stop();
    emit PortFailed(error, blockWritten_);
}

void TransferSession::Stop()
{
    state_ = State::Stopped;
    StopTimers();
    if (port_ && port_->IsOpen())
        port_->Close();
}

void TransferSession::StopTimers()
{
    sendTimer_->Stop();
    replyTimer_->Stop();
    holdTimer_->Stop();
    quietTimer_->Stop();
    closeTimer_->Stop();
    retryTimer_->Stop();
}
