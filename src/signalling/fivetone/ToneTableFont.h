#pragma once
// The font of the five-tone dialog's tone table. The table lines its columns up with blanks, so
// every character it shows must advance as far as the next. Whether a font is marked fixed-pitch
// does not tell (some fonts with equal advances are not), so the advances are measured.
#include <QFont>
#include <QList>

namespace FiveTone {

// Whether blanks, digits, the letters A to F, "." and also "i" and "W" all advance alike in `font`.
bool HasEvenAdvances(const QFont &font);
// The first of `candidates` that has even advances; the first candidate when none has them.
QFont FirstEvenFont(const QList<QFont> &candidates);
// At `pointSize`: the system's fixed font when its advances are even, else the first installed
// font whose advances are.
QFont ToneTableFont(qreal pointSize);

}  // namespace FiveTone
