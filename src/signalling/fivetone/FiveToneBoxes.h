#pragma once
// Text boxes of the five-tone dialogs whose filter also changes the case of what it admits.
#include <QString>

class QLineEdit;

namespace FiveTone {

// The box keeps at most `maxLength` characters out of `allowed` (given in upper case); lower-case
// letters pass as their capitals. Applies to typed, pasted and program-set text alike. The box is
// wide enough for its longest text.
void SetUpperCaseFilter(QLineEdit *box, const QString &allowed, int maxLength);

inline const QString ToneDigits = QStringLiteral("0123456789ABCDEF");

}  // namespace FiveTone
