#pragma once
// The payload of both file kinds (image files and call-list files): a 16-byte header, "SLQFEO"
// and ten bytes 0xFF, ahead of the data; the whole is then compressed.
#include <QByteArray>

constexpr int DataFileHeaderSize = 16;

QByteArray DataFileHeader();
// True when the payload has exactly `dataSize` bytes behind the header and starts with the six
// letters (the ten bytes after them are not checked).
bool IsDataFilePayload(const QByteArray &payload, int dataSize);
