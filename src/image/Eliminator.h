#pragma once
// The packing of the program's files: repeated passes that each remove the most frequent byte
// value and record its positions in a flag section; one trailing byte counts the passes.
#include <QByteArray>

// Replaces `bytes` by its compressed stream. Never fails: at most 255 passes are recorded.
void CompressBytes(QByteArray &bytes);
// Replaces a compressed stream by the payload it holds. Returns false, leaving `bytes`
// unchanged, when the stream does not hold together or would expand beyond MaxExpandedSize.
bool ExpandBytes(QByteArray &bytes);

// No pass of a stream may declare an output larger than this.
constexpr int MaxExpandedSize = 1 << 20;
