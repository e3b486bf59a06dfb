#pragma once
// What the DTMF dialog and its composer share about their text boxes.
class QFocusEvent;
class QLineEdit;

namespace DTMFBoxes {

// "0"-"9", "A"-"D", "*" and "#", with "a"-"d" taken as capitals; at most `maxLength` characters
// however the text arrives. The text is centred and Enter moves on.
void SetCodeFilter(QLineEdit *box, int maxLength);

// True when the focus moves from one control to another inside the window, the moment a box's
// leave and enter rules run; false when the whole window loses or regains activation.
bool MovesBetweenControls(const QFocusEvent *event);

}  // namespace DTMFBoxes
