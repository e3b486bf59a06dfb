#include "frmcloneemb.h"

#include "FrequencyText.h"
#include "ImageMap.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "Prompter.h"
#include "RadioProtocol.h"
#include "SerialPort.h"
#include "frmEmb.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int TextCheckConnection = 1331;
constexpr int TextTransferStopped = 12101;

constexpr int ProgramStep = -2;
constexpr int IdentStep = -1;
constexpr int RowZeroStep = -8;  // the radio's block that a full read puts into row 0
constexpr int FirstRowStep = 1;
// Steps 1 to 15 are rows 1 to 15; the step after them sends the end packet.
constexpr int EndStep = ImageMap::RadioInfoBlockSize / ImageMap::RowSize;

int NextStep(int step)
{
    switch (step) {
    case ProgramStep: return IdentStep;
    case IdentStep: return RowZeroStep;
    case RowZeroStep: return FirstRowStep;
    default: return step + 1;
    }
}

// The packet of a step and the number of bytes whose arrival raises the reply.
QByteArray PacketOfStep(int step, int *threshold)
{
    using namespace RadioProtocol;
    switch (step) {
    case ProgramStep:
        // The whole answer, 06 included: fewer bytes may be a reply still arriving.
        *threshold = ProgramReplyLength;
        return ProgramCommand();
    case IdentStep:
        *threshold = IdentReplyLength;
        return IdentRequest();
    case RowZeroStep:
        *threshold = ReadReplyLength;
        return ReadBlockCommand(ImageMap::RowZeroSource);
    case EndStep:
        *threshold = 0;
        return EndCommand();
    default:
        *threshold = ReadReplyLength;
        return ReadBlockCommand(step * ImageMap::RowSize);
    }
}

}  // namespace

frmcloneemb::frmcloneemb(Program &program, MainWindowOps &ops, const TransferSetup &setup,
                         QObject *parent)
    : QObject(parent), program_(program), ops_(ops), setup_(setup)
{
    setObjectName(QStringLiteral("frmcloneemb"));
    tmrSend_.setTimerType(Qt::PreciseTimer);
    tmrOvertime_.setTimerType(Qt::PreciseTimer);
    tmrOvertime_.setSingleShot(true);
    connect(&tmrSend_, &QTimer::timeout, this, &frmcloneemb::tmrSend_Timer);
    connect(&tmrOvertime_, &QTimer::timeout, this, &frmcloneemb::tmrOvertime_Timer);
}

frmcloneemb::~frmcloneemb()
{
    if (port_ && port_->IsOpen())
        port_->Close();
}

bool frmcloneemb::OpenPort()
{
    port_->SetBufferSizes(RadioProtocol::InputBufferSize, RadioProtocol::OutputBufferSize);
    if (!port_->Open(program_.ComPortNumber, RadioProtocol::LineSettings))
        return false;
    port_->DiscardBuffers();
    return true;
}

void frmcloneemb::TransferDatas()
{
    if (unloaded_)
        return;
    // A restart must not be failed by a time-out of the run it replaces.
    tmrSend_.stop();
    tmrOvertime_.stop();
    awaitingReply_ = false;
    InfoEndSent_ = false;

    if (!port_) {
        port_ = MakeTransferPort(program_, setup_);
        if (port_) {
            connect(port_.get(), &SerialPort::DataArrived, this, &frmcloneemb::MSComm1_OnComm);
            connect(port_.get(), &SerialPort::PortFailed, this, &frmcloneemb::MSComm1_PortFailed);
        }
    }
    if (!port_) {
        ++nesting_;
        program_.prompter->Ask(
            QStringLiteral("COM%1 has no serial device on this machine.").arg(program_.ComPortNumber),
            QMessageBox::Ok, QMessageBox::Warning, ProductName);
        --nesting_;
        Form_Unload();
        return;
    }
    if (port_->IsOpen())
        port_->Close();
    port_->SetReceiveThreshold(0);
    if (!OpenPort()) {
        ++nesting_;
        program_.prompter->Ask(port_->ErrorText(), QMessageBox::Ok, QMessageBox::Warning, ProductName);
        --nesting_;
        Form_Unload();
        return;
    }
    InfoStep_ = ProgramStep;
    InfoReplyIgnored_ = false;
    tmrSend_.setInterval(setup_.timings.infoSendTick);
    tmrSend_.start();
}

void frmcloneemb::tmrSend_Timer()
{
    tmrSend_.stop();
    if (unloaded_)
        return;
    // Input still waiting answers no packet to come; dropped with the output, it cannot pass for
    // the next reply.
    port_->DiscardBuffers();
    int threshold = 0;
    const QByteArray packet = PacketOfStep(InfoStep_, &threshold);
    if (!port_->Write(packet)) {
        EndWithPortFailure();
        return;
    }
    ReplyLength_ = threshold;
    port_->SetReceiveThreshold(threshold);
    if (InfoStep_ == EndStep) {
        InfoEndSent_ = true;
        awaitingReply_ = false;
        tmrOvertime_.start(setup_.timings.infoEndTimeout);
    } else {
        awaitingReply_ = true;
        tmrOvertime_.start(setup_.timings.infoReplyTimeout);
    }
}

void frmcloneemb::MSComm1_OnComm()
{
    if (InfoReplyIgnored_ || !awaitingReply_ || unloaded_ || port_->BytesAvailable() < ReplyLength_)
        return;
    tmrOvertime_.stop();
    const QByteArray reply = port_->Read(port_->BytesAvailable());
    awaitingReply_ = false;
    port_->SetReceiveThreshold(0);

    if (InfoStep_ == ProgramStep) {
        if (!RadioProtocol::IsProgramAccepted(reply)) {
            FailReply();
            return;
        }
    } else if (InfoStep_ >= FirstRowStep) {
        const int address = InfoStep_ * ImageMap::RowSize;
        // Whatever the block holds is kept, but only when it is the block asked for.
        const std::optional<QByteArray> data = RadioProtocol::BlockReadData(reply, address, false);
        if (!data) {
            FailReply();
            return;
        }
        program_.image.RadioImage.setSlice(address, *data);
    }
    InfoStep_ = NextStep(InfoStep_);
    tmrSend_.start();
}

void frmcloneemb::FailReply()
{
    InfoReplyIgnored_ = true;
    tmrOvertime_.start(setup_.timings.actNow);
}

void frmcloneemb::tmrOvertime_Timer()
{
    InfoReplyIgnored_ = false;
    tmrSend_.stop();
    tmrOvertime_.stop();
    if (unloaded_)
        return;

    if (!InfoEndSent_) {
        awaitingReply_ = false;
        ++nesting_;
        const auto answer = program_.prompter->Ask(
            program_.text(TextCheckConnection), QMessageBox::Retry | QMessageBox::Cancel,
            QMessageBox::Critical, ProductName, QMessageBox::Retry);
        --nesting_;
        if (unloaded_) {
            ReleaseIfUnloaded();
            return;
        }
        if (answer == QMessageBox::Retry) {
            InfoStep_ = ProgramStep;
            if (port_->IsOpen())
                port_->Close();
            BlockingWait(setup_.timings.infoRetryWait);
            port_->SetReceiveThreshold(0);
            if (!OpenPort()) {
                EndWithPortFailure();
                return;
            }
            tmrSend_.setInterval(setup_.timings.infoSendTick);
            tmrSend_.start();
            return;
        }
        Form_Unload();
        return;
    }

    showingInfo_ = true;
    ++nesting_;
    {
        frmEmb dialog(program_, ops_.MainWidget());
        dialog.exec();
    }
    --nesting_;
    showingInfo_ = false;
    Form_Unload();
}

void frmcloneemb::MSComm1_PortFailed()
{
    // Once the read has succeeded the port has nothing more to do.
    if (!unloaded_ && !showingInfo_ && !InfoEndSent_)
        EndWithPortFailure();
}

void frmcloneemb::EndWithPortFailure()
{
    tmrSend_.stop();
    tmrOvertime_.stop();
    // The port's own text names the device; what it means for the read follows in the user's
    // language.
    const QString message =
        port_->ErrorText() + QStringLiteral("\r\n") + program_.text(TextTransferStopped);
    if (port_->IsOpen())
        port_->Close();
    ++nesting_;
    program_.prompter->Ask(message, QMessageBox::Ok, QMessageBox::Warning, ProductName);
    --nesting_;
    Form_Unload();
}

void frmcloneemb::Form_Unload()
{
    if (!unloaded_) {
        unloaded_ = true;
        tmrSend_.stop();
        tmrOvertime_.stop();
        if (port_ && port_->IsOpen())
            port_->Close();
    }
    ReleaseIfUnloaded();
}

void frmcloneemb::ReleaseIfUnloaded()
{
    // Deleting the worker inside a box it waits in would pull it from under its own handler.
    if (unloaded_ && nesting_ == 0)
        deleteLater();
}

frmcloneemb *StartRadioInformationRead(Program &program, MainWindowOps &ops, const TransferSetup &setup)
{
    QObject *home = ops.MainWidget();
    if (!home)
        home = QCoreApplication::instance();
    frmcloneemb *worker = nullptr;
    if (home) {
        // One that has ended only waits for its deletion.
        for (frmcloneemb *w : home->findChildren<frmcloneemb *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->IsUnloaded()) {
                worker = w;
                break;
            }
        }
    }
    if (!worker)
        worker = new frmcloneemb(program, ops, setup, home);
    worker->TransferDatas();
    return worker;
}
