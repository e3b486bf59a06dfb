/*
 * Packs and unpacks DTMF and five-tone codes as two 4-bit digit values per byte, high nibble
 * first, where a digit's value is its index in a fixed digit string. The DTMF side uses a static
 * Encode/Decode pair over a byte array of code bytes plus a trailing length byte. Its Read and
 * Write only move that array through MemoryImage::slice and setSlice. Five-tone codes hold no
 * length of their own: Write returns how many digits it stored, and Read needs that count back
 * from the caller.
 */
#include "PackedDigits.h"

#include "MemoryImage.h"

#include <algorithm>

namespace {

const QString DTMFDigits = QStringLiteral("0123456789ABCD*#");

}  // namespace

int PackedDTMFCode::DigitValue(QChar c)
{
    // A character that is no digit maps to 0, the same value as "0".
    const int value = DTMFDigits.indexOf(c);  // case-sensitive: "a" is no digit
    return value < 0 ? 0 : value;
}

QChar PackedDTMFCode::DigitChar(int value)
{
    // Masking keeps the index in 0-15, so at() never leaves the string.
    return DTMFDigits.at(value & 0x0F);
}

bool PackedDTMFCode::IsDigit(QChar c)
{
    return DTMFDigits.contains(c);
}

QByteArray PackedDTMFCode::Encode(const QString &code, int codeBytes)
{
    // Zero-filled, so every nibble after the last character stays 0.
    QByteArray bytes(codeBytes + 1, '\0');
    const int length = std::min<int>(code.size(), 2 * codeBytes);
    for (int i = 0; i < length; ++i) {
        const int value = DigitValue(code.at(i));
        char &b = bytes[i / 2];
        // "12#" with codeBytes 2 gives 0x12 and 0xF0, then length byte 0x03.
        b = char(uint8_t(b) | (i % 2 == 0 ? value << 4 : value));
    }
    bytes[codeBytes] = char(length);
    return bytes;
}

QString PackedDTMFCode::Decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    const int codeBytes = int(bytes.size()) - 1;
    // The length is capped at the field's capacity: a length byte of 0xFF with 12 code bytes
    // yields 24 characters.
    const int length = std::min(int(uint8_t(bytes.back())), 2 * codeBytes);
    QString code;
    code.reserve(length);
    for (int i = 0; i < length; ++i) {
        const uint8_t b = uint8_t(bytes.at(i / 2));
        code += DigitChar(i % 2 == 0 ? b >> 4 : b);
    }
    return code;
}

QString PackedDTMFCode::Read(const MemoryImage &image) const
{
    // A span outside the image gives an empty array, which Decode turns into an empty code.
    return Decode(image.slice(address, codeBytes + 1));
}

void PackedDTMFCode::Write(MemoryImage &image, const QString &code) const
{
    // A span outside the image leaves the image unchanged.
    image.setSlice(address, Encode(code, codeBytes));
}

namespace {

const QString FiveToneDigits = QStringLiteral("0123456789ABCDEF");
constexpr int RepeatTone = 14;

}  // namespace

int PackedFiveToneCode::DigitValue(QChar c)
{
    // Upper-cased first, so "a" counts as 10. IsDigit below compares the characters as given, so
    // it rejects "a".
    const int value = FiveToneDigits.indexOf(c.toUpper());
    return value < 0 ? 0 : value;
}

QChar PackedFiveToneCode::DigitChar(int value)
{
    return FiveToneDigits.at(value & 0x0F);
}

bool PackedFiveToneCode::IsDigit(QChar c)
{
    return FiveToneDigits.contains(c);
}

QString PackedFiveToneCode::Digits(const MemoryImage &image) const
{
    QString digits;
    digits.reserve(MaxLength());
    for (int i = 0; i < codeBytes; ++i) {
        const uint8_t b = image.byte(address + i);
        digits += DigitChar(b >> 4);
        digits += DigitChar(b);
    }
    return digits;
}

QString PackedFiveToneCode::Read(const MemoryImage &image, int count) const
{
    // A negative count gives an empty string.
    return Digits(image).left(std::max(0, count));
}

int PackedFiveToneCode::Write(MemoryImage &image, const QString &code) const
{
    // Cleared first, so every byte behind a shorter code reads 0.
    image.fill(address, codeBytes, 0x00);
    const int length = std::min<int>(code.size(), MaxLength());
    for (int i = 0; i < length; i += 2) {
        const int high = DigitValue(code.at(i));
        // "123" stores 0x12, then 0x3E with the repeat tone as filler, and returns 3.
        const int low = i + 1 < length ? DigitValue(code.at(i + 1)) : RepeatTone;
        image.setByte(address + i / 2, uint8_t(high << 4 | low));
    }
    return length;
}
