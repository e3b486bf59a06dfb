#pragma once
// The five-tone records of the radio image as the five-tone dialog shows them: the own ID, the
// begin and end PTT-ID codes and the 100 call-list entries with their occupancy map.
#include "FiveToneCodes.h"

#include <QString>

class MemoryImage;

namespace FiveTone {

// The decimal texts of the five own-ID bytes, joined and cut to five characters.
QString ReadOwnId(const MemoryImage &image);
// One byte per character, its digit value.
void WriteOwnId(MemoryImage &image, const QString &ownId);

// A begin or end code record (ImageMap::FiveToneBotRecord or FiveToneEotRecord): the code as
// stored, its repeat tones and special-call forms included.
QString ReadPttIdCode(const MemoryImage &image, int record);
// The digit count and the packed code; standard and tone length are the lists' own.
void WritePttIdCode(MemoryImage &image, int record, const QString &code);

// One row of the call-list grid, columns 1 to 5.
struct FiveToneCallRow {
    QString kind;      // empty, PttIdKind, AniKind or MessageTexts::send
    QString code;
    QString standard = QStringLiteral("ZVEI1");
    QString length = QStringLiteral("70");
    QString name;
};

int CallEntryAddress(int entry);

// Entry `entry` into `row`. An entry marked empty shows no call and "ZVEI1", "70", and leaves the
// row's name as it was. Special calls are recognised by the own ID.
void ReadCallEntry(const MemoryImage &image, int entry, const QString &ownId,
                   const MessageTexts &texts, FiveToneCallRow &row);
// The row into entry `entry` and its bit of FiveToneEmptyMap; the own ID completes PTT-ID and
// ANI calls. Bytes +0x00 and +0x1F are not written, and nothing is written outside the entry.
void WriteCallEntry(MemoryImage &image, int entry, const FiveToneCallRow &row, const QString &ownId,
                    const MessageTexts &texts);

}  // namespace FiveTone
