#pragma once
// The codec between the channel grid's texts and the 32-byte channel records.
#include "MemoryImage.h"

#include <QLocale>
#include <QStringList>

#include <functional>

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

// "Rx" selects the receive side; any other text the transmit side.
bool IsReceiveSide(const QString &which);

// The receive frequency, or for the transmit side the frequency derived from the receive text of
// the grid row (`rxCellText`) and the record's offset. Five decimals; empty for an unused slot.
QString GetChannelFreq(const MemoryImage &image, const QString &which, int slot,
                       const QString &rxCellText = QString(), const QLocale &locale = QLocale());

// Whether the split between a receive text and a transmit text (blank: the same as receive) fits
// the record's offset field, which holds at most 99.9999 MHz. The editors refuse a transmit or
// receive frequency for which it does not, so that what is stored is what the grid shows.
bool IsSplitStorable(const QString &rxText, const QString &txText, const QLocale &locale = QLocale());

enum class FreqWrite { Stored, OffsetOutOfRange };
// Writes the receive frequency, or for the transmit side the offset and its direction against
// `rxCellText`. An offset beyond 99.9999 MHz is stored as 99.9999 MHz and reported.
FreqWrite SetChannelFreq(MemoryImage &image, const QString &which, int slot, const QString &text,
                         const QString &rxCellText = QString(), const QLocale &locale = QLocale());

// A side's tone as a text of `toneList`, its element 0 for no tone, empty for tone type 3.
QString GetChannelTone(const MemoryImage &image, const QString &which, int slot,
                       const QStringList &toneList);
// Stores a text of `toneList`; "None" or an unknown text only clears the side's tone type.
void SetChannelTone(MemoryImage &image, const QString &which, int slot, const QString &text,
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
QStringList PowerList(const std::function<QString(int)> &text);
QStringList SignallingList(const std::function<QString(int)> &text);
