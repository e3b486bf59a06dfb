/*
 * Builds the packets listed in the header's table and checks replies against it. Read and write
 * packets share a four-byte head: the code, the address high and low bytes, and the block length.
 * A reply is accepted only if it is long enough and starts with the echo of its own request. Where
 * required, it must also have 06 at the last position of its fixed length.
 */
#include "RadioProtocol.h"

namespace RadioProtocol {

namespace {

constexpr char ReadCode = 0x52;   // 'R'
constexpr char WriteCode = 0x57;  // 'W'
constexpr char IdentCode = 0x02;

QByteArray AddressedHead(char code, int address)
{
    QByteArray head;
    head.append(code);
    // Big-endian: address 0x0040 becomes the bytes 00 40.
    head.append(char((address >> 8) & 0xFF));
    head.append(char(address & 0xFF));
    head.append(char(BlockSize));
    return head;
}

bool EndsInAck(const QByteArray &reply, int length)
{
    // Only the byte at position length - 1 is tested; any bytes after it are ignored.
    return reply.size() >= length && uint8_t(reply.at(length - 1)) == Ack;
}

}  // namespace

QByteArray ProgramCommand()
{
    return QByteArrayLiteral("PROGRAM");
}

QByteArray IdentRequest()
{
    return QByteArray(1, IdentCode);
}

QByteArray ReadBlockCommand(int address)
{
    return AddressedHead(ReadCode, address);
}

QByteArray WriteBlockCommand(int address, const QByteArray &data)
{
    QByteArray packet = AddressedHead(WriteCode, address);
    packet.append(data.left(BlockSize));
    // Short data is padded with zero bytes to 16, and longer data was already cut to 16, so the
    // packet is always 4 + 16 bytes before the checksum.
    packet.append(QByteArray(BlockSize - qMin(int(data.size()), BlockSize), '\0'));
    uint8_t sum = 0;
    // Starts at index 1, so the code byte is skipped, and the sum wraps modulo 256. For example,
    // address 0x0010 with all-zero data sums 00 + 10 + 10 = 0x20.
    for (int i = 1; i < packet.size(); ++i)
        sum = uint8_t(sum + uint8_t(packet.at(i)));
    packet.append(char(sum));
    packet.append(char(Ack));
    return packet;
}

QByteArray EndCommand()
{
    return QByteArrayLiteral("END");
}

QByteArray AbortByte()
{
    return QByteArrayLiteral("E");
}

bool IsProgramAccepted(const QByteArray &reply)
{
    return reply.startsWith(ProgramCommand()) && EndsInAck(reply, ProgramReplyLength);
}

std::optional<uint8_t> IdentBandCode(const QByteArray &reply)
{
    // A reply that does not start with the echo is the tail of an earlier one.
    if (reply.size() < IdentReplyLength || !reply.startsWith(IdentRequest()))
        return std::nullopt;
    // Index 9 is the ninth identification byte, after the one echo byte.
    return uint8_t(reply.at(9));
}

std::optional<QByteArray> BlockReadData(const QByteArray &reply, int address, bool requireAck)
{
    // Without the echo of this very request the bytes belong to another block.
    if (reply.size() < ReadReplyLength || !reply.startsWith(ReadBlockCommand(address)))
        return std::nullopt;
    if (requireAck && !EndsInAck(reply, ReadReplyLength))
        return std::nullopt;
    // The data begins after the four-byte echo and the four-byte head of the answer; the checksum
    // byte is not verified.
    return reply.mid(8, BlockSize);
}

bool IsBlockWritten(const QByteArray &reply, const QByteArray &packet)
{
    return reply.size() >= WriteReplyLength && reply.startsWith(packet)
        && EndsInAck(reply, WriteReplyLength);
}

bool IsBandAccepted(uint8_t radioCode, uint8_t modelCode)
{
    // Codes that share one band take each other's images.
    const auto vhf = [](uint8_t c) { return c == 0x03 || c == 0x07; };
    // Codes 0x03 and 0x07 accept each other, as do 0x20 and 0x23 to 0x27. For example, radio 0x25
    // takes model 0x20, but radio 0x21 does not.
    const auto band300 = [](uint8_t c) { return c == 0x20 || (c >= 0x23 && c <= 0x27); };
    if (vhf(radioCode))
        return vhf(modelCode);
    if (band300(radioCode))
        return band300(modelCode);
    // Any other code accepts only an image of its own code.
    return radioCode == modelCode;
}

}  // namespace RadioProtocol
