#pragma once
// The packing of the program's files: repeated passes that each remove the most frequent byte
// value and record its positions in a flag section; one trailing byte counts the passes.
#include <QByteArray>

// Replaces `bytes` by its compressed stream. Never fails: at most 255 passes are recorded.
void CompressBytes(QByteArray &bytes);
// Replaces a compressed stream by the payload it holds. Returns false, leaving `bytes`
// unchanged, when the stream does not hold together or would expand beyond MaxExpandedSize.
bool ExpandBytes(QByteArray &bytes);

// ExpandBytes, telling a stream that does not hold together (Broken) from one whose payload would
// exceed MaxExpandedSize (TooLarge): a payload that long is no file of the program's kinds, so the
// readers refuse it as one of a wrong length. TooLarge only when every pass up to the one that
// declares too much holds together, that one checked whole without storing its output (the passes
// inside it are read from that output, so they go unchecked). `bytes` changes only on Expanded.
enum class ExpandResult { Expanded, Broken, TooLarge };
ExpandResult ExpandStream(QByteArray &bytes);

// No pass of a stream may declare an output larger than this.
constexpr int MaxExpandedSize = 1 << 20;
