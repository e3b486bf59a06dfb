#pragma once
// Call-list files ("*.note"): the compressed payload of the data-file header and the note
// block, radio addresses 0x1980-0x1FFF, byte for byte.
#include "DataFile.h"
#include "ImageMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;
struct Program;

constexpr int NotePayloadSize = DataFileHeaderSize + ImageMap::NoteBlockSize;  // 1680
// Files above this size are refused unread.
constexpr qint64 MaxNoteFileSize = 1 << 20;

inline const QString NoteFileFilter = QStringLiteral("note Files (*.note)");

// The uncompressed payload of a note block (NoteBlockSize bytes).
QByteArray BuildNotePayload(const QByteArray &noteBuffer);
// The note block of a payload; nullopt when its length or its header letters are wrong.
std::optional<QByteArray> ParseNotePayload(const QByteArray &payload);

// Writes the compressed payload of `noteBuffer` to NoteFileName. The old file is replaced only
// once the new one is complete. On failure tells the user and returns false.
bool WriteNoteFile(Program &program, const QByteArray &noteBuffer);
// Asks for a call-list file and puts its block into 0x1980-0x1FFF of the radio image (no commit
// point). True when the image was written; a cancelled or failed import changes nothing.
bool ImportNoteFile(Program &program, QWidget *parent);
