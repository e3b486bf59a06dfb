/*
 * Runs the radio-information read as a hidden worker object. TransferDatas makes a serial port and
 * a ReadInfo TransferSession on first use, connects the session's signals to this worker and
 * starts it on the program's port number. Rows the session reads go straight into the program's
 * radio image, and its questions, port failures and completion are answered with message boxes or
 * the frmEmb dialog. Each end path reaches Form_Unload, which stops the session once and schedules
 * deletion only when nesting_ shows that no box or dialog of this worker is still open.
 * StartRadioInformationRead reuses a live worker of the main widget before making a new one.
 */
#include "frmcloneemb.h"

#include "frmEmb.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"
#include "SerialPort.h"
#include "TransferSession.h"

#include <QCoreApplication>

namespace {

constexpr int TextCheckConnection = 1331;
constexpr int TextTransferStopped = 12101;

}  // namespace

frmcloneemb::frmcloneemb(Program &program, MainWindowOps &ops, const TransferSetup &setup,
                         QObject *parent)
    : QObject(parent), program_(program), ops_(ops), setup_(setup)
{
    setObjectName(QStringLiteral("frmcloneemb"));
}

frmcloneemb::~frmcloneemb()
{
    // A session still running when the worker is destroyed, for instance with its parent, is
    // stopped first.
    if (session_)
        session_->Stop();
}

void frmcloneemb::TransferDatas()
{
    // Once unloaded, the worker takes no new start and only waits for its deletion.
    if (unloaded_)
        return;
    // The session is made once and reused by later calls; a port that could not be made leaves
    // session_ null and leads to the warning below.
    if (!session_) {
        std::unique_ptr<SerialPort> port =
            MakeTransferPort(setup_, program_.registry.path, program_.CurrentLanguage);
        if (port) {
            session_ = new TransferSession(TransferSession::Kind::ReadInfo, setup_.timings,
                                           std::move(port), this, setup_.clock);
            connect(session_, &TransferSession::BlockRead, this, &frmcloneemb::StoreRow);
            connect(session_, &TransferSession::RetryQuestion, this, &frmcloneemb::AskRetry);
            connect(session_, &TransferSession::Completed, this, &frmcloneemb::ShowInformation);
            connect(session_, &TransferSession::PortFailed, this, &frmcloneemb::ShowPortFailure);
            connect(session_, &TransferSession::Finished, this, &frmcloneemb::Form_Unload);
        }
    }
    if (!session_) {
        // Counted like the boxes Ask opens, so that nothing releases the worker while this box is
        // open.
        ++nesting_;
        program_.prompter().Ask(
            NoSerialDeviceText(program_.CurrentLanguage, program_.ComPortNumber), QMessageBox::Ok,
            QMessageBox::Warning, ProductName);
        --nesting_;
        Form_Unload();
        return;
    }
    // A port that will not open is reported in the port's own text; the session object stays, but
    // the worker unloads.
    if (!session_->Start(program_.ComPortNumber)) {
        Ask(session_->PortErrorText(), QMessageBox::Ok, QMessageBox::Warning);
        Form_Unload();
    }
}

void frmcloneemb::StoreRow(int address, const QByteArray &data)
{
    // Each row goes into the image as it arrives.
    program_.image.RadioImage.setSlice(address, data);
}

QMessageBox::StandardButton frmcloneemb::Ask(const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::Icon icon,
                                             QMessageBox::StandardButton defaultButton)
{
    ++nesting_;
    const auto answer = program_.prompter().Ask(text, buttons, icon, ProductName, defaultButton);
    --nesting_;
    return answer;
}

void frmcloneemb::AskRetry()
{
    const auto answer =
        Ask(program_.text(TextCheckConnection), QMessageBox::Retry | QMessageBox::Cancel,
            QMessageBox::Critical, QMessageBox::Retry);
    // The session may have ended while the box was open, which unloads the worker; with nesting_
    // back to zero it must release itself here instead of answering a stopped session.
    if (unloaded_) {
        ReleaseIfUnloaded();
        return;
    }
    session_->Answer(answer == QMessageBox::Retry);
}

void frmcloneemb::ShowInformation()
{
    ++nesting_;
    {
        frmEmb dialog(program_, ops_.MainWidget());
        RunModal(dialog);
    }
    --nesting_;
    Form_Unload();
}

void frmcloneemb::ShowPortFailure(const QString &portError)
{
    // The port's own text names the device; what it means for the read follows in the user's
    // language.
    Ask(portError + QStringLiteral("\r\n") + program_.text(TextTransferStopped), QMessageBox::Ok,
        QMessageBox::Warning);
    Form_Unload();
}

void frmcloneemb::Form_Unload()
{
    // Several end signals can reach this method; the session is stopped only on the first call,
    // and each call retries the release.
    if (!unloaded_) {
        unloaded_ = true;
        if (session_)
            session_->Stop();
    }
    ReleaseIfUnloaded();
}

void frmcloneemb::ReleaseIfUnloaded()
{
    // Deleting the worker inside a box it waits in would pull it from under its own handler.
    if (unloaded_ && nesting_ == 0)
        deleteLater();
}

frmcloneemb *StartRadioInformationRead(Program &program, MainWindowOps &ops,
                                       const TransferSetup &setup)
{
    // The worker is parented to the main widget, or to the application when there is none; only
    // direct children of that owner are searched.
    QObject *home = ops.MainWidget();
    if (!home)
        home = QCoreApplication::instance();
    frmcloneemb *worker = nullptr;
    if (home) {
        // One that has ended only waits for its deletion.
        for (frmcloneemb *w :
             home->findChildren<frmcloneemb *>(QString(), Qt::FindDirectChildrenOnly)) {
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
