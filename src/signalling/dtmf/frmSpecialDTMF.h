#pragma once
// The DTMF special-call composer: builds an ANI or PTT-ID call from the other side's code and the
// own ID of the DTMF dialog underneath, and puts it into that dialog's chosen memory box.
#include "DialogKit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmDTMF;
struct Program;
struct SignallingState;

class frmSpecialDTMF : public DialogKit::Dialog {
    Q_OBJECT
public:
    // Modal over `dtmf`, whose own ID it reads and whose memory box DTMFMemoryIndex it fills.
    frmSpecialDTMF(Program &program, frmDTMF &dtmf, SignallingState &state);

    enum CallType { Ani = 0, PttId = 1 };

    // "12" gives "120": zeros on the right up to three digits; three to five digits stay.
    static QString CompleteCode(const QString &code);
    // ANI: code "*" own ID; PTT ID: "*" own ID.
    static QString ComposeCall(int callType, const QString &code, const QString &ownId);

    QComboBox *Combo1() const { return type_; }
    QLineEdit *Text1() const { return code_; }
    QLabel *Label1() const { return typeLabel_; }
    QLabel *Label2() const { return codeLabel_; }
    QGroupBox *frame() const { return frame_; }
    QGroupBox *Frame2() const { return frame2_; }
    QPushButton *CmdOK() const { return ok_; }
    QPushButton *CmdCannel() const { return cancel_; }

private slots:
    void Combo1_Click();
    void CmdOK_Click();
    void CmdCannel_Click();

private:
    void Form_Load();
    void Text1_Validate();

    Program &program_;
    frmDTMF &dtmf_;
    SignallingState &state_;
    QComboBox *type_;
    QLineEdit *code_;
    QLabel *typeLabel_;
    QLabel *codeLabel_;
    QGroupBox *frame_;
    QGroupBox *frame2_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
