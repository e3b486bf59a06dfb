/*
 * Composes a begin or end call code and hands it to the five-tone dialog. SpecialCallTarget
 * chooses both the title text and the box that receives the code. A value of 0 selects TextBot and
 * Text5, and any other value selects TextEot and Text6. The receiving box's own validation runs
 * right after the write.
 */
#include "frmSpecial.h"

#include "FiveToneCodes.h"
#include "Program.h"
#include "SharedTexts.h"
#include "SignallingState.h"
#include "frm5Tone.h"

#include <QLineEdit>

frmSpecial::frmSpecial(Program &program, SignallingState &state, frm5Tone &owner)
    : SpecialCallComposer(program, owner), state_(state)
{
    LoadCommon(program_.text(state_.SpecialCallTarget == 0 ? TextBot : TextEot));
}

void frmSpecial::WriteCall(CallType type)
{
    const QString ownId = owner_.TxtID()->text();
    QString code;
    switch (type) {
    case MessageCall: code = FiveTone::MessageCode(Text1()->text(), Text2()->text()); break;
    // An ANI code joins Text3, the chosen separator and the own ID that the dialog's TxtID holds.
    case AniCall: code = FiveTone::AniCode(Text3()->text(), Separator(), ownId); break;
    case PttIdCall: code = FiveTone::PttIdCode(ownId); break;
    }
    // The box keeps its first 24 characters before its own rule runs.
    if (state_.SpecialCallTarget == 0) {
        owner_.Text5()->setText(code);
        owner_.Text5_Validate();
    } else {
        owner_.Text6()->setText(code);
        owner_.Text6_Validate();
    }
}
