/*
 * Shows the image transfer as a dialog driven by a TransferSession. Form_Load builds the port and
 * session and hands it the current image and model code. It then connects the session's signals to
 * slots that update the bar and percentage, ask Retry/Cancel, and report a wrong band, a port
 * failure or completion. The session runs the exchange; the dialog only reflects it and closes.
 * Each close goes through done, which stops the session first.
 */
#include "frmclone.h"

#include "DialogKit.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"
#include "RadioTransfer.h"
#include "SerialPort.h"
#include "TransferSession.h"
#include "Twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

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

}  // namespace

// direction_ is copied from program.TransferDirection here, so that must be set before
// construction; later changes to it do not reach this dialog.
frmclone::frmclone(Program &program, MainWindowOps &ops, FileState &files,
                   const TransferSetup &setup, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      program_(program), ops_(ops), files_(files), setup_(setup),
      direction_(program.TransferDirection), prgPercent_(new QProgressBar(this)),
      lblPercent_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmclone"));
    DialogKit::SetCancelButton(this, nullptr);  // Esc does not end a transfer; the close box does
    prgPercent_->setObjectName(QStringLiteral("prgPercent"));
    prgPercent_->setTextVisible(false);
    lblPercent_->setObjectName(QStringLiteral("lblPercent"));
    lblPercent_->setFont(QFont(QStringLiteral("Arial"), 9));
    lblPercent_->setText(QStringLiteral("Completion Percentage:  100%"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prgPercent_);
    layout->addWidget(lblPercent_);
    setFixedSize(TwipsToPixels(4455, logicalDpiX()), TwipsToPixels(1455, logicalDpiY()));
}

// session_ has the dialog as parent and is deleted with it; stopping it here covers a dialog
// destroyed without done.
frmclone::~frmclone()
{
    if (session_)
        session_->Stop();
}

// There are two failure paths: no port could be made (the no-device text), or Start failed (the
// session's port error). Either way the reason is shown, the dialog is closed as Rejected, and
// false returned; the caption is set only on success.
bool frmclone::Form_Load()
{
    std::unique_ptr<SerialPort> port =
        MakeTransferPort(setup_, program_.registry.path, program_.CurrentLanguage);
    QString reason;
    if (port) {
        session_ = new TransferSession(IsWrite() ? TransferSession::Kind::WriteImage
                                                 : TransferSession::Kind::ReadImage,
                                       setup_.timings, std::move(port), this, setup_.clock);
        session_->SetImage(program_.image.RadioImage, program_.image.ModelCode);
        connect(session_, &TransferSession::ProgressChanged, this, &frmclone::ShowProgress);
        connect(session_, &TransferSession::RetryQuestion, this, &frmclone::AskRetry);
        connect(session_, &TransferSession::WrongBand, this, &frmclone::ShowWrongBand);
        connect(session_, &TransferSession::Completed, this, &frmclone::ShowCompleted);
        connect(session_, &TransferSession::PortFailed, this, &frmclone::ShowPortFailure);
        // A session that finishes without the dialog having closed otherwise closes it as
        // Rejected.
        connect(session_, &TransferSession::Finished, this, [this] { done(QDialog::Rejected); });
        if (session_->Start(program_.ComPortNumber)) {
            setWindowTitle(program_.text(IsWrite() ? TextWriteCaption : TextReadCaption));
            return true;
        }
        reason = session_->PortErrorText();
    } else {
        reason = NoSerialDeviceText(program_.CurrentLanguage, program_.ComPortNumber);
    }
    program_.prompter().Ask(reason, QMessageBox::Ok, QMessageBox::Warning, ProductName);
    done(QDialog::Rejected);
    return false;
}

// Zero before Form_Load has created a session.
int frmclone::AutoRetryCount() const
{
    return session_ ? session_->AutoRetryCount() : 0;
}

void frmclone::ShowProgress(int value, int maximum)
{
    prgPercent_->setRange(0, maximum);
    prgPercent_->setValue(value);
    ShowPercent();
}

// Rounds to the nearest percent: 513 of 1026 gives 50%, and 5 of 1026 gives 0%. A maximum of 0
// shows 0% instead of dividing by zero.
void frmclone::ShowPercent()
{
    const int max = prgPercent_->maximum();
    const int percent = max > 0 ? qRound(100.0 * prgPercent_->value() / max) : 0;
    lblPercent_->setText(program_.text(TextCompletion) + QStringLiteral(":  %1%").arg(percent));
}

void frmclone::AskRetry()
{
    const auto answer = program_.prompter().Ask(
        program_.text(TextCheckConnection), QMessageBox::Retry | QMessageBox::Cancel,
        QMessageBox::Critical, program_.text(TextError), QMessageBox::Retry);
    // The session ignores the answer when the dialog closed meanwhile; when the port failed
    // meanwhile, the answer ends the transfer with that failure.
    session_->Answer(answer == QMessageBox::Retry);
}

void frmclone::ShowWrongBand()
{
    program_.prompter().Ask(program_.text(TextWrongBand), QMessageBox::Ok, QMessageBox::Critical,
                            ProductName);
}

// The progress window is hidden before the message box. For a read, the image is adopted and the
// main window refreshed before the user is told it completed.
void frmclone::ShowCompleted()
{
    hide();
    if (IsWrite()) {
        program_.prompter().Ask(program_.text(TextWritingCompleted), QMessageBox::Ok,
                                QMessageBox::Information, ProductName);
    } else {
        AdoptReadImage(program_, ops_, files_, session_->Image(), session_->RadioBandCode());
        program_.prompter().Ask(program_.text(TextReadingCompleted), QMessageBox::Ok,
                                QMessageBox::Information, ProductName);
    }
    done(QDialog::Accepted);
}

// The message has a line for the port error, one for the stopped transfer, and a third when blocks
// already reached the radio.
void frmclone::ShowPortFailure(const QString &portError, bool blocksWritten)
{
    // The port broke under the transfer, which has ended. The port's own text names the device;
    // what it means for the transfer follows in the user's language.
    QString message = portError + QStringLiteral("\r\n") + program_.text(TextTransferStopped);
    if (blocksWritten)
        message += QStringLiteral("\r\n") + program_.text(TextPartlyWritten);
    program_.prompter().Ask(message, QMessageBox::Ok, QMessageBox::Warning, ProductName);
    done(QDialog::Rejected);
}

// The session is stopped before the dialog closes, on every path, including the close box and the
// failure path of Form_Load.
void frmclone::done(int result)
{
    if (session_)
        session_->Stop();
    QDialog::done(result);
}
