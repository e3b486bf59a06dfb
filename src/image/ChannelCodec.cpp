/*
 * Translates between the channel grid's texts and the channel records in a memory image.
 * ChannelRecordAddress maps a slot to its record, and every getter and setter starts from it,
 * doing nothing (or returning an empty or default value) for a slot without one. The receive
 * frequency is kept as BCD in 100 Hz units. The transmit side is kept only as an offset and a
 * direction, so reading or writing it needs the receive text of the same grid row. Tones, names,
 * list fields and the two map bits each decode from and encode to their own bytes or bit fields.
 */
#include "ChannelCodec.h"

#include "FrequencyText.h"
#include "ImageState.h"
#include "ToneList.h"

#include <algorithm>

using namespace ChannelField;

namespace {

// 99.9999 MHz in 100 Hz units: the largest offset six BCD digits hold.
constexpr qint64 MaxOffsetHundredHz = 999999;

// The address of `field` inside the slot's record, or -1 when the slot has no record; callers test
// for a negative value before they touch the image.
int RecordOr(int slot, int field)
{
    const int base = ChannelRecordAddress(slot);
    return base < 0 ? -1 : base + field;
}

// Adds back the dropped 10 Hz digit, towards `direction` (+1 or -1), when that lands on a raster.
qint64 RestoreTenHz(qint64 units, int direction)
{
    // A frequency already on a raster is kept. Otherwise 5 ten-Hz units are tried in `direction`.
    // For example, 145.00625 MHz is stored as 1450062 and read back as 14500620; adding 5 gives
    // 14500625, which is kept only if OnChannelRaster accepts it.
    if (OnChannelRaster(units))
        return units;
    const qint64 restored = units + 5 * direction;
    return OnChannelRaster(restored) ? restored : units;
}

qint64 ReadTenHz(const QString &text, const QLocale &locale)
{
    // A text that ReadFrequencyText cannot read is passed on as 0.0.
    return ToTenHz(ReadFrequencyText(text, locale).value_or(0.0));
}

// Receive and transmit in 10 Hz units; a transmit side left blank has no encoding of its own and
// is stored as simplex.
struct FreqPair {
    qint64 rx;
    qint64 tx;
};
FreqPair ReadPair(const QString &rxText, const QString &txText, const QLocale &locale)
{
    // A blank transmit text copies the receive value, so the pair reads as simplex and its offset
    // is 0.
    const qint64 r = ReadTenHz(rxText, locale);
    return {r, txText.trimmed().isEmpty() ? r : ReadTenHz(txText, locale)};
}

// The stored offset of a pair, in 100 Hz units (the 10 Hz digit is dropped).
qint64 OffsetOf(const FreqPair &p)
{
    // The split is taken without sign, and integer division drops the 10 Hz digit. For example, rx
    // 14500000 and tx 14560000 differ by 60000, stored as 6000 (600 kHz in 100 Hz units).
    return (p.rx > p.tx ? p.rx - p.tx : p.tx - p.rx) / 10;
}

}  // namespace

int ChannelRecordAddress(int slot)
{
    // Channels 1..200 lie one after another from ChannelTable, each Size bytes long, so slot 1
    // starts at ChannelTable itself.
    if (slot >= ChannelSlot::First && slot <= ChannelSlot::LastChannel)
        return ImageMap::ChannelTable + Size * (slot - 1);
    switch (slot) {
    case ChannelSlot::PA: return ImageMap::PARecord;
    case ChannelSlot::PB: return ImageMap::PBRecord;
    case ChannelSlot::VFO: return ImageMap::VFORecord;
    default: return -1;
    }
}

bool IsSlotInUse(const MemoryImage &image, int slot)
{
    const int base = ChannelRecordAddress(slot);
    if (base < 0)
        return false;
    // Only the receive frequency bytes decide use; any nonzero byte is enough.
    for (int i = 0; i < RxFreqSize; ++i) {
        if (image.byte(base + RxFreq + i) != 0)
            return true;
    }
    return false;
}

int GetRecordBits(const MemoryImage &image, int slot, RecordBits field)
{
    const int base = ChannelRecordAddress(slot);
    // A slot without a record reads as 0.
    return base < 0 ? 0 : image.bits(base + field.offset, field.shift, field.width);
}

void SetRecordBits(MemoryImage &image, int slot, RecordBits field, int value)
{
    const int base = ChannelRecordAddress(slot);
    if (base >= 0)
        image.setBits(base + field.offset, field.shift, field.width, value);
}

QString GetChannelFreq(const MemoryImage &image, ChannelSide side, int slot,
                       const QString &rxCellText, const QLocale &locale)
{
    const int base = ChannelRecordAddress(slot);
    if (base < 0)
        return {};
    if (side == ChannelSide::Rx) {
        if (!IsSlotInUse(image, slot))
            return {};
        // A negative result from bcd reads as 0. Multiplying by 10 returns to 10 Hz units, and the
        // dropped digit is restored upwards.
        const qint64 bcd = image.bcd(base + RxFreq, 2 * RxFreqSize);
        const qint64 units = bcd < 0 ? 0 : bcd * 10;
        return FormatTenHz(RestoreTenHz(units, +1), locale);
    }

    // The transmit frequency is rebuilt from the row's receive text, not from the record's receive
    // bytes.
    const qint64 r = ReadTenHz(rxCellText, locale);
    const qint64 bcd = image.bcd(base + Offset, 6);
    const qint64 o = bcd < 0 ? 0 : bcd * 10;
    qint64 t = r;
    int direction = +1;
    // Any direction code other than above or below leaves transmit equal to receive.
    switch (GetRecordBits(image, slot, Direction)) {
    case DirectionAbove: t = r + o; break;
    // The stored offset is truncated, so the true offset is at least `o`. A frequency below
    // receive can then only lie lower than `t`, and one above receive only higher, which is why
    // restoring follows the direction.
    case DirectionBelow: t = r - o; direction = -1; break;
    default: break;
    }
    // A below offset larger than the receive frequency reads as 0.
    if (t < 0)
        t = 0;
    return FormatTenHz(RestoreTenHz(t, direction), locale);
}

bool IsSplitStorable(const QString &rxText, const QString &txText, const QLocale &locale)
{
    return OffsetOf(ReadPair(rxText, txText, locale)) <= MaxOffsetHundredHz;
}

FreqWrite SetChannelFreq(MemoryImage &image, ChannelSide side, int slot, const QString &text,
                         const QString &rxCellText, const QLocale &locale)
{
    const int base = ChannelRecordAddress(slot);
    if (base < 0)
        return FreqWrite::Stored;
    if (side == ChannelSide::Rx) {
        // "000.00000" with its 10 Hz digit dropped: eight digits, the first as a plain number.
        const qint64 units = std::clamp<qint64>(ReadTenHz(text, locale), 0, 99999999);
        // Dividing by 10 drops the 10 Hz digit. For example, 145.00625 MHz is 14500625, stored as
        // 1450062.
        image.setBcd(base + RxFreq, 2 * RxFreqSize, units / 10);
        return FreqWrite::Stored;
    }

    const FreqPair pair = ReadPair(rxCellText, text, locale);
    // Simplex clears the three offset bytes and the direction, so a stale offset does not remain.
    if (pair.rx == pair.tx) {
        image.fill(base + Offset, 3, 0x00);
        SetRecordBits(image, slot, Direction, 0);
        return FreqWrite::Stored;
    }
    // Direction is transmit relative to receive: a transmit frequency below receive stores
    // DirectionBelow.
    SetRecordBits(image, slot, Direction, pair.rx > pair.tx ? DirectionBelow : DirectionAbove);
    qint64 offset = OffsetOf(pair);
    FreqWrite result = FreqWrite::Stored;
    // Six BCD digits hold at most 999999, so a larger split is stored cut to that value and
    // reported to the caller.
    if (offset > MaxOffsetHundredHz) {
        offset = MaxOffsetHundredHz;
        result = FreqWrite::OffsetOutOfRange;
    }
    image.setBcd(base + Offset, 6, offset);
    return result;
}

QString GetChannelTone(const MemoryImage &image, ChannelSide side, int slot,
                       const QStringList &toneList)
{
    const int base = ChannelRecordAddress(slot);
    // A list shorter than ToneIndex::Count gives an empty text instead of indexing past it; tone
    // type 3 also reads empty.
    if (base < 0 || toneList.size() < ToneIndex::Count)
        return {};
    const bool rx = side == ChannelSide::Rx;
    switch (GetRecordBits(image, slot, rx ? RxToneType : TxToneType)) {
    case 0:
        return toneList.at(ToneIndex::None);
    case 1:
        return toneList.at(image.byte(base + (rx ? RxCtcss : TxCtcss)) + ToneIndex::FirstCtcss);
    case 2: {
        // A DCS code has nine bits: the stored byte plus 256 when the side's bit-8 flag is set.
        // The inverted flag picks which half of the list the code indexes.
        const int code = image.byte(base + (rx ? RxDcs : TxDcs))
            + (GetRecordBits(image, slot, rx ? RxDcsBit8 : TxDcsBit8) ? 256 : 0);
        const bool inverted = GetRecordBits(image, slot, rx ? RxDcsInverted : TxDcsInverted);
        return toneList.at((inverted ? ToneIndex::FirstDcsInverted : ToneIndex::FirstDcsNormal) + code);
    }
    default:
        return {};
    }
}

void SetChannelTone(MemoryImage &image, ChannelSide side, int slot, const QString &text,
                    const QStringList &toneList)
{
    const int base = ChannelRecordAddress(slot);
    if (base < 0)
        return;
    const bool rx = side == ChannelSide::Rx;
    const RecordBits type = rx ? RxToneType : TxToneType;
    // The tone type is cleared first, so a text that fails to match leaves the side with no tone;
    // the CTCSS and DCS bytes keep their old values.
    SetRecordBits(image, slot, type, 0);
    const int i = int(toneList.indexOf(text));
    // indexOf gives -1 for an unknown text; both that and the no-tone entry stop here.
    if (i <= ToneIndex::None)
        return;  // no tone, or a text without an encoding

    // The position in the list gives the code. For example, FirstDcsNormal + 300 sets bit 8 and
    // stores 300 & 0xFF = 44.
    if (i >= ToneIndex::FirstDcsNormal) {
        const bool inverted = i >= ToneIndex::FirstDcsInverted;
        const int code = i - (inverted ? ToneIndex::FirstDcsInverted : ToneIndex::FirstDcsNormal);
        SetRecordBits(image, slot, type, 2);
        SetRecordBits(image, slot, rx ? RxDcsInverted : TxDcsInverted, inverted);
        SetRecordBits(image, slot, rx ? RxDcsBit8 : TxDcsBit8, code >= 256);
        image.setByte(base + (rx ? RxDcs : TxDcs), uint8_t(code & 0xFF));
    } else {
        SetRecordBits(image, slot, type, 1);
        image.setByte(base + (rx ? RxCtcss : TxCtcss), uint8_t(i - ToneIndex::FirstCtcss));
    }
}

QString GetChannelName(const MemoryImage &image, int slot)
{
    const int at = RecordOr(slot, Name);
    // A first byte of 0x00 marks a record without a name.
    if (at < 0 || image.byte(at) == 0x00)
        return {};
    return QString::fromLatin1(image.slice(at, NameSize));
}

void SetChannelName(MemoryImage &image, int slot, const QString &nameCellText)
{
    const int at = RecordOr(slot, Name);
    if (at >= 0)
        image.setSpacePaddedText(at, NameSize, nameCellText);
}

namespace {
bool HasMapBit(int slot)
{
    // Only slots 1..202 have bits in the two maps, at bit index slot - 1; VFO (203) has none.
    return slot >= ChannelSlot::First && slot <= ChannelSlot::PB;
}
}  // namespace

bool IsChannelMarkedEmpty(const MemoryImage &image, int slot)
{
    return HasMapBit(slot) && image.mapBit(ImageMap::ChannelEmptyMap, slot - 1);
}

void SetChannelMarkedEmpty(MemoryImage &image, int slot, bool empty)
{
    if (HasMapBit(slot))
        image.setMapBit(ImageMap::ChannelEmptyMap, slot - 1, empty);
}

bool IsScanSkipped(const MemoryImage &image, int slot)
{
    return HasMapBit(slot) && image.mapBit(ImageMap::ScanSkipMap, slot - 1);
}

void SetScanSkipped(MemoryImage &image, int slot, bool skipped)
{
    if (HasMapBit(slot))
        image.setMapBit(ImageMap::ScanSkipMap, slot - 1, skipped);
}

QStringList StepList(uint8_t modelCode)
{
    QStringList steps{QStringLiteral("5K"),  QStringLiteral("6.25K"), QStringLiteral("8.33K"),
                      QStringLiteral("10K"), QStringLiteral("12.5K"), QStringLiteral("20K"),
                      QStringLiteral("25K"), QStringLiteral("30K"),   QStringLiteral("50K")};
    // Models with fine steps put 2.5K first, which shifts every other step up one index. The
    // meaning of a stored step byte therefore depends on modelCode.
    if (HasFineSteps(modelCode))
        steps.prepend(QStringLiteral("2.5K"));
    return steps;
}

QStringList SpacingList()
{
    return {QStringLiteral("25K"), QStringLiteral("20K"), QStringLiteral("12.5K")};
}

QStringList PowerList(const TextLookup &text)
{
    return {text(1147), text(1399), text(1148)};
}

QStringList SignallingList(const TextLookup &text)
{
    return {text(1877), QStringLiteral("DTMF"), QStringLiteral("2Tone"), QStringLiteral("5Tone")};
}

namespace {
// The list entry of a stored code; a code beyond the list reads as its first entry.
QString EntryOrFirst(const QStringList &list, int code)
{
    // A code past the end of the list falls back to the first entry.
    return list.value(code, list.value(0));
}
// The code of a list entry; a text outside the list gives code 0.
int CodeOrZero(const QStringList &list, const QString &text)
{
    // indexOf gives -1 for a text outside the list, which is raised to code 0.
    return std::max(0, int(list.indexOf(text)));
}
}  // namespace

QString GetChannelSpacing(const MemoryImage &image, int slot)
{
    return EntryOrFirst(SpacingList(), GetRecordBits(image, slot, ChannelField::Spacing));
}

void SetChannelSpacing(MemoryImage &image, int slot, const QString &cellText)
{
    SetRecordBits(image, slot, ChannelField::Spacing, CodeOrZero(SpacingList(), cellText));
}

QString GetChannelPower(const MemoryImage &image, int slot, const TextLookup &text)
{
    return EntryOrFirst(PowerList(text), GetRecordBits(image, slot, ChannelField::Power));
}

void SetChannelPower(MemoryImage &image, int slot, const QString &cellText, const TextLookup &text)
{
    SetRecordBits(image, slot, ChannelField::Power, CodeOrZero(PowerList(text), cellText));
}

std::optional<SignallingType> StoredSignallingType(const MemoryImage &image, int slot)
{
    const int base = ChannelRecordAddress(slot);
    // A slot without a record reads code 0, which is SignallingType::Off.
    const int code = base < 0 ? 0 : image.byte(base + OptSignalType);
    if (code >= SignallingTypeCount)
        return std::nullopt;
    return SignallingType(code);
}

std::optional<SignallingType> SignallingTypeOf(const QString &text, const TextLookup &lookup)
{
    const int i = int(SignallingList(lookup).indexOf(text));
    if (i < 0)
        return std::nullopt;
    return SignallingType(i);
}

QString GetChannelSignalling(const MemoryImage &image, int slot, const TextLookup &text)
{
    const std::optional<SignallingType> type = StoredSignallingType(image, slot);
    // A byte of SignallingTypeCount or more has no list entry and reads as text 1137.
    return type ? SignallingList(text).at(int(*type)) : text(1137);
}

void SetChannelSignalling(MemoryImage &image, int slot, const QString &cellText,
                          const TextLookup &text)
{
    const int base = ChannelRecordAddress(slot);
    if (base >= 0) {
        // A text outside SignallingList stores Off.
        const SignallingType type = SignallingTypeOf(cellText, text).value_or(SignallingType::Off);
        image.setByte(base + OptSignalType, uint8_t(type));
    }
}

QString GetChannelStep(const MemoryImage &image, int slot, uint8_t modelCode)
{
    const int base = ChannelRecordAddress(slot);
    // A slot without a record reads index 0. An index past the end of the list, including one
    // stored under the other model's list, falls back to "5K".
    const int index = base < 0 ? 0 : image.byte(base + Step);
    return StepList(modelCode).value(index, QStringLiteral("5K"));
}

void SetChannelStep(MemoryImage &image, int slot, const QString &cellText, uint8_t modelCode)
{
    const int base = ChannelRecordAddress(slot);
    if (base >= 0)
        image.setByte(base + Step, uint8_t(CodeOrZero(StepList(modelCode), cellText)));
}

void ResetNewChannelRecord(MemoryImage &image, int slot)
{
    const int base = ChannelRecordAddress(slot);
    if (base < 0)
        return;
    image.setByte(base + OptSignalType, 0);
    image.setByte(base + TwoToneSelection, 0);
    // DtmfMemory is a bit field and is cleared through SetRecordBits, so it does not overwrite the
    // other bits sharing its byte.
    SetRecordBits(image, slot, DtmfMemory, 0);
    image.setByte(base + FiveToneSelection, 0);
    image.setByte(base + SquelchMode, 0);
    image.setByte(base + PttIdMode, 0);
    image.setByte(base + Scrambler, 0);
    image.setByte(base + BusyLockOut, 0);
    image.setByte(base + Flags1, 0);
    image.setByte(base + Flags2, 0);
}

QString SquelchModeText(SquelchKind kind, const TextLookup &text, bool chinese)
{
    const QString tone = QStringLiteral("CTCSS/DCS");
    switch (kind) {
    case SquelchKind::Carrier: return text(1139);
    case SquelchKind::Tone: return tone;
    case SquelchKind::Signal: return text(1125);
    case SquelchKind::ToneAndSignal:
        // The tone half comes first and the signal text last, with only the joining word chosen by
        // `chinese`.
        return tone + (chinese ? QStringLiteral("与") : QStringLiteral("AND")) + text(1125);
    case SquelchKind::ToneOrSignal:
        return tone + (chinese ? QStringLiteral("或") : QStringLiteral("OR")) + text(1125);
    }
    return {};
}

void SetChannelSquelchMode(MemoryImage &image, int slot, SquelchKind kind)
{
    const int base = ChannelRecordAddress(slot);
    // The enum's numeric value is the stored byte, so SquelchKind's codes must stay in step with
    // the record format.
    if (base >= 0)
        image.setByte(base + SquelchMode, uint8_t(kind));
}
