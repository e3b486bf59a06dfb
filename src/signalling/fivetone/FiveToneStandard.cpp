/*
 * Keeps the fourteen standards in one constant table. Each entry pairs a name with a shared set of
 * digit tones, six letter tones and a tone length. The name list, the tone-length texts and the
 * printed tone table are all derived from it. A stored standard value indexes the table directly,
 * and values out of range fall back to entry 0.
 */
#include "FiveToneStandard.h"

#include "StringTable.h"

#include <array>

namespace FiveTone {

namespace {

using DigitSet = std::array<const char *, 10>;

// Tones of the digits 0 to 9, in Hz, as the table prints them.
constexpr DigitSet Z1 = {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200"};
constexpr DigitSet Z3 = {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000"};
constexpr DigitSet C = {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860"};
constexpr DigitSet EU = {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8"};
constexpr DigitSet NA = {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477"};
constexpr DigitSet MO = {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5"};
constexpr DigitSet CT = {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0"};

// digits points to a shared set: Z1 serves ZVEI1, ZVEI2 and PZVEI; Z3 serves ZVEI3, DVEI1 and
// PDVEI1; C serves CCIR1, CCIR2, PCCIR and EEA.
struct Standard {
    const char *name;
    const DigitSet *digits;
    std::array<const char *, 6> letters;  // A to F; nullptr where the standard has no tone
    const char *length;                   // ms
};

// A letter without a tone is printed as the bare letter.
constexpr const char *None = nullptr;

// Entries follow the order of FiveToneStandard, because the stored value and every list position
// index this array.
constexpr std::array<Standard, FiveToneStandardCount> Standards = {{
    {"ZVEI1", &Z1, {"2800", "810", "970", "885", "2600", "680"}, "70"},
    {"ZVEI2", &Z1, {"885", "810", "740", "680", "970", "260"}, "70"},
    {"ZVEI3", &Z3, {"885", None, None, None, "2400", None}, "70"},
    {"PZVEI", &Z1, {"970", "810", "2800", "885", "2600", "680"}, "70"},
    {"DVEI1", &Z3, {"825/885", "740", "2600", "885", "2400", "680"}, "70"},
    {"PDVEI1", &Z3, {"825", "886", "2600", "856", "2400", None}, "70"},
    {"CCIR1", &C, {"2400", "930", "2247", "991", "2110", "1055"}, "100"},
    {"CCIR2", &C, {"2400", "930", "2247", "991", "2110", "1055"}, "70"},
    {"PCCIR", &C, {"1050", "930", "2400", "991", "2110", None}, "100"},
    {"EEA", &C, {"1055", "930", "2400", "991", "2110", "2247"}, "40"},
    {"EURO SIGNAL", &EU, {None, None, None, None, "1062.9", None}, "100"},
    {"NATEL", &NA, {"1995", "571", "2205", "2437", "1805", "2694"}, "70"},
    {"MODAL", &MO, {None, None, None, None, "487.5", None}, "40"},
    {"CCITT", &CT, {"1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}, "70"},
}};

bool IsThreeDigitWholeNumber(const QString &text)
{
    // "970" passes; "979.8", "0.0" and "1060" do not.
    if (text.size() != 3)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// A three-digit whole tone gets a second blank so that it lines up with the four-digit ones.
QString DigitLine(QChar digit, const char *tone, bool singleBlank = false)
{
    if (!tone)
        return QString(digit);
    const QString text = QString::fromLatin1(tone);
    // '1' with "970" gives "1  970", and '0' with "2400" gives "0 2400".
    const QString gap = IsThreeDigitWholeNumber(text) && !singleBlank ? QStringLiteral("  ")
                                                                      : QStringLiteral(" ");
    return digit + gap + text;
}

}  // namespace

const QStringList &StandardNames()
{
    // Built once, on the first call, and returned by reference afterwards.
    static const QStringList names = [] {
        QStringList list;
        for (const Standard &s : Standards)
            list << QString::fromLatin1(s.name);
        return list;
    }();
    return names;
}

QString StandardName(int standard)
{
    return StandardNames().at(standard >= 0 && standard < FiveToneStandardCount ? standard : 0);
}

int StandardOf(const QString &name)
{
    // Matches the list exactly, including case.
    return int(StandardNames().indexOf(name));
}

QStringList ToneLengthTexts()
{
    QStringList texts;
    // Eight texts: "30", "40", up to "100".
    for (int code = MinToneLengthCode; code <= MaxToneLengthCode; ++code)
        texts << QString::number(10 * code);
    return texts;
}

QString ToneLengthText(int code)
{
    if (code < MinToneLengthCode || code > MaxToneLengthCode)
        code = MinToneLengthCode;
    return QString::number(10 * code);
}

int ToneLengthCode(const QString &text)
{
    const int at = int(ToneLengthTexts().indexOf(text));
    // Adds the list position to the lowest code: "70" sits at position 4 and gives 7.
    return at < 0 ? MinToneLengthCode : MinToneLengthCode + at;
}

QStringList ToneTableLines(int standard, int language)
{
    const Standard &s = Standards.at(standard >= 0 && standard < FiveToneStandardCount ? standard : 0);
    const bool chinese = language == Language::Chinese;
    QStringList lines;
    // Twenty-three lines: a blank, the name, a blank, the heading, ten digits, six letters, then
    // the length, the group tone and the repeat tone.
    lines << QString() << QString::fromLatin1(s.name) << QString();
    lines << (chinese ? QStringLiteral("音频(Hz)") : QStringLiteral("TONE FREQ(Hz)"));
    for (int d = 0; d < 10; ++d)
        lines << DigitLine(QChar(u'0' + d), (*s.digits)[d]);
    for (int l = 0; l < 6; ++l) {
        // PDVEI1 prints its group tone with a single blank.
        const bool single = standard == int(FiveToneStandard::PDVEI1) && l == 0;
        lines << DigitLine(QChar(u'A' + l), s.letters[l], single);
    }
    lines << (chinese ? QStringLiteral("音长") : QStringLiteral("LENGTH")) + QStringLiteral("(ms) ")
            + QString::fromLatin1(s.length);
    lines << (chinese ? QStringLiteral("组音A") : QStringLiteral("GROUP TONE A"));
    lines << (chinese ? QStringLiteral("重复音E") : QStringLiteral("REPEAT TONE E"));
    return lines;
}

}  // namespace FiveTone
