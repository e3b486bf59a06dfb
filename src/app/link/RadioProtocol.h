#pragma once
// The serial protocol of the radio: line settings, packets, reply lengths and the checks of a
// reply. Both transfers build and check their bytes here only.
//
// The programming cable returns every byte it carries, so each reply begins with the echo of the
// packet it answers; the radio's own answer follows:
//   "PROGRAM"           echo (7), two bytes, 06                                   10 bytes
//   02                  echo (1), 16 bytes of identification, the band code 9th  17 bytes
//   52 AH AL 10         echo (4), 57 AH AL 10 D0..D15 CS 06                       26 bytes
//   57 AH AL 10 ... 06  echo (22), 06                                             23 bytes
//   "END", "E"          no answer
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace RadioProtocol {

inline const QString LineSettings = QStringLiteral("9600,N,8,1");
constexpr int InputBufferSize = 1024;
constexpr int OutputBufferSize = 512;

constexpr uint8_t Ack = 0x06;
constexpr int BlockSize = 16;

constexpr int ProgramReplyLength = 10;
constexpr int IdentReplyLength = 17;
constexpr int ReadReplyLength = 26;
constexpr int WriteReplyLength = 23;

QByteArray ProgramCommand();
QByteArray IdentRequest();
QByteArray ReadBlockCommand(int address);
// `data` is the 16 bytes at the address; the checksum covers the address, the length and the data.
QByteArray WriteBlockCommand(int address, const QByteArray &data);
QByteArray EndCommand();
QByteArray AbortByte();

// The reply to "PROGRAM" ends in 06 after the echo.
bool IsProgramAccepted(const QByteArray &reply);
// The identification echoes its request; nullopt when it does not. The band code is not checked.
std::optional<uint8_t> IdentBandCode(const QByteArray &reply);
// The 16 data bytes of a block read reply, when it echoes the request and (with `requireAck`)
// ends in 06.
std::optional<QByteArray> BlockReadData(const QByteArray &reply, int address, bool requireAck = true);
// The radio took the block: the echo is the packet sent and the reply ends in 06.
bool IsBlockWritten(const QByteArray &reply, const QByteArray &packet);

// Whether a radio of band code `radioCode` takes an image made for `modelCode`.
bool IsBandAccepted(uint8_t radioCode, uint8_t modelCode);

}  // namespace RadioProtocol
