/*
 * Reads and writes one information-code group's ID digits and name in the memory image. Each group
 * sits at a fixed stride from the first. frm5Tone calls these functions when it loads or stores
 * the group picked in its list.
 */
#include "InfoCodeGroup.h"

#include "ImageMap.h"
#include "MemoryImage.h"
#include "PackedDigits.h"

#include <algorithm>

namespace InfoCodeGroup {

namespace F = InfoCodeGroupField;

int Address(int group)
{
    // For example, group 2 starts two group sizes past the first group's address.
    return ImageMap::InfoCodeGroup + ImageMap::InfoCodeGroupSize * group;
}

QString ReadId(const MemoryImage &image, int group)
{
    const int base = Address(group);
    QString digits;
    for (int k = 0; k < F::IdSize; ++k)
        digits += QString::number(image.byte(base + F::IdDigits + k), 16).toUpper();
    // If the stored length is above IdSize, every digit is kept, because left() then returns the
    // whole string.
    return digits.left(image.byte(base + F::IdLength));
}

void WriteId(MemoryImage &image, int group, const QString &id)
{
    const int base = Address(group);
    const int n = std::min<int>(id.size(), F::IdSize);
    image.setByte(base + F::IdLength, uint8_t(n));
    // All digit bytes are cleared first, so no digit of a longer earlier ID stays behind the new
    // length.
    image.fill(base + F::IdDigits, F::IdSize, 0x00);
    for (int k = 0; k < n; ++k)
        image.setByte(base + F::IdDigits + k, uint8_t(PackedFiveToneCode::DigitValue(id.at(k))));
}

QString ReadName(const MemoryImage &image, int group)
{
    const int base = Address(group);
    QString name;
    for (int k = 0; k < F::NameSize; ++k) {
        const uint8_t b = image.byte(base + F::Name + k);
        // A zero byte at any position, even after some characters, discards the characters read so
        // far.
        if (b == 0x00)
            return QString();
        if (b != 0x20)
            name += QChar(b);
    }
    return name;
}

void WriteName(MemoryImage &image, int group, const QString &name)
{
    image.setSpacePaddedText(Address(group) + F::Name, F::NameSize, name);
}

}  // namespace InfoCodeGroup
