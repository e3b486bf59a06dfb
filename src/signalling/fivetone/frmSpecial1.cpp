/*
 * Composes one call-list entry and writes its call type into the kind column and its code into the
 * code column of the five-tone dialog's grid. The entry list numbers entries from 0, so list index
 * k is grid row k + 1.
 */
#include "frmSpecial1.h"

#include "EditGrid.h"
#include "FiveToneCodes.h"
#include "ImageMap.h"
#include "Program.h"
#include "frm5Tone.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {
constexpr int TextChooseGroup = 12013;
}  // namespace

frmSpecial1::frmSpecial1(Program &program, frm5Tone &owner)
    : SpecialCallComposer(program, owner), combo3_(new QComboBox)
{
    header()->addWidget(combo3_, 0, 1);
    setTabOrder(combo3_, Combo1());
    DialogKit::EnterDoesNothing(combo3_);
    DialogKit::FillList(combo3_, DialogKit::NumberTexts(0, ImageMap::FiveToneEntryCount - 1));
    LoadCommon(program_.text(TextChooseGroup));
    // The composer starts on the entry the user was on.
    combo3_->setCurrentIndex(owner_.MSHFlexGrid1()->row() - 1);
}

void frmSpecial1::WriteCall(CallType type)
{
    // With nothing chosen (index -1) the call goes to row 1; index 4 goes to row 5.
    const int row = std::max(0, combo3_->currentIndex()) + 1;
    const FiveTone::MessageTexts texts = owner_.messageTexts();
    QString kind;
    QString code;
    switch (type) {
    case MessageCall:
        kind = texts.send;
        code = FiveTone::MessageCellText(Text1()->text(), Text2()->text(), texts);
        break;
    case AniCall:
        kind = FiveTone::AniKind;
        code = Text3()->text() + Separator();
        break;
    case PttIdCall:
        kind = FiveTone::PttIdKind;
        // A PTT-ID call leaves the code empty, so the row's earlier code is cleared.
        break;
    }
    owner_.setCellText(row, frm5Tone::ColKind, kind);
    owner_.setCellText(row, frm5Tone::ColCode, code);
}
