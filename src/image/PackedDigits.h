#pragma once
// Codes that the radio keeps as packed digits, shared by every dialog that shows or stores one.
#include <QByteArray>
#include <QString>

class MemoryImage;

// A DTMF code: `codeBytes` bytes of two characters each, the first character in the high nibble,
// then one length byte holding the number of characters. Every nibble after the last character
// is 0, so an empty code is codeBytes + 1 zero bytes.
struct PackedDTMFCode {
    int address;    // first code byte; the length byte follows the code bytes
    int codeBytes;  // 12 for codes of up to 24 characters, 7 for up to 14

    constexpr int MaxLength() const { return 2 * codeBytes; }
    constexpr int LengthAddress() const { return address + codeBytes; }

    QString Read(const MemoryImage &image) const;
    // Writes all code bytes and the length byte, nothing else.
    void Write(MemoryImage &image, const QString &code) const;

    // "0"-"9", "A"-"D", "*", "#" as 0-15; any other character (lower case included) is 0.
    static int DigitValue(QChar c);
    static QChar DigitChar(int value);  // the low nibble of value
    static bool IsDigit(QChar c);

    // codeBytes + 1 bytes; a code longer than 2 * codeBytes keeps its first 2 * codeBytes.
    static QByteArray Encode(const QString &code, int codeBytes);
    // Code bytes followed by the length byte. A length above the field's capacity gives every
    // character of the field, trailing zeros included.
    static QString Decode(const QByteArray &bytes);
};

// A five-tone code: `codeBytes` bytes of two digits "0"-"9", "A"-"F" each, the first digit in the
// high nibble. An odd count ends with the repeat tone E (14) as filler, and every byte behind the
// code is 0. The digit count lies in a byte of its own that each record places itself.
struct PackedFiveToneCode {
    int address;    // first code byte
    int codeBytes;  // 12 for the begin and end codes, 20 for a call-list entry

    constexpr int MaxLength() const { return 2 * codeBytes; }

    // Every digit of the field, two upper-case hexadecimal digits per byte, in address order.
    QString Digits(const MemoryImage &image) const;
    // The first `count` digits of the field (all of them when count is larger).
    QString Read(const MemoryImage &image, int count) const;
    // Clears the field and packs the code from its first byte; a code longer than the field keeps
    // its first MaxLength() digits. Returns the number of digits stored.
    int Write(MemoryImage &image, const QString &code) const;

    // "0"-"9", "A"-"F" (either case) as 0-15; any other character is 0.
    static int DigitValue(QChar c);
    static QChar DigitChar(int value);  // the low nibble of value
    static bool IsDigit(QChar c);       // "0"-"9", "A"-"F"
};
