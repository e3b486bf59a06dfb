#pragma once
// The composer of one five-tone call-list entry: writes the call type and code into columns 1 and
// 2 of the chosen entry's grid row.
#include "SpecialCallComposer.h"

class frmSpecial1 : public SpecialCallComposer {
    Q_OBJECT
public:
    frmSpecial1(Program &program, frm5Tone &owner);

    QComboBox *Combo3() const { return combo3_; }

private:
    void WriteCall(CallType type) override;

    QComboBox *combo3_;
};
