/*
 * Reads and writes the ID and name fields of the note entries in a MemoryImage, each at its
 * table's address plus a per-entry step. Entry numbers outside 0 to NoteEntryCount - 1 read as an
 * empty string and write nothing.
 */
#include "NoteEntries.h"

#include <algorithm>

namespace Note {

namespace {

constexpr char Unstorable = '?';

bool IsEntry(int entry)
{
    return entry >= 0 && entry < ImageMap::NoteEntryCount;
}

// Reading stops at the first 0x00, so a field filled to its full length has no terminator and is
// read whole.
QString FieldText(const MemoryImage &image, int address, int length)
{
    QString text;
    for (int k = 0; k < length; ++k) {
        const uint8_t b = image.byte(address + k);
        if (b == 0x00)
            break;
        text += QChar(b);
    }
    return text;
}

void SetFieldText(MemoryImage &image, int address, int length, const QString &text)
{
    // Clearing first leaves zeros after a shorter text: "AB" in a 5-byte ID gives A, B and three
    // 0x00 bytes, while "ABCDEFGH" in a 7-byte field keeps "ABCDEFG".
    image.fill(address, length, 0x00);
    const int n = std::min<int>(length, int(text.size()));
    for (int k = 0; k < n; ++k) {
        const char16_t c = text.at(k).unicode();
        image.setByte(address + k, c <= 0xFF ? uint8_t(c) : uint8_t(Unstorable));
    }
}

}  // namespace

int IdAddress(int entry)
{
    return ImageMap::NoteIdTable + ImageMap::NoteIdSize * entry;
}

int NameAddress(int entry)
{
    return ImageMap::NoteNameTable + ImageMap::NoteNameStride * entry;
}

QString EntryId(const MemoryImage &image, int entry)
{
    return IsEntry(entry) ? FieldText(image, IdAddress(entry), ImageMap::NoteIdSize) : QString();
}

QString EntryName(const MemoryImage &image, int entry)
{
    return IsEntry(entry) ? FieldText(image, NameAddress(entry), ImageMap::NoteNameSize) : QString();
}

void SetEntryId(MemoryImage &image, int entry, const QString &text)
{
    if (IsEntry(entry))
        SetFieldText(image, IdAddress(entry), ImageMap::NoteIdSize, text);
}

void SetEntryName(MemoryImage &image, int entry, const QString &text)
{
    if (IsEntry(entry))
        SetFieldText(image, NameAddress(entry), ImageMap::NoteNameSize, text);
}

}  // namespace Note
