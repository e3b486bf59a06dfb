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
