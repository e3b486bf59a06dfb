/*
 * Converts between the two-tone region of the radio image and the dialog's DialogValues:
 * ReadTwoTone turns stored bytes into list positions, tone texts and call rows, and WriteTwoTone
 * turns them back. Tones travel as tenths of a hertz, big-endian for boxes A to D and
 * little-endian for the decode pair and the calls. The decode pair is stored with dividers from
 * DecodeDivider, and each call tone with one from EncodeDivider. The decode format has no field of
 * its own; it is found again by matching the stored pair against the box texts through the Formats
 * table.
 */
#include "TwoToneCodec.h"

#include "DialogKit.h"
#include "FrequencyText.h"
#include "ImageMap.h"
#include "MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace TwoTone {

namespace {

using DialogKit::ListField;
using namespace ImageMap;

constexpr ListField DurationFields[3] = {
    {TwoToneFirstToneDuration, 0, 8, 5},
    {TwoToneSecondToneDuration, 0, 8, 5},
    {TwoToneLongToneDuration, 0, 8, 5},
};
// Every index the list offers is read back, so a gap above 2000 ms survives reopening.
constexpr ListField GapField{TwoToneGapTime};
constexpr ListField AutoResetField{TwoToneAutoResetTime};
constexpr ListField ResponseField{TwoToneDecodeResponse};

// Marks an unused call tone and its divider; ReadTwoTone shows it as an empty cell.
constexpr uint16_t NoTone = 0xFFFF;
// Tones A to D in tenths: 2880 and 31160 are MinTone and MaxTone times ten, and a stored value
// outside them shows as MinTenths.
constexpr uint16_t MinTenths = 2880;
constexpr uint16_t MaxTenths = 31160;

// Indexed by TwoToneDecodeFormat: position 6, "C-A", is {2, 0}, boxes C then A; the Long entries
// have no second box (-1).
constexpr FormatTones Formats[FormatCount] = {
    {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1},
    {2, 3}, {3, 0}, {3, 1}, {3, 2}, {0, -1}, {1, -1}, {2, -1},
};
// Formats below this index are pairs; from FormatLongA on they are single long tones.
constexpr int PairFormats = FormatLongA;

int CallAddress(int index)
{
    // Entries lie back to back from TwoToneCallEntry: call 3 starts 3 × TwoToneCallEntrySize bytes
    // in.
    return TwoToneCallEntry + TwoToneCallEntrySize * index;
}

// A tone cell: empty for 0x0000 and 0xFFFF.
QString CallToneText(uint16_t tenths)
{
    return tenths == 0 || tenths == NoTone ? QString() : ToneText(tenths);
}

double ClampedTone(double hz)
{
    // The NaN test comes first because std::clamp hands a NaN back unchanged, since every
    // comparison with it is false.
    return std::isnan(hz) ? MinTone : std::clamp(hz, MinTone, MaxTone);
}

// A tone box's number; the boxes always hold one in range, anything else is taken clamped.
double BoxTone(const QString &text)
{
    return ClampedTone(ReadLeadingNumber(text));
}

void WriteCallTone(MemoryImage &image, int toneAddress, int dividerAddress, const QString &text)
{
    if (text.isEmpty()) {
        // An empty cell stores NoTone in both words; ReadTwoTone shows that as an empty cell
        // again.
        image.setU16le(toneAddress, NoTone);
        image.setU16le(dividerAddress, NoTone);
        return;
    }
    // The cell text is not clamped here: 1000.0 gives tenths 10000 and divider 600000 / 1000 =
    // 600.
    const double hz = ReadLeadingNumber(text);
    image.setU16le(toneAddress, TenthsOf(hz));
    image.setU16le(dividerAddress, EncodeDivider(hz));
}

}  // namespace

FormatTones TonesOf(int format)
{
    // An out-of-range format, such as -1 from a list with no selection, is held to the table, so
    // -1 gives A-B and 20 gives Long C.
    return Formats[std::clamp(format, 0, FormatCount - 1)];
}

QStringList DecodeFormatTexts()
{
    return {QStringLiteral("A-B"), QStringLiteral("A-C"), QStringLiteral("A-D"), QStringLiteral("B-A"),
            QStringLiteral("B-C"), QStringLiteral("B-D"), QStringLiteral("C-A"), QStringLiteral("C-B"),
            QStringLiteral("C-D"), QStringLiteral("D-A"), QStringLiteral("D-B"), QStringLiteral("D-C"),
            QStringLiteral("Long A"), QStringLiteral("Long B"), QStringLiteral("Long C")};
}

QString ToneText(uint16_t tenths)
{
    // Integer division splits the tenths: 2880 gives 288 and 0, "288.0".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString ClampedToneText(const QString &text)
{
    const double hz = ClampedTone(ReadLeadingNumber(text));
    // Out-of-range numbers are clamped before rounding: 5000 becomes 3116 and shows as "3116.0".
    return ToneText(uint16_t(std::round(hz * 10.0)));
}

uint16_t TenthsOf(double hz)
{
    const double n = std::nearbyint(hz * 10.0);
    // A NaN becomes 0, and anything past 16 bits is held at 65535 rather than wrapping.
    return uint16_t(std::isnan(n) ? 0 : std::clamp(n, 0.0, 65535.0));
}

uint16_t DecodeDivider(double hz)
{
    // Catches zero, negative and NaN input, which would otherwise divide by zero or slip past the
    // comparison below.
    if (!(hz > 0))
        return 0xFFFF;
    // 1000 Hz gives 4800; at about 73.2 Hz or below the quotient exceeds 65535 and 0xFFFF is
    // stored.
    const double q = std::floor(4800000.0 / hz);
    return q > 65535.0 ? 0xFFFF : uint16_t(q);
}

uint16_t EncodeDivider(double hz)
{
    // Rounded first and then divided as integers: 1000.4 Hz rounds to 1000 and gives 600; 9 Hz
    // gives 66666, too large, so 0xFFFF.
    const double whole = std::nearbyint(hz);
    if (!(whole >= 1) || whole > 600000.0)
        return 0xFFFF;
    const qint64 q = 600000 / qint64(whole);
    return q > 65535 ? 0xFFFF : uint16_t(q);
}

DialogValues ReadTwoTone(const MemoryImage &image)
{
    DialogValues v;
    // Stored list values become positions within each list's entry count.
    for (int i = 0; i < 3; ++i)
        v.durations[i] = DurationFields[i].PositionOf(DurationFields[i].Stored(image), DurationEntries);
    v.gapTime = GapField.PositionOf(GapField.Stored(image), GapEntries);
    v.autoResetTime = AutoResetField.PositionOf(AutoResetField.Stored(image), AutoResetEntries);
    v.sideTone = image.byte(TwoToneSideTone) != 0;
    v.decodeResponse = ResponseField.PositionOf(ResponseField.Stored(image), ResponseEntries);

    for (int t = 0; t < ToneCount; ++t) {
        const uint16_t n = image.u16be(TwoToneFrequencies + 2 * t);
        // A stored 0x0000 or 0xFFFF lies outside the range and shows 288.0 as well.
        v.tones[t] = n >= MinTenths && n <= MaxTenths ? ToneText(n) : ToneText(MinTenths);
    }

    // The stored pair names its format only through the texts the boxes now show; the earliest
    // format in list order wins.
    const uint16_t secondTone = image.u16le(TwoToneDecodeSecondTone);
    // The stored tones are compared as text, so a pair must equal the boxes to the tenth; if two
    // boxes hold the same text, the earlier format wins.
    const QString a = ToneText(image.u16le(TwoToneDecodeFirstTone));
    const QString b = ToneText(secondTone);
    v.decodeFormat = -1;
    for (int f = 0; f < PairFormats && v.decodeFormat < 0; ++f) {
        if (v.tones[Formats[f].first] == a && v.tones[Formats[f].second] == b)
            v.decodeFormat = f;
    }
    // Long formats need a stored second tone of 0, which WriteTwoTone writes for them; then the
    // first tone alone decides.
    for (int f = FormatLongA; f < FormatCount && v.decodeFormat < 0 && secondTone == 0; ++f) {
        if (v.tones[Formats[f].first] == a)
            v.decodeFormat = f;
    }
    // No match in either loop falls back to A-B.
    if (v.decodeFormat < 0)
        v.decodeFormat = FormatAB;

    for (int i = 0; i < CallCount; ++i) {
        Call &call = v.calls[i];
        // A call marked in the empty map keeps its default empty strings, whatever its entry bytes
        // hold.
        if (image.mapBit(TwoToneEmptyMap, i))
            continue;
        const int base = CallAddress(i);
        call.firstTone = CallToneText(image.u16le(base + TwoToneCallField::FirstTone));
        call.secondTone = CallToneText(image.u16le(base + TwoToneCallField::SecondTone));
        const QByteArray name = image.slice(base + TwoToneCallField::Name, TwoToneCallField::NameSize);
        // A name with any NUL byte shows as empty; otherwise all NameSize bytes are taken as
        // Latin-1, trailing spaces included.
        if (!name.contains('\0'))
            call.name = QString::fromLatin1(name);
    }
    return v;
}

void WriteTwoTone(MemoryImage &image, const DialogValues &v)
{
    const auto store = [&image](const ListField &field, int position, int count) {
        // A position of -1 or one past the list's end is held to its first or last entry before
        // conversion.
        field.Store(image, field.ValueOf(std::clamp(position, 0, count - 1)));
    };
    for (int i = 0; i < 3; ++i)
        store(DurationFields[i], v.durations[i], DurationEntries);
    store(GapField, v.gapTime, GapEntries);
    store(AutoResetField, v.autoResetTime, AutoResetEntries);
    image.setByte(TwoToneSideTone, v.sideTone ? 1 : 0);
    store(ResponseField, v.decodeResponse, ResponseEntries);

    // All four boxes are written, whether the format uses them or not.
    std::array<double, ToneCount> hz{};
    for (int t = 0; t < ToneCount; ++t) {
        hz[t] = BoxTone(v.tones[t]);
        // BoxTone clamps first, so the stored tenths always lie in 2880-31160.
        image.setU16be(TwoToneFrequencies + 2 * t, TenthsOf(hz[t]));
    }

    const FormatTones f = TonesOf(v.decodeFormat);
    image.setU16le(TwoToneDecodeFirstTone, TenthsOf(hz[f.first]));
    image.setU16le(TwoToneDecodeFirstDivider, DecodeDivider(hz[f.first]));
    // Long formats store 0 in the second tone and its divider; ReadTwoTone relies on that 0 to
    // recognise them.
    image.setU16le(TwoToneDecodeSecondTone, f.second < 0 ? 0 : TenthsOf(hz[f.second]));
    image.setU16le(TwoToneDecodeSecondDivider, f.second < 0 ? 0 : DecodeDivider(hz[f.second]));

    for (int i = 0; i < CallCount; ++i) {
        const Call &call = v.calls[i];
        const int base = CallAddress(i);
        using namespace TwoToneCallField;
        WriteCallTone(image, base + FirstTone, base + FirstDivider, call.firstTone);
        // The map follows the first tone alone: a call with only a second tone or a name is still
        // marked empty and reads back blank.
        image.setMapBit(TwoToneEmptyMap, i, call.firstTone.isEmpty());
        WriteCallTone(image, base + SecondTone, base + SecondDivider, call.secondTone);
        image.setSpacePaddedText(base + Name, NameSize, call.name);
    }
}

}  // namespace TwoTone
