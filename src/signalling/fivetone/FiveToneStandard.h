#pragma once
// The fourteen five-tone standards, in the order of every standard list, with the reference table
// of tones the five-tone dialog shows for each; and the tone-length codes of the five-tone records.
#include <QString>
#include <QStringList>

// The five-tone standard as stored, one byte 0 to 13, which is also its position in every list.
enum class FiveToneStandard {
    ZVEI1, ZVEI2, ZVEI3, PZVEI, DVEI1, PDVEI1, CCIR1, CCIR2, PCCIR, EEA, EuroSignal, NATEL, MODAL,
    CCITT,
};
constexpr int FiveToneStandardCount = 14;

namespace FiveTone {

// "ZVEI1" to "CCITT"; the same in both languages.
const QStringList &StandardNames();
// The name of a stored standard; a value outside 0-13 shows as "ZVEI1".
QString StandardName(int standard);
// The standard of a name; -1 for a text that names none.
int StandardOf(const QString &name);

// Tone lengths in units of 10 ms, 3 to 10, listed as "30" to "100".
constexpr int MinToneLengthCode = 3;
constexpr int MaxToneLengthCode = 10;
QStringList ToneLengthTexts();
// A code outside 3-10 shows as "30".
QString ToneLengthText(int code);
// The code of a list text ("30" gives 3, "100" 10); a text outside the list gives 3.
int ToneLengthCode(const QString &text);

// The 23 lines of the tone table of a standard (a value outside 0-13 as "ZVEI1") in a language:
// its name, each digit's tone in Hz, the tone length, and the group and repeat tones.
QStringList ToneTableLines(int standard, int language);

}  // namespace FiveTone
