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
    if (!port_ || stopped_ || (started_ && IsImage()))
        return false;
    portNumber_ = portNumber;
    // A restart must not be failed by a time-out of the run it replaces.
    StopTimers();
    awaitingReply_ = false;
    ending_ = false;
    if (port_->IsOpen())
        port_->Close();
    port_->SetReceiveThreshold(0);
    if (!OpenPort(portNumber))
        return false;
    if (IsImage()) {
        port_->SetDtr(true);
        port_->SetRts(true);
        blockWritten_ = false;
        autoRetryCount_ = 0;
        SetProgress(0);
        // Every byte that comes in is seen as it comes, so that the wait for a quiet line knows
        // when the line last carried one; a reply is taken once all its bytes are in.
        port_->SetReceiveThreshold(1);
    }
    started_ = true;
    step_ = ProgramStep;
    lastSentStep_ = -1;
    lastByteAt_ = -1;
    stepFailed_ = false;
    waitingForQuiet_ = false;
    sendInterval_ = IsImage() ? timings_.sendTick : timings_.infoSendTick;
    StartSendTimer();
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
    if (!IsImage()) {
        sendTimer_->Stop();
        if (stopped_)
            return;
        // Input still waiting answers no packet to come; dropped with the output, it cannot pass
        // for the next reply.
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
            ending_ = true;
            awaitingReply_ = false;
            replyTimer_->Start(timings_.infoEndTimeout);
        } else {
            awaitingReply_ = true;
            replyTimer_->Start(timings_.infoReplyTimeout);
        }
        return;
    }

    if (lastSentStep_ == step_ || awaitingAnswer_ || stopped_)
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
    StartSendTimer();
    lastSentStep_ = step_;
    timeoutDue_ = false;
    timeoutRecheck_ = false;
    replyTimer_->Start(timings_.replyTimeout);

    if (step_ == endStep_) {
        // The radio takes the end packet without an answer; the port closes once it is out.
        ending_ = true;
        sendTimer_->Stop();
        replyTimer_->Stop();
        if (timings_.beforeClose > 0)
            closeTimer_->Start(timings_.beforeClose);
        else
            OnCloseWaitOver();
        return;
    }
    // The radio is given this long before its reply is looked at; the time-out runs on meanwhile.
    if (timings_.afterSend > 0) {
        holding_ = true;
        holdTimer_->Start(timings_.afterSend);
    }
}

void TransferSession::OnHoldOver()
{
    holding_ = false;
    if (stopped_)
        return;
    OnData();
    if (timeoutDue_) {
        timeoutDue_ = false;
        OnReplyTimeout();
    }
}

void TransferSession::OnBytesArrived()
{
    lastByteAt_ = clock_->NowMs();
    OnData();
}

void TransferSession::OnData()
{
    if (stopped_ || holding_)
        return;
    if (!IsImage()) {
        if (stepFailed_ || !awaitingReply_ || port_->BytesAvailable() < replyLength_)
            return;
        replyTimer_->Stop();
        const QByteArray reply = port_->Read(port_->BytesAvailable());
        awaitingReply_ = false;
        port_->SetReceiveThreshold(0);
        TakeInfoReply(reply);
        return;
    }

    if (waitingForQuiet_) {
        DropWhileWaitingForQuiet();
        return;
    }
    // Bytes that come while no packet waits for them are dropped before the next send.
    if (stepFailed_ || awaitingAnswer_ || ending_ || lastSentStep_ != step_ || replyLength_ == 0
        || port_->BytesAvailable() < replyLength_)
        return;
    replyTimer_->Stop();
    timeoutDue_ = false;
    TakeImageReply(port_->Read(replyLength_));
}

void TransferSession::TakeImageReply(const QByteArray &reply)
{
    using namespace RadioProtocol;
    if (step_ == ProgramStep) {
        if (!IsProgramAccepted(reply)) {
            RejectReply();
            return;
        }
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
            stepFailed_ = true;
            ending_ = true;
            sendTimer_->Stop();
            emit WrongBand();
            if (!stopped_)
                replyTimer_->Start(timings_.actNow);
            return;
        }
        radioBandCode_ = *band;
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
        emit BlockRead(address, *data);
    }
    ++step_;
    StartSendTimer();
}

void TransferSession::Advance()
{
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
    stepFailed_ = true;
    if (IsImage())
        sendTimer_->Stop();
    replyTimer_->Start(timings_.actNow);
}

void TransferSession::OnReplyTimeout()
{
    if (!IsImage()) {
        stepFailed_ = false;
        sendTimer_->Stop();
        replyTimer_->Stop();
        if (stopped_)
            return;
        if (ending_) {
            emit Completed();
            return;
        }
        awaitingReply_ = false;
        awaitingAnswer_ = true;
        emit RetryQuestion();
        return;
    }

    replyTimer_->Stop();
    if (stopped_)
        return;
    if (holding_) {
        timeoutDue_ = true;
        return;
    }
    if (ending_) {  // a refused band
        Stop();
        emit Finished();
        return;
    }
    if (!stepFailed_) {
        // A reply that came in full while the thread was held up is taken, not sent for again.
        if (replyLength_ > 0 && port_->BytesAvailable() >= replyLength_) {
            OnData();
            return;
        }
        // Bytes the port has not yet been told of (the thread woke for the time-out late) are
        // looked at first: the time-out acts once the thread has been free once more.
        if (!timeoutRecheck_) {
            timeoutRecheck_ = true;
            replyTimer_->Start(0);
            return;
        }
    }
    if (autoRetryCount_ < AutoRetryLimit) {
        ++autoRetryCount_;
        ResendWhenQuiet();
        return;
    }
    if (!port_->IsOpen() && !port_->Open(portNumber_, RadioProtocol::LineSettings)) {
        Fail();
        return;
    }
    awaitingAnswer_ = true;
    emit RetryQuestion();
}

void TransferSession::Answer(bool retry)
{
    if (!awaitingAnswer_ || stopped_)
        return;
    awaitingAnswer_ = false;
    stepFailed_ = false;
    if (portLost_) {
        // Whichever the answer, the port has gone: the session ends with its failure.
        Stop();
        emit PortFailed(lostPortError_, blockWritten_);
        return;
    }
    if (!retry) {
        if (IsImage()) {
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
        SetProgress(0);
        ResendWhenQuiet();
        return;
    }
    if (port_->IsOpen())
        port_->Close();
    if (timings_.infoRetryWait > 0)
        retryTimer_->Start(timings_.infoRetryWait);
    else
        OnRetryWaitOver();
}

void TransferSession::OnRetryWaitOver()
{
    if (stopped_)
        return;
    port_->SetReceiveThreshold(0);
    if (!OpenPort(portNumber_)) {
        Fail();
        return;
    }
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
    waitingForQuiet_ = true;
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
    if (waitingForQuiet_ && !stopped_)
        ResendNow();
}

void TransferSession::ResendNow()
{
    waitingForQuiet_ = false;
    quietTimer_->Stop();
    stepFailed_ = false;
    port_->DiscardBuffers();
    lastSentStep_ = -1;
    StartSendTimer();
}

void TransferSession::OnCloseWaitOver()
{
    if (stopped_)
        return;
    port_->Close();
    emit Completed();
}

void TransferSession::OnPortFailed()
{
    // Once the end packet is out the port has nothing more to do.
    if (!started_ || stopped_ || ending_ || portLost_)
        return;
    if (awaitingAnswer_) {
        // The question is out, and whoever asks it may be waiting inside it: its answer ends the
        // session, and only then is the failure told, so that nothing is shown on top of the
        // question and no answer goes unheeded.
        portLost_ = true;
        lostPortError_ = port_->ErrorText();
        StopTimers();
        if (port_->IsOpen())
            port_->Close();
        return;
    }
    Fail();
}

void TransferSession::Fail()
{
    const QString error = port_->ErrorText();
    Stop();
    emit PortFailed(error, blockWritten_);
}

void TransferSession::Stop()
{
    stopped_ = true;
    StopTimers();
    waitingForQuiet_ = false;
    holding_ = false;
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
