#pragma once
// The eight five-tone information-code groups (InfoCodeGroup): function option, decode response,
// ID and function name of each, read and written field by field as the five-tone dialog edits them.
#include <QString>

class MemoryImage;

namespace InfoCodeGroup {

int Address(int group);  // 0-7

// The ID digits as hexadecimal texts, cut to the stored ID length. A digit byte above 15 reads
// as two characters, as the radio's record gives no better reading.
QString ReadId(const MemoryImage &image, int group);
// The length and one digit value 0-15 per character; at most 12 digits, never beyond +0x0E.
void WriteId(MemoryImage &image, int group, const QString &id);

// The name's characters without its blanks; a 0x00 anywhere makes the name empty.
QString ReadName(const MemoryImage &image, int group);
// SpacePaddedText of seven bytes.
void WriteName(MemoryImage &image, int group, const QString &name);

}  // namespace InfoCodeGroup
