#pragma once
// The communication note's 128 entries in the radio image: a call ID of up to five characters
// and a name of up to seven, each the characters before the field's first 0x00 byte. A byte is
// the character of the same code (Latin-1), so bytes that came from a file travel unchanged.
#include "MemoryImage.h"

#include <QString>

namespace Note {

int IdAddress(int entry);
int NameAddress(int entry);

QString EntryId(const MemoryImage &image, int entry);
QString EntryName(const MemoryImage &image, int entry);
// Clears the field (the name's byte +7 excepted) and writes the text from its first byte, at
// most the field's length; a character without a one-byte code is stored as "?".
void SetEntryId(MemoryImage &image, int entry, const QString &text);
void SetEntryName(MemoryImage &image, int entry, const QString &text);

}  // namespace Note
