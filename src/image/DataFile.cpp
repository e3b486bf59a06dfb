#include "DataFile.h"

namespace {
constexpr char HeaderLetters[] = "SLQFEO";
constexpr int HeaderLetterCount = 6;
}  // namespace

QByteArray DataFileHeader()
{
    QByteArray header(HeaderLetters, HeaderLetterCount);
    header.append(DataFileHeaderSize - HeaderLetterCount, char(0xFF));
    return header;
}

bool IsDataFilePayload(const QByteArray &payload, int dataSize)
{
    return payload.size() == DataFileHeaderSize + dataSize
        && payload.startsWith(QByteArrayView(HeaderLetters, HeaderLetterCount));
}

QByteArray BuildImagePayload(const MemoryImage &image)
{
    QByteArray payload = DataFileHeader();
    payload.append(image.toByteArray());
    return payload;
}

std::optional<MemoryImage> ParseImagePayload(const QByteArray &payload)
{
    // Only the six letters are checked, upper case; the ten bytes after them may hold anything.
    if (!IsDataFilePayload(payload, ImageMap::ImageSize))
        return std::nullopt;
    MemoryImage image;
    image.setSlice(0, payload.mid(DataFileHeaderSize));
    return image;
}

QByteArray BuildNotePayload(const QByteArray &noteBuffer)
{
    QByteArray payload = DataFileHeader();
    payload.append(noteBuffer.left(ImageMap::NoteBlockSize));
    if (payload.size() < NotePayloadSize)
        payload.append(NotePayloadSize - payload.size(), char(0x00));
    return payload;
}

std::optional<QByteArray> ParseNotePayload(const QByteArray &payload)
{
    // Only the six letters are checked, upper case; the ten bytes after them may hold anything.
    if (!IsDataFilePayload(payload, ImageMap::NoteBlockSize))
        return std::nullopt;
    return payload.mid(DataFileHeaderSize);
}
