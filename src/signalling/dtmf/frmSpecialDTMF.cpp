/*
 * Builds a modal composer over the DTMF dialog. The constructor lays out the call-type list, the
 * code row and the buttons, wires them, and then runs Form_Load for the texts and defaults.
 * Choosing PTT ID hides the code row. OK pads the code, joins it with the DTMF dialog's own ID and
 * writes the call into the memory box that DTMFMemoryIndex names.
 */
#include "frmSpecialDTMF.h"

#include "DTMFBoxes.h"
#include "Program.h"
#include "SharedTexts.h"
#include "SignallingState.h"
#include "frmDTMF.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shorter codes are padded up to CodeMinLength, and the key filter stops typing at CodeMaxLength.
constexpr int CodeMinLength = 3;
constexpr int CodeMaxLength = 5;

}  // namespace

frmSpecialDTMF::frmSpecialDTMF(Program &program, frmDTMF &dtmf, SignallingState &state)
    : DialogKit::Dialog(&dtmf), program_(program), dtmf_(dtmf), state_(state),
      type_(new QComboBox), code_(new QLineEdit), typeLabel_(new QLabel), codeLabel_(new QLabel),
      frame_(new QGroupBox), frame2_(new QGroupBox), ok_(new QPushButton),
      cancel_(new QPushButton)
{
    type_->setEditable(false);
    DialogKit::EnterDoesNothing(type_);
    auto *upper = new QGridLayout(frame_);
    upper->addWidget(typeLabel_, 0, 0);
    upper->addWidget(type_, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    upper->addLayout(buttons, 1, 0, 1, 2);

    DialogKit::SetKeyFilter(code_, DialogKit::IsDigit, CodeMaxLength);
    DialogKit::EnterMovesFocus(code_);
    DialogKit::SelectAllOnFocus(code_);
    code_->setAlignment(Qt::AlignCenter);
    DialogKit::ValidateOnLeave(code_, this, [this] { Text1_Validate(); });
    auto *lower = new QHBoxLayout(frame2_);
    lower->addWidget(codeLabel_);
    lower->addWidget(code_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addWidget(frame2_);
    layout->addStretch();
    // Enter in the code box leads on to OK.
    setTabOrder(type_, code_);
    setTabOrder(code_, ok_);
    setTabOrder(ok_, cancel_);

    connect(type_, &QComboBox::currentIndexChanged, this, &frmSpecialDTMF::Combo1_Click);
    connect(ok_, &QPushButton::clicked, this, &frmSpecialDTMF::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmSpecialDTMF::CmdCannel_Click);

    Form_Load();
}

QString frmSpecialDTMF::CompleteCode(const QString &code)
{
    // leftJustified pads on the right and never truncates: "" gives "000", "7" gives "700", and
    // "12345" stays as it is.
    return code.leftJustified(CodeMinLength, QChar('0'));
}

QString frmSpecialDTMF::ComposeCall(int callType, const QString &code, const QString &ownId)
{
    const QString ptt = QStringLiteral("*") + ownId;
    // Any call type other than Ani takes the PTT form: code "123" with own ID "45678" gives
    // "123*45678" for ANI and "*45678" otherwise.
    return callType == Ani ? code + ptt : ptt;
}

void frmSpecialDTMF::Form_Load()
{
    const auto text = [this](int n) { return program_.text(n); };
    setWindowTitle(text(TextSpecialCall));
    typeLabel_->setText(text(TextCallingType));
    codeLabel_->setText(text(TextOtherSideId));
    ok_->setText(text(TextOk));
    cancel_->setText(text(TextCancel));
    DialogKit::FillList(type_, {QStringLiteral("ANI"), QStringLiteral("PTT ID")});
    type_->setCurrentIndex(Ani);
    code_->setText(QStringLiteral("000"));
    // Shown directly because setting the list to the index it already has emits no change signal,
    // so Combo1_Click may not have run.
    frame2_->show();
}

void frmSpecialDTMF::Combo1_Click()
{
    frame2_->setVisible(type_->currentIndex() == Ani);
}

void frmSpecialDTMF::Text1_Validate()
{
    code_->setText(CompleteCode(code_->text()));
}

void frmSpecialDTMF::CmdOK_Click()
{
    // The code box completes itself when the focus leaves it; completing again is harmless and
    // covers an OK that took no focus.
    Text1_Validate();
    // An index at or above MemoryCount falls back to the first memory box, M1.
    const int target = state_.DTMFMemoryIndex < frmDTMF::MemoryCount ? state_.DTMFMemoryIndex : 0;
    DialogKit::SetFilteredText(
        dtmf_.Txtdtmf(target),
        ComposeCall(type_->currentIndex(), code_->text(), dtmf_.TxtID()->text()));
    accept();
}

void frmSpecialDTMF::CmdCannel_Click()
{
    reject();
}
