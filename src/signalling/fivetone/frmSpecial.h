#pragma once
// The composer of the five-tone begin (BOT) or end (EOT) code: writes the composed code into the
// five-tone dialog's code box that SpecialCallTarget names and runs that box's validation.
#include "SpecialCallComposer.h"

struct SignallingState;

class frmSpecial : public SpecialCallComposer {
    Q_OBJECT
public:
    frmSpecial(Program &program, SignallingState &state, frm5Tone &owner);

private:
    void WriteCall(CallType type) override;

    SignallingState &state_;
};
