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

    static constexpr bool InRange(int address, int length = 1)
    {
        return address >= 0 && length >= 0 && address + length <= ImageMap::ImageSize;
    }

    uint8_t byte(int address) const { return InRange(address) ? bytes_[address] : 0; }
    void setByte(int address, uint8_t value)
    {
        if (InRange(address))
            bytes_[address] = value;
    }
    void fill(int address, int length, uint8_t value);

    bool bit(int address, int bit) const { return (byte(address) >> bit) & 1; }
    void setBit(int address, int bit, bool on);

    // A field of `width` bits starting at bit `shift` of one byte.
    int bits(int address, int shift, int width) const
    {
        return (byte(address) >> shift) & ((1 << width) - 1);
    }
    void setBits(int address, int shift, int width, int value);

    uint16_t u16le(int address) const { return byte(address) | (byte(address + 1) << 8); }
    void setU16le(int address, uint16_t value);
    uint16_t u16be(int address) const { return (byte(address) << 8) | byte(address + 1); }
    void setU16be(int address, uint16_t value);

    // One bit per entry, entry i at bit (i mod 8) of byte base + i div 8.
    bool mapBit(int base, int index) const { return bit(base + index / 8, index % 8); }
    void setMapBit(int base, int index, bool on) { setBit(base + index / 8, index % 8, on); }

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
    std::array<uint8_t, ImageMap::ImageSize> bytes_;
};
