#pragma once
// The two-tone records of the radio image (decode pair, settings, tones A to D, the 32 calls and
// their empty map) and the values of the two-tone dialog they load into and are saved from.
// Pure functions: the dialog moves these values between its controls and the codec.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class MemoryImage;

namespace TwoTone {

constexpr int DurationEntries = 96;    // 0.5 s to 10.0 s in steps of 0.1 s, stored + 5
constexpr int GapEntries = 201;        // 0 ms to 20000 ms in steps of 100 ms
constexpr int AutoResetEntries = 251;  // 0.0 s to 25.0 s in steps of 0.1 s
constexpr int ResponseEntries = 3;
constexpr int FormatCount = 15;
constexpr int ToneCount = 4;           // boxes A to D
constexpr int CallCount = 32;

constexpr double MinTone = 288.0;      // Hz
constexpr double MaxTone = 3116.0;

// TwoToneDecodeFormat, in list order.
enum TwoToneDecodeFormat {
    FormatAB, FormatAC, FormatAD, FormatBA, FormatBC, FormatBD, FormatCA, FormatCB, FormatCD,
    FormatDA, FormatDB, FormatDC, FormatLongA, FormatLongB, FormatLongC,
};
// The tone boxes (0 = A to 3 = D) a format takes its tones from; `second` is -1 for the Long
// formats.
struct FormatTones {
    int first;
    int second;
};
FormatTones TonesOf(int format);
// "A-B" ... "Long C", the same in both languages.
QStringList DecodeFormatTexts();

// A tone in tenths of a hertz as text with one decimal: 3217 is "321.7".
QString ToneText(uint16_t tenths);
// The number a tone text begins with, clamped to 288.0-3116.0 and shown to the nearest tenth
// (halves away from zero, as typed decimals read). What the tone boxes and tone cells keep when
// they are left.
QString ClampedToneText(const QString &text);
// f x 10 to the nearest integer, halves to even, held to 16 bits.
uint16_t TenthsOf(double hz);
// floor(4800000 / f); 0xFFFF when that does not fit.
uint16_t DecodeDivider(double hz);
// 600000 / f to the nearest whole hertz (halves to even), truncated; 0xFFFF when f rounds to
// 0 Hz or the quotient does not fit, which only a tone below 9.5 Hz read from the image can do.
uint16_t EncodeDivider(double hz);

// One row of the call grid: the first tone, the second tone and the name, as the cells show them.
struct Call {
    QString firstTone;
    QString secondTone;
    QString name;
};

// Everything the dialog shows of the records. List values are entry positions.
struct DialogValues {
    std::array<int, 3> durations{};  // Combo1(0) first, Combo1(1) second, Combo1(2) long tone
    int gapTime = 0;                 // Combo1(3)
    int autoResetTime = 0;           // Combo1(4)
    bool sideTone = false;           // Check1
    int decodeFormat = FormatAB;     // Combo1(5)
    int decodeResponse = 0;          // Combo1(6)
    std::array<QString, ToneCount> tones;  // Text1(0) to Text1(3)
    std::array<Call, CallCount> calls;     // grid rows 1 to 32
};

// Accepts any byte pattern: values outside a list show its first entry, tones A to D outside
// 288.0-3116.0 show 288.0, a decode pair that matches no format shows "A-B".
DialogValues ReadTwoTone(const MemoryImage &image);
// Writes 0x0300-0x030E, 0x0310-0x0317, the empty map bits and the call entries; 0x030F and
// byte +0x0F of each entry are left alone. Tones A to D outside 288.0-3116.0 are taken clamped.
void WriteTwoTone(MemoryImage &image, const DialogValues &values);

}  // namespace TwoTone
