/*
 * Implements MemoryImage's writers and multi-byte readers on top of the bounds-checked byteAt and
 * setByteAt, so every helper inherits their rule: a read outside the image gives 0 and a write
 * outside is dropped. Span operations (fill, slice, setSlice) first test the whole span with
 * InRange and do nothing if any part lies outside. Per-byte helpers such as setU16le, setMapBit
 * and setBcd write whichever of their bytes lie inside.
 */
#include "MemoryImage.h"

#include <algorithm>

void MemoryImage::fill(int address, int length, uint8_t value)
{
    if (!InRange(address, length))
        return;
    std::fill_n(bytes_.begin() + address, length, value);
}

void MemoryImage::setBit(int address, int bit, bool on)
{
    if (!BitsInByte(bit))
        return;
    // Bit 3 gives mask 0x08; the other seven bits of the byte keep their values.
    const uint8_t mask = uint8_t(1u << bit);
    setByte(address, on ? (byte(address) | mask) : (byte(address) & ~mask));
}

void MemoryImage::setBits(int address, int shift, int width, int value)
{
    if (!BitsInByte(shift, width))
        return;
    // Shift 2, width 3 gives mask 0x1C. Value bits beyond the width are cut off, so value 9 stores
    // 1 (0x24 & 0x1C = 0x04).
    const int mask = ((1 << width) - 1) << shift;
    setByte(address, uint8_t((byte(address) & ~mask) | ((value << shift) & mask)));
}

void MemoryImage::setU16le(int address, uint16_t value)
{
    setByteAt(address, value & 0xFF);
    // Added in 64 bits, so an address at the int limit gives a second byte outside the image
    // rather than a wrapped negative one.
    setByteAt(qint64(address) + 1, value >> 8);
}

void MemoryImage::setU16be(int address, uint16_t value)
{
    setByteAt(address, value >> 8);
    setByteAt(qint64(address) + 1, value & 0xFF);
}

void MemoryImage::setMapBit(int base, int index, bool on)
{
    if (index < 0)
        return;
    // Index 10 lands in byte base + 1, bit 2.
    const qint64 at = qint64(base) + index / 8;
    const uint8_t mask = uint8_t(1u << (index % 8));
    setByteAt(at, on ? (byteAt(at) | mask) : (byteAt(at) & ~mask));
}

qint64 MemoryImage::bcd(int address, int digits) const
{
    qint64 value = 0;
    for (int i = 0; i < digits; ++i) {
        // Digit i sits in byte i / 2, even i in the high nibble. Bytes 0x12 0x34 read with 4
        // digits give 1234, and with 3 digits give 123.
        const uint8_t b = byteAt(qint64(address) + i / 2);
        const int nibble = (i % 2 == 0) ? (b >> 4) : (b & 0x0F);
        // One non-decimal nibble anywhere makes the whole result -1. Zero or negative digits give
        // 0.
        if (nibble > 9)
            return -1;
        value = value * 10 + nibble;
    }
    return value;
}

void MemoryImage::setBcd(int address, int digits, qint64 value)
{
    // Goes from the last digit back, so value % 10 fills the lowest nibble first. Digits beyond
    // the field are dropped: 12345 with 4 digits stores 2345. The untouched nibble of each byte
    // keeps its value.
    for (int i = digits - 1; i >= 0; --i) {
        const int digit = int(value % 10);
        value /= 10;
        const qint64 at = qint64(address) + i / 2;
        if (i % 2 == 0)
            setByteAt(at, uint8_t((byteAt(at) & 0x0F) | (digit << 4)));
        else
            setByteAt(at, uint8_t((byteAt(at) & 0xF0) | digit));
    }
}

void MemoryImage::setSpacePaddedText(int address, int length, const QString &text)
{
    // Empty text clears with 0x00. Any other text first blanks the field with 0x20, so "ab" in a
    // field of length 4 gives 61 62 20 20.
    if (text.isEmpty()) {
        fill(address, length, 0x00);
        return;
    }
    fill(address, length, 0x20);
    const int n = std::min<int>(length, text.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        setByteAt(qint64(address) + i, c <= 0xFF ? uint8_t(c) : uint8_t('?'));
    }
}

QByteArray MemoryImage::slice(int address, int length) const
{
    if (!InRange(address, length))
        return {};
    // A copy, so later writes to the image do not change the returned array.
    return QByteArray(reinterpret_cast<const char *>(bytes_.data() + address), length);
}

void MemoryImage::setSlice(int address, const QByteArray &data)
{
    // The whole array must fit; otherwise nothing is copied at all.
    if (!InRange(address, int(data.size())))
        return;
    std::copy(data.begin(), data.end(), bytes_.begin() + address);
}

QByteArray MemoryImage::toByteArray() const
{
    // Always in range, so it always holds all ImageSize bytes.
    return slice(0, ImageMap::ImageSize);
}
