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
    const uint8_t mask = uint8_t(1u << bit);
    setByte(address, on ? (byte(address) | mask) : (byte(address) & ~mask));
}

void MemoryImage::setBits(int address, int shift, int width, int value)
{
    const int mask = ((1 << width) - 1) << shift;
    setByte(address, uint8_t((byte(address) & ~mask) | ((value << shift) & mask)));
}

void MemoryImage::setU16le(int address, uint16_t value)
{
    setByte(address, value & 0xFF);
    setByte(address + 1, value >> 8);
}

void MemoryImage::setU16be(int address, uint16_t value)
{
    setByte(address, value >> 8);
    setByte(address + 1, value & 0xFF);
}

qint64 MemoryImage::bcd(int address, int digits) const
{
    qint64 value = 0;
    for (int i = 0; i < digits; ++i) {
        const uint8_t b = byte(address + i / 2);
        const int nibble = (i % 2 == 0) ? (b >> 4) : (b & 0x0F);
        if (nibble > 9)
            return -1;
        value = value * 10 + nibble;
    }
    return value;
}

void MemoryImage::setBcd(int address, int digits, qint64 value)
{
    for (int i = digits - 1; i >= 0; --i) {
        const int digit = int(value % 10);
        value /= 10;
        const int at = address + i / 2;
        if (i % 2 == 0)
            setByte(at, uint8_t((byte(at) & 0x0F) | (digit << 4)));
        else
            setByte(at, uint8_t((byte(at) & 0xF0) | digit));
    }
}

void MemoryImage::setSpacePaddedText(int address, int length, const QString &text)
{
    if (text.isEmpty()) {
        fill(address, length, 0x00);
        return;
    }
    fill(address, length, 0x20);
    const int n = std::min<int>(length, text.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        setByte(address + i, c <= 0xFF ? uint8_t(c) : uint8_t('?'));
    }
}

QByteArray MemoryImage::slice(int address, int length) const
{
    if (!InRange(address, length))
        return {};
    return QByteArray(reinterpret_cast<const char *>(bytes_.data() + address), length);
}

void MemoryImage::setSlice(int address, const QByteArray &data)
{
    if (!InRange(address, int(data.size())))
        return;
    std::copy(data.begin(), data.end(), bytes_.begin() + address);
}

QByteArray MemoryImage::toByteArray() const
{
    return slice(0, ImageMap::ImageSize);
}
