#pragma once
// The image transfer dialog: shows a transfer session that reads the whole radio image from the
// radio or writes it back, with a progress bar and a percentage, and asks what the session asks.
// ReadFromRadio and WriteToRadio show it modal; the direction is the program's TransferDirection.
#include "LinkSetup.h"
#include "Program.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class MainWindowOps;
class TransferSession;
struct FileState;

class frmclone : public QDialog {
    Q_OBJECT
public:
    // `files` takes its baseline from the image a completed read brings.
    frmclone(Program &program, MainWindowOps &ops, FileState &files, const TransferSetup &setup,
             QWidget *parent = nullptr);
    ~frmclone() override;

    // Opens the port and starts the exchange. False when that failed: the reason has been shown
    // and the dialog has unloaded.
    bool Form_Load();

    QProgressBar *prgPercent() const { return prgPercent_; }
    QLabel *lblPercent() const { return lblPercent_; }
    // Null before Form_Load and when the port could not be made.
    TransferSession *session() const { return session_; }
    int AutoRetryCount() const;

public slots:
    void done(int result) override;

private slots:
    void ShowProgress(int value, int maximum);
    void AskRetry();
    void ShowWrongBand();
    void ShowCompleted();
    void ShowPortFailure(const QString &portError, bool blocksWritten);

private:
    bool IsWrite() const { return direction_ == LinkDirection::Write; }
    void ShowPercent();

    Program &program_;
    MainWindowOps &ops_;
    FileState &files_;
    TransferSetup setup_;
    LinkDirection direction_;

    QProgressBar *prgPercent_;
    QLabel *lblPercent_;
    TransferSession *session_ = nullptr;  // a child of the dialog
};
