#pragma once
// What the DTMF dialog and its composer share about their text boxes.
class QLineEdit;

namespace DTMFBoxes {

// "0"-"9", "A"-"D", "*" and "#", with "a"-"d" taken as capitals; at most `maxLength` characters
// however the text arrives. The text is centred, Enter moves on, and the box is wide enough for
// its longest code.
void SetCodeFilter(QLineEdit *box, int maxLength);

}  // namespace DTMFBoxes
