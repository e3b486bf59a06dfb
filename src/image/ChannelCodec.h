#pragma once
// The codec between the channel grid's texts and the 32-byte channel records.
#include "MemoryImage.h"

#include <QLocale>
#include <QStringList>

#include <functional>
#include <optional>

// Channel slots: 1-200 the channels (shown as 0-199), 201 "PA", 202 "PB", 203 "VFO".
namespace ChannelSlot {
constexpr int First = 1;
constexpr int LastChannel = 200;
constexpr int PA = 201;
constexpr int PB = 202;
constexpr int VFO = 203;
constexpr int Count = 203;
}  // namespace ChannelSlot

// Radio address of the record of a slot; -1 outside 1..203.
int ChannelRecordAddress(int slot);

// A slot is in use unless all four bytes of its receive frequency are 0x00. Every reader of
// every window asks this one question.
bool IsSlotInUse(const MemoryImage &image, int slot);

// The side of a channel that a frequency or tone belongs to.
enum class ChannelSide { Rx, Tx };

// A bit field of a slot's record; 0, and no write, outside slots 1..203.
int GetRecordBits(const MemoryImage &image, int slot, ChannelField::RecordBits field);
void SetRecordBits(MemoryImage &image, int slot, ChannelField::RecordBits field, int value);

// The receive frequency, or for the transmit side the frequency derived from the receive text of
// the grid row (`rxCellText`) and the record's offset. Five decimals; empty for an unused slot.
QString GetChannelFreq(const MemoryImage &image, ChannelSide side, int slot,
                       const QString &rxCellText = QString(), const QLocale &locale = QLocale());

// Whether the split between a receive text and a transmit text (blank: the same as receive) fits
// the record's offset field, which holds at most 99.9999 MHz. The editors refuse a transmit or
// receive frequency for which it does not, so that what is stored is what the grid shows.
bool IsSplitStorable(const QString &rxText, const QString &txText, const QLocale &locale = QLocale());

enum class FreqWrite { Stored, OffsetOutOfRange };
// Writes the receive frequency, or for the transmit side the offset and its direction against
// `rxCellText`. An offset beyond 99.9999 MHz is stored as 99.9999 MHz and reported.
FreqWrite SetChannelFreq(MemoryImage &image, ChannelSide side, int slot, const QString &text,
                         const QString &rxCellText = QString(), const QLocale &locale = QLocale());

// A side's tone as a text of `toneList`, its element 0 for no tone, empty for tone type 3.
QString GetChannelTone(const MemoryImage &image, ChannelSide side, int slot,
                       const QStringList &toneList);
// Stores a text of `toneList`; "None" or an unknown text only clears the side's tone type.
void SetChannelTone(MemoryImage &image, ChannelSide side, int slot, const QString &text,
                    const QStringList &toneList);

QString GetChannelName(const MemoryImage &image, int slot);
// Stores the name text of the grid row (at most seven bytes are written).
void SetChannelName(MemoryImage &image, int slot, const QString &nameCellText);

// ChannelEmptyMap and ScanSkipMap bits of a slot; the VFO record has none.
bool IsChannelMarkedEmpty(const MemoryImage &image, int slot);
void SetChannelMarkedEmpty(MemoryImage &image, int slot, bool empty);
bool IsScanSkipped(const MemoryImage &image, int slot);
void SetScanSkipped(MemoryImage &image, int slot, bool skipped);

// The texts of the step, spacing, power and signalling fields, by the index stored.
QStringList StepList(uint8_t modelCode);
QStringList SpacingList();
// `text` looks a string-table text up by its English number.
using TextLookup = std::function<QString(int)>;
QStringList PowerList(const TextLookup &text);
QStringList SignallingList(const TextLookup &text);

// The codes of the spacing and power fields, in the order of their lists.
enum class ChannelSpacing { Wide25K = 0, Wide20K = 1, Narrow12_5K = 2 };
enum class ChannelPower { High = 0, Mid = 1, Low = 2 };
// The codes of the record's OptSignalType byte, in the order of SignallingList.
enum class SignallingType { Off = 0, Dtmf = 1, TwoTone = 2, FiveTone = 3 };
constexpr int SignallingTypeCount = 4;

// A field's grid text. The unused spacing and power code 3 reads as the first text of the list,
// a signalling byte above 3 as text 1137.
QString GetChannelSpacing(const MemoryImage &image, int slot);
QString GetChannelPower(const MemoryImage &image, int slot, const TextLookup &text);
QString GetChannelSignalling(const MemoryImage &image, int slot, const TextLookup &text);
// Stores the code of a grid text; a text outside the field's list stores code 0.
void SetChannelSpacing(MemoryImage &image, int slot, const QString &cellText);
void SetChannelPower(MemoryImage &image, int slot, const QString &cellText, const TextLookup &text);
void SetChannelSignalling(MemoryImage &image, int slot, const QString &cellText,
                          const TextLookup &text);

// The step's grid text: the StepList text of the stored index, "5K" for an index beyond the list.
QString GetChannelStep(const MemoryImage &image, int slot, uint8_t modelCode);
// Stores the StepList index of a grid text; a text outside the list stores index 0.
void SetChannelStep(MemoryImage &image, int slot, const QString &cellText, uint8_t modelCode);

// The record of a channel that a receive frequency has just created: no signalling and no
// signalling selection (the DTMF memory included), both PTT IDs off, carrier squelch, scrambler
// and busy lock-out off, and every flag of the two flag bytes clear. The tone types stay; what
// the grid shows is written from its texts.
void ResetNewChannelRecord(MemoryImage &image, int slot);

// The codes of the record's squelch-mode byte.
enum class SquelchKind { Carrier = 0, Tone = 1, Signal = 2, ToneAndSignal = 3, ToneOrSignal = 4 };
constexpr int SquelchKindCount = 5;
// The edit dialog's text of a squelch mode; `chinese` picks the word between the two halves of
// the AND and OR texts.
QString SquelchModeText(SquelchKind kind, const TextLookup &text, bool chinese);
void SetChannelSquelchMode(MemoryImage &image, int slot, SquelchKind kind);

// The stored signalling type; none for a byte above 3.
std::optional<SignallingType> StoredSignallingType(const MemoryImage &image, int slot);
// The type a text of SignallingList names; none for any other text.
std::optional<SignallingType> SignallingTypeOf(const QString &text, const TextLookup &lookup);
