#pragma once
// The radio-information read: a worker that is never shown. It owns the serial port and two
// timers, reads rows 1 to 15 of the radio-information block into the image and then shows the
// information dialog frmEmb. Starting it returns at once; the main window stays usable meanwhile.
#include "LinkSetup.h"

#include <QObject>
#include <QTimer>

#include <memory>

class MainWindowOps;
class SerialPort;
struct Program;

class frmcloneemb : public QObject {
    Q_OBJECT
public:
    frmcloneemb(Program &program, MainWindowOps &ops, const TransferSetup &setup,
                QObject *parent = nullptr);
    ~frmcloneemb() override;

    // (Re)starts the read with "PROGRAM" and returns at once.
    void TransferDatas();

    int InfoStep() const { return InfoStep_; }
    // The worker has ended and deletes itself as soon as the event loop allows.
    bool IsUnloaded() const { return unloaded_; }

private slots:
    void tmrSend_Timer();
    void MSComm1_OnComm();
    void tmrOvertime_Timer();
    void MSComm1_PortFailed();

private:
    bool OpenPort();
    void FailReply();
    void EndWithPortFailure();
    // Closes the port and releases the worker; while a box or the dialog of this worker is open,
    // the release waits until it has closed.
    void Form_Unload();
    void ReleaseIfUnloaded();

    Program &program_;
    MainWindowOps &ops_;
    TransferSetup setup_;
    std::unique_ptr<SerialPort> port_;
    QTimer tmrSend_;
    QTimer tmrOvertime_;

    int InfoStep_ = -2;
    int ReplyLength_ = 0;
    bool InfoEndSent_ = false;
    bool InfoReplyIgnored_ = false;
    bool awaitingReply_ = false;  // a packet is out and its reply has not been taken
    bool showingInfo_ = false;    // the read succeeded and frmEmb is open
    int nesting_ = 0;             // boxes and dialogs this worker waits in
    bool unloaded_ = false;
};

// The command "miEmb": starts the read on the worker of the main window, creating it when there
// is none, and returns at once. The worker deletes itself when it unloads; hold it in a QPointer.
frmcloneemb *StartRadioInformationRead(Program &program, MainWindowOps &ops,
                                       const TransferSetup &setup = {});
