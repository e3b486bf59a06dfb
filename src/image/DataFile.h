#pragma once
// The payload of both file kinds, as it is before compression: a 16-byte header, "SLQFEO" and
// ten bytes 0xFF, ahead of the data. An image file ("*.qk") holds the whole radio image, a
// call-list file ("*.note") the note block, radio addresses 0x1980-0x1FFF, byte for byte.
#include "ImageMap.h"
#include "MemoryImage.h"

#include <QByteArray>

#include <optional>

constexpr int DataFileHeaderSize = 16;
constexpr int ImagePayloadSize = DataFileHeaderSize + ImageMap::ImageSize;     // 16400
constexpr int NotePayloadSize = DataFileHeaderSize + ImageMap::NoteBlockSize;  // 1680

QByteArray DataFileHeader();
// True when the payload has exactly `dataSize` bytes behind the header and starts with the six
// letters (the ten bytes after them are not checked).
bool IsDataFilePayload(const QByteArray &payload, int dataSize);

// The uncompressed payload of an image.
QByteArray BuildImagePayload(const MemoryImage &image);
// The image of a payload; nullopt when the length or the header letters are wrong.
std::optional<MemoryImage> ParseImagePayload(const QByteArray &payload);

// The uncompressed payload of a note block (NoteBlockSize bytes).
QByteArray BuildNotePayload(const QByteArray &noteBuffer);
// The note block of a payload; nullopt when its length or its header letters are wrong.
std::optional<QByteArray> ParseNotePayload(const QByteArray &payload);
