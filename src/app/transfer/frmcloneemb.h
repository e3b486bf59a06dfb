#pragma once
// The radio-information read: a worker that is never shown. It runs a transfer session that reads
// rows 1 to 15 of the radio-information block into the image, asks what the session asks and then
// shows the information dialog frmEmb. Starting it returns at once; the main window stays usable
// meanwhile.
#include "LinkSetup.h"

#include <QMessageBox>
#include <QObject>

class MainWindowOps;
class TransferSession;
struct Program;

class frmcloneemb : public QObject {
    Q_OBJECT
public:
    frmcloneemb(Program &program, MainWindowOps &ops, const TransferSetup &setup,
                QObject *parent = nullptr);
    ~frmcloneemb() override;

    // (Re)starts the read with "PROGRAM" and returns at once.
    void TransferDatas();

    // Null until the first start has made a port.
    TransferSession *session() const { return session_; }
    // The worker has ended and deletes itself as soon as the event loop allows.
    bool IsUnloaded() const { return unloaded_; }

private slots:
    void StoreRow(int address, const QByteArray &data);
    void AskRetry();
    void ShowInformation();
    void ShowPortFailure(const QString &portError);

private:
    // A box of this worker; while it is open the worker is not released.
    QMessageBox::StandardButton
    Ask(const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Ends the session and releases the worker; while a box or the dialog of this worker is open,
    // the release waits until it has closed.
    void Form_Unload();
    void ReleaseIfUnloaded();

    Program &program_;
    MainWindowOps &ops_;
    TransferSetup setup_;
    TransferSession *session_ = nullptr;  // a child of the worker
    int nesting_ = 0;                     // boxes and dialogs this worker waits in
    bool unloaded_ = false;
};

// The command "miEmb": starts the read on the worker of the main window, creating it when there
// is none, and returns at once. The worker deletes itself when it unloads; hold it in a QPointer.
frmcloneemb *StartRadioInformationRead(Program &program, MainWindowOps &ops,
                                       const TransferSetup &setup = {});
