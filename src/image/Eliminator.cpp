#include "Eliminator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// A pass output: L (3 bytes, big-endian), B, n (3 bytes), the flag bytes, then the literals.
// L counts B, n and the flag bytes. A flag 0x01-0x7F is a group of up to seven positions
// (bit 6 first, a set bit is B, a clear bit the next literal), 0x80 + m is m + 7 literals
// followed by one B, and 0xFF is 134 literals without B.

namespace {

constexpr int MaxPasses = 255;          // the pass count is one byte
constexpr int HeaderSize = 7;           // L, B and n
constexpr int GroupWidth = 7;           // positions described by one group flag
constexpr int LongestRun = 134;         // literals described by the flag 0xFF
constexpr qsizetype AlwaysApplyCount = 1100;
constexpr qsizetype BufferRoom = 500;

// L and n are three bytes wide; the expander's limit keeps every pass inside that.
static_assert(MaxExpandedSize <= 0xFFFFFF);

// Stores `value` at `position` and advances it; a full buffer first grows so that its last
// index becomes position + 500.
void AppendByte(QByteArray &buffer, qsizetype &position, uint8_t value)
{
    if (position >= buffer.size())
        buffer.resize(position + BufferRoom + 1);
    buffer[position++] = char(value);
}

void AppendU24(QByteArray &buffer, qsizetype &position, qsizetype value)
{
    AppendByte(buffer, position, uint8_t(value >> 16));
    AppendByte(buffer, position, uint8_t(value >> 8));
    AppendByte(buffer, position, uint8_t(value));
}

// One pass in place. A pass that does not pay off, or whose input or output the expander
// would refuse, leaves the bytes alone and clears CompressContinue.
void CompressPass(QByteArray &bytes, bool &CompressContinue)
{
    const auto *in = reinterpret_cast<const uint8_t *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size > MaxExpandedSize) {
        CompressContinue = false;
        return;
    }

    std::array<qsizetype, 256> counts{};
    for (qsizetype i = 0; i < size; ++i)
        ++counts[in[i]];
    // On equal counts the higher value wins.
    uint8_t B = 0;
    qsizetype n = -1;
    for (int value = 0; value < 256; ++value) {
        if (counts[value] >= n) {
            n = counts[value];
            B = uint8_t(value);
        }
    }

    QByteArray flags(BufferRoom + 1, '\0');
    qsizetype flagCount = 0;
    AppendByte(flags, flagCount, B);
    AppendU24(flags, flagCount, n);
    QByteArray literals(BufferRoom + 1, '\0');
    qsizetype literalCount = 0;

    int g = 0;          // positions taken into the current unit
    uint8_t bitSet = 0;
    qsizetype seen = 0;
    qsizetype i = 0;
    for (; seen < n; ++i) {
        const uint8_t value = in[i];
        if (value == B) {
            ++seen;
            if (g >= GroupWidth) {
                // The unit has become a run of g literals; this B closes it.
                AppendByte(flags, flagCount, uint8_t(0x80 + (g - GroupWidth)));
                g = 0;
                continue;
            }
            bitSet |= uint8_t(1 << (6 - g));
        } else {
            AppendByte(literals, literalCount, value);
        }
        ++g;
        if (g == GroupWidth && bitSet != 0) {
            AppendByte(flags, flagCount, bitSet);
            g = 0;
            bitSet = 0;
        } else if (g == LongestRun) {
            AppendByte(flags, flagCount, 0xFF);
            g = 0;
        }
    }
    if (bitSet != 0)
        AppendByte(flags, flagCount, bitSet);
    for (; i < size; ++i)
        AppendByte(literals, literalCount, in[i]);

    const qsizetype L = flagCount;
    const qsizetype outputSize = 3 + L + literalCount;
    // An empty input takes its pass anyway: the pass count alone would be a one-byte stream,
    // shorter than any stream the expander reads back.
    const bool paysOff = outputSize < size + 2 || n >= AlwaysApplyCount || size == 0;
    if (!paysOff || outputSize > MaxExpandedSize) {
        CompressContinue = false;
        return;
    }

    QByteArray output;
    output.reserve(outputSize);
    output.append(char(L >> 16)).append(char(L >> 8)).append(char(L));
    output.append(flags.constData(), flagCount);
    output.append(literals.constData(), literalCount);
    bytes = output;
}

qsizetype ReadU24(const uint8_t *at)
{
    return (qsizetype(at[0]) << 16) | (qsizetype(at[1]) << 8) | qsizetype(at[2]);
}

// Walks one pass of `in` (size bytes) whose output has the length outputSize. With `out` it
// writes that output there, allocated once at that length; without it only checks that the pass
// holds together, storing nothing. Every read stays inside the input.
bool WalkPass(const uint8_t *in, qsizetype size, qsizetype outputSize, std::vector<uint8_t> *out)
{
    const uint8_t B = in[3];
    const qsizetype n = ReadU24(in + 4);
    const qsizetype literalStart = 3 + ReadU24(in);
    if (out)
        *out = std::vector<uint8_t>(size_t(outputSize));
    const qsizetype flagEnd = std::min(literalStart, size);
    qsizetype flagPos = HeaderSize;
    qsizetype literalPos = literalStart;
    qsizetype outPos = 0;
    qsizetype written = 0;

    // What does not fit the declared length is cut off.
    const auto put = [&](uint8_t value) {
        if (out && outPos < outputSize)
            (*out)[size_t(outPos)] = value;
        ++outPos;
    };
    const auto putLiteral = [&]() {
        if (literalPos >= size)
            return false;
        put(in[literalPos++]);
        return true;
    };

    while (written < n) {
        if (flagPos >= flagEnd)
            return false;
        const uint8_t flag = in[flagPos++];
        if (flag & 0x80) {
            const int run = (flag & 0x7F) + GroupWidth;
            for (int k = 0; k < run; ++k) {
                if (!putLiteral())
                    return false;
            }
            if (run != LongestRun) {
                put(B);
                ++written;
            }
        } else {
            for (int bit = 6; bit >= 0 && written < n; --bit) {
                if ((flag >> bit) & 1) {
                    put(B);
                    ++written;
                } else if (!putLiteral()) {
                    return false;
                }
            }
        }
    }
    if (out) {
        while (literalPos < size)
            put(in[literalPos++]);
    }
    return true;
}

// Undoes one pass of `in` (size bytes) into `out`. Broken when the pass does not hold together;
// TooLarge when it does but declares more than MaxExpandedSize, which is then checked without
// being stored.
ExpandResult ExpandPass(const uint8_t *in, qsizetype size, std::vector<uint8_t> &out)
{
    if (size < HeaderSize)
        return ExpandResult::Broken;
    const qsizetype L = ReadU24(in);
    const qsizetype n = ReadU24(in + 4);
    const qsizetype outputSize = size - (3 + L) + n;
    if (outputSize < 0)
        return ExpandResult::Broken;
    if (outputSize > MaxExpandedSize)
        return WalkPass(in, size, outputSize, nullptr) ? ExpandResult::TooLarge
                                                       : ExpandResult::Broken;
    return WalkPass(in, size, outputSize, &out) ? ExpandResult::Expanded : ExpandResult::Broken;
}

} // namespace

void CompressBytes(QByteArray &bytes)
{
    bool CompressContinue = true;
    int passes = 0;
    while (passes < MaxPasses) {
        CompressPass(bytes, CompressContinue);
        if (!CompressContinue)
            break;
        ++passes;
    }
    bytes.append(char(passes));
}

bool ExpandBytes(QByteArray &bytes)
{
    return ExpandStream(bytes) == ExpandResult::Expanded;
}

ExpandResult ExpandStream(QByteArray &bytes)
{
    if (bytes.size() < 2)
        return ExpandResult::Broken;
    const int passes = uint8_t(bytes.at(bytes.size() - 1));
    if (passes == 0) {
        bytes.chop(1);
        return ExpandResult::Expanded;
    }

    // Every pass reads a buffer of exactly its own length, so that a checker sees any overrun.
    const auto *stream = reinterpret_cast<const uint8_t *>(bytes.constData());
    std::vector<uint8_t> current(stream, stream + bytes.size() - 1);
    std::vector<uint8_t> next;
    for (int pass = 0; pass < passes; ++pass) {
        const ExpandResult result = ExpandPass(current.data(), qsizetype(current.size()), next);
        if (result != ExpandResult::Expanded)
            return result;
        current.swap(next);
    }
    bytes = QByteArray(reinterpret_cast<const char *>(current.data()), qsizetype(current.size()));
    return ExpandResult::Expanded;
}
