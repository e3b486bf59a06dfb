#pragma once
#include "ImageMap.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// One 16384-byte radio memory image. Row r, column c is radio address r * 16 + c.
// Every access is bounds-checked: a read outside the image gives 0, a write outside is ignored.
class MemoryImage {
public:
    MemoryImage() { bytes_.fill(0); }

    // Whether `length` bytes from `address` lie inside the image. Compares without adding, so
    // that no pair of ints can wrap into range.
    static constexpr bool InRange(int address, int length = 1)
    {
        return address >= 0 && length >= 0 && address <= ImageMap::ImageSize
            && length <= ImageMap::ImageSize - address;
    }
    // A field of `width` bits from bit `shift` lies inside one byte; a bit index of 8 or more,
    // or a negative one, names no bit.
    static constexpr bool BitsInByte(int shift, int width = 1)
    {
        return shift >= 0 && width >= 0 && shift <= 8 && width <= 8 - shift;
    }

    uint8_t byte(int address) const { return byteAt(address); }
    void setByte(int address, uint8_t value) { setByteAt(address, value); }
    void fill(int address, int length, uint8_t value);

    bool bit(int address, int bit) const { return BitsInByte(bit) && ((byte(address) >> bit) & 1); }
    void setBit(int address, int bit, bool on);

    // A field of `width` bits starting at bit `shift` of one byte; 0 for a field that does not
    // fit the byte.
    int bits(int address, int shift, int width) const
    {
        return BitsInByte(shift, width) ? (byte(address) >> shift) & ((1 << width) - 1) : 0;
    }
    void setBits(int address, int shift, int width, int value);

    uint16_t u16le(int address) const { return byteAt(address) | (byteAt(qint64(address) + 1) << 8); }
    void setU16le(int address, uint16_t value);
    uint16_t u16be(int address) const { return (byteAt(address) << 8) | byteAt(qint64(address) + 1); }
    void setU16be(int address, uint16_t value);

    // One bit per entry, entry i at bit (i mod 8) of byte base + i div 8; no bit for i < 0.
    bool mapBit(int base, int index) const
    {
        return index >= 0 && ((byteAt(qint64(base) + index / 8) >> (index % 8)) & 1);
    }
    void setMapBit(int base, int index, bool on);

    // Two BCD digits per byte, high nibble first, `digits` digits from `address`.
    // Returns -1 when a nibble is not a decimal digit.
    qint64 bcd(int address, int digits) const;
    void setBcd(int address, int digits, qint64 value);

    // SpacePaddedText: empty text as all 0x00, otherwise blanks overwritten from the start by the
    // text's characters, one byte each. A character's code up to 0xFF is its byte (the readers
    // turn byte b into QChar(b), so a loaded text goes back byte for byte); a character above
    // 0xFF, which no byte can have produced, is stored as '?'. What the user may type is each
    // editor's own rule, not this writer's. Never writes more than `length` bytes.
    void setSpacePaddedText(int address, int length, const QString &text);
    QByteArray slice(int address, int length) const;
    void setSlice(int address, const QByteArray &data);

    const uint8_t *data() const { return bytes_.data(); }
    uint8_t *data() { return bytes_.data(); }
    QByteArray toByteArray() const;
    bool operator==(const MemoryImage &other) const { return bytes_ == other.bytes_; }
    bool operator!=(const MemoryImage &other) const { return bytes_ != other.bytes_; }

private:
    // Byte access at an address computed in 64 bits, so that an offset added to an address
    // near the int limit reads as outside the image instead of wrapping.
    uint8_t byteAt(qint64 address) const
    {
        return address >= 0 && address < ImageMap::ImageSize ? bytes_[size_t(address)] : 0;
    }
    void setByteAt(qint64 address, uint8_t value)
    {
        if (address >= 0 && address < ImageMap::ImageSize)
            bytes_[size_t(address)] = value;
    }

    std::array<uint8_t, ImageMap::ImageSize> bytes_;
};
