// The five-tone codecs without a window: packed digits, the repeat-tone rule, the special-call
// text forms, the call-list and PTT-ID records, the information-code groups and the tone tables.
#include "FiveToneCodes.h"
#include "FiveToneRecords.h"
#include "FiveToneStandard.h"
#include "ImageMap.h"
#include "ImageState.h"
#include "InfoCodeGroup.h"
#include "PackedDigits.h"
#include "StringTable.h"

#include <QtTest>

using namespace FiveTone;

namespace {

// The send word and information label for each language; message cells are built from and parsed
// by them, so a message's position in its cell depends on the language: "12345", two ideographic
// spaces and "Information：" take 5 + 2 + 12 = 19 characters in English, but "信息：" gives only 5 + 2
// + 3 = 10 in Chinese.
const MessageTexts English{QStringLiteral("Send"), QStringLiteral("Information：")};
const MessageTexts Chinese{QStringLiteral("发送"), QStringLiteral("信息：")};
// The own ID handed to every codec call below: a PTT ID entry stores "E6" followed by it, and a
// 10- or 11-digit code ending in it reads back as ANI.
const QString OwnId = QStringLiteral("12345");

// A patterned image, so that a byte written by mistake shows.
MemoryImage Patterned()
{
    // Byte a holds (a * 7 + 3) modulo 256, so address 0 holds 3, 1 holds 10 and 37 holds 6; with
    // an odd multiplier every run of 256 addresses holds 256 different values, so a stray write of
    // zero or of a neighbour's value nearly always shows.
    MemoryImage image;
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        image.setByte(a, uint8_t(a * 7 + 3));
    return image;
}

// Every byte outside [from, from + length) and outside `alsoAllowed` is as in `before`.
bool OnlyChanged(const MemoryImage &before, const MemoryImage &after, int from, int length,
                 int alsoAllowed = -1)
{
    // Compares every address; the default alsoAllowed of -1 matches none, so then only the range
    // itself may differ.
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if ((a < from || a >= from + length) && a != alsoAllowed && before.byte(a) != after.byte(a))
            return false;
    }
    return true;
}

QByteArray Bytes(const MemoryImage &image, int address, int length)
{
    return image.slice(address, length);
}

// Only kind, code and name are set; standard and length keep their defaults unless the test sets
// them, as callEntryStored does.
FiveToneCallRow Row(const QString &kind, const QString &code, const QString &name = QString())
{
    FiveToneCallRow row;
    row.kind = kind;
    row.code = code;
    row.name = name;
    return row;
}

}  // namespace

// Each slot with a _data partner runs once per row that the partner adds, fetching the columns by
// name with QFETCH.
class TstFiveToneCodec : public QObject {
    Q_OBJECT
private slots:
    void packedCode_data();
    void packedCode();
    void packedCodeReadsWholeField();
    void repeatTone_data();
    void repeatTone();
    void typedCodeRecognition_data();
    void typedCodeRecognition();
    void ownIdReplacement_data();
    void ownIdReplacement();
    void composedCodes();
    void callEntryStored_data();
    void callEntryStored();
    void callEntryRoundTrip_data();
    void callEntryRoundTrip();
    void callEntryReadForms();
    void callEntryEmptyAndNames();
    void pttIdCodeAndOwnId();
    void infoCodeGroups();
    void standardsAndLengths();
    void toneTable();
    void toneTableVariants();
};

void TstFiveToneCodec::packedCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("bytes");  // the whole 12-byte field
    // Two digits to a byte, the first in the high nibble; an odd count pads the last nibble with
    // E, so "0A1" gives 0A 1E, and 23 digits end in 6E while 24 digits fill all 12 bytes with no
    // pad.
    QTest::newRow("0 A 1") << "0A1" << QByteArray::fromHex("0A1E00000000000000000000");
    QTest::newRow("empty") << "" << QByteArray(12, '\0');
    QTest::newRow("24 digits") << "0123456789ABCDEF01234567"
                               << QByteArray::fromHex("0123456789ABCDEF01234567");
    QTest::newRow("23 digits") << "0123456789ABCDEF0123456"
                               << QByteArray::fromHex("0123456789ABCDEF0123456E");
    QTest::newRow("lower case") << "ab" << QByteArray::fromHex("AB0000000000000000000000");
}

void TstFiveToneCodec::packedCode()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, bytes);
    MemoryImage image = Patterned();
    const MemoryImage before = image;
    // A 12-byte field starting at 0x0364, so it holds at most 24 digits.
    const PackedFiveToneCode field{0x0364, 12};
    // Write returns how many digits it stored, here the whole code since none of these rows
    // exceeds 24.
    QCOMPARE(field.Write(image, code), int(code.size()));
    QCOMPARE(Bytes(image, 0x0364, 12), bytes);
    QVERIFY(OnlyChanged(before, image, 0x0364, 12));
    // Reading back needs the digit count; lower-case input comes back upper case, as in "ab".
    QCOMPARE(field.Read(image, int(code.size())), code.toUpper());
}

void TstFiveToneCodec::packedCodeReadsWholeField()
{
    MemoryImage image;
    const PackedFiveToneCode field{0x0364, 12};
    image.setByte(0x0364, 0x0A);
    image.setByte(0x0365, 0x5E);
    QCOMPARE(field.Read(image, 4), QStringLiteral("0A5E"));
    // The count is capped at the field's 24 digits; the bytes after 0x0365 are still zero, hence
    // "0A5E00".
    QCOMPARE(field.Read(image, 30).size(), 24);  // a count above the capacity gives every digit
    QCOMPARE(field.Read(image, 30).left(6), QStringLiteral("0A5E00"));
    // A code longer than the field keeps what fits.
    QCOMPARE(field.Write(image, QString(30, u'7')), 24);
    // 0x0370 is 0x0364 + 12, the first byte past the field, so the 30-digit write spilled nothing.
    QCOMPARE(image.byte(0x0370), uint8_t(0));
}

void TstFiveToneCodec::repeatTone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");  // -1: the text's length
    QTest::addColumn<QString>("result");
    // A digit equal to the character before it in the result becomes E: in "111" the third 1
    // follows the E and so stays, giving 1E1; "1E11" becomes 1E1E because its last 1 follows a 1.
    QTest::newRow("11") << "11" << -1 << "1E";
    QTest::newRow("111") << "111" << -1 << "1E1";
    QTest::newRow("1111") << "1111" << -1 << "1E1E";
    QTest::newRow("11223") << "11223" << -1 << "1E2E3";
    QTest::newRow("12213") << "12213" << -1 << "12E13";
    QTest::newRow("1E11") << "1E11" << -1 << "1E1E";
    QTest::newRow("1EE1") << "1EE1" << -1 << "1EE1";
    QTest::newRow("AA") << "AA" << -1 << "AE";
    QTest::newRow("empty") << "" << -1 << "";
    // With limit 8 only the first eight characters are converted: the second 1 of "E11..." becomes
    // E, while the "4142" or "5555" beyond stays as typed.
    QTest::newRow("message, limit 8") << "E112345E4142" << 8 << "E1E2345E4142";
    QTest::newRow("message digits stay") << "E112345E5555" << 8 << "E1E2345E5555";
}

void TstFiveToneCodec::repeatTone()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, result);
    // A negative limit calls the one-argument overload, which converts the whole text.
    QCOMPARE(limit < 0 ? ApplyRepeatTone(text) : ApplyRepeatTone(text, limit), result);
    // Checked only on the limit-8 rows, both message codes starting "E1", where the code-box
    // variant gives the same result.
    if (limit == 8)
        QCOMPARE(RepeatToneOfCodeBox(text), result);  // the code boxes pick the limit themselves
}

void TstFiveToneCodec::typedCodeRecognition_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    // A recognised message shows the called ID, two ideographic spaces and the label, with nothing
    // after the label even when message digits were typed.
    const QString message = QStringLiteral("12345\u3000\u3000Information：");
    // "E6" plus the own ID is a PTT ID with an empty code; an ANI keeps only what precedes the own
    // ID, so "12345D12345" shows "12345D"; a code ending in another ID is plain, and the
    // repeat-tone rule turns "1234554321" into "12345E4321".
    QTest::newRow("PTT ID") << "E612345" << "PTT ID" << "";
    QTest::newRow("short E1") << "E1234" << "" << "";
    QTest::newRow("ANI with separator") << "12345D12345" << "ANI" << "12345D";
    QTest::newRow("ANI") << "1234512345" << "ANI" << "12345";
    QTest::newRow("plain") << "11223" << "" << "1E2E3";
    QTest::newRow("message") << "E112345E4142" << "Send" << message;
    // Here the eighth character is a 5 after a 5, which the rule would turn into E, and the code
    // still reads as a message; in the next row the eighth is A and the code stays plain.
    QTest::newRow("message, repeat unconverted") << "E1123455555" << "Send" << message;
    QTest::newRow("E1, eighth neither") << "E112345A41" << "" << "E1E2345A41";
    QTest::newRow("ANI of another ID") << "1234554321" << "" << "12345E4321";
    QTest::newRow("empty") << "" << "" << "";
}

void TstFiveToneCodec::typedCodeRecognition()
{
    QFETCH(QString, typed);
    QFETCH(QString, kind);
    QFETCH(QString, code);
    const CallCells cells = RecogniseTypedCode(typed, QString(), OwnId, English);
    QCOMPARE(cells.kind, kind);
    QCOMPARE(cells.code, code);
}

void TstFiveToneCodec::ownIdReplacement_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("result");
    // Only the PTT ID form (E6 plus five digits) and the 10- or 11-digit ANI forms ending in the
    // old ID swap it; "E61234" is one digit short and "1212345" matches neither form, so both
    // stay.
    QTest::newRow("PTT ID") << "E612345" << "E654321";
    QTest::newRow("ANI with separator") << "67890A12345" << "67890A54321";
    QTest::newRow("ANI") << "6789012345" << "6789054321";
    QTest::newRow("short PTT ID") << "E61234" << "E61234";
    QTest::newRow("other") << "1212345" << "1212345";
}

void TstFiveToneCodec::ownIdReplacement()
{
    QFETCH(QString, code);
    QFETCH(QString, result);
    QCOMPARE(ReplaceOwnId(code, QStringLiteral("12345"), QStringLiteral("54321")), result);
}

void TstFiveToneCodec::composedCodes()
{
    // E1, the called ID and E, then two hex digits for each message character's code: "HI" adds 48
    // 49 and "09AZ" adds 30 39 41 5A; an empty message still ends with E.
    QCOMPARE(MessageCode(QStringLiteral("12345"), QStringLiteral("HI")), QStringLiteral("E112345E4849"));
    QCOMPARE(MessageCode(QStringLiteral("12345"), QString()), QStringLiteral("E112345E"));
    QCOMPARE(MessageCode(QStringLiteral("12345"), QStringLiteral("09AZ")),
             QStringLiteral("E112345E3039415A"));
    QCOMPARE(AniCode(QStringLiteral("12345"), QStringLiteral("D"), QStringLiteral("54321")),
             QStringLiteral("12345D54321"));
    // Without a separator the fifth and sixth digits are both 5, so the rule makes the sixth E.
    QCOMPARE(ApplyRepeatTone(AniCode(QStringLiteral("12345"), QString(), QStringLiteral("54321"))),
             QStringLiteral("12345E4321"));
    QCOMPARE(RepeatToneOfCodeBox(PttIdCode(QStringLiteral("11234"))), QStringLiteral("E61E234"));
    // Within the first eight characters the second 1 repeats, giving E1E2345E.
    QCOMPARE(RepeatToneOfCodeBox(MessageCode(QStringLiteral("12345"), QString())),
             QStringLiteral("E1E2345E"));
    const QString cell = MessageCellText(QStringLiteral("12345"), QStringLiteral("AB"), English);
    QCOMPARE(MessageOfCell(cell, English), QStringLiteral("AB"));
    // Index 19 is the 19-character English prefix worked out at the MessageTexts above.
    QCOMPARE(cell.indexOf(u'A'), 19);  // the message starts at character 20 in English ...
    QCOMPARE(MessageCellText(QStringLiteral("12345"), QStringLiteral("AB"), Chinese).indexOf(u'A'),
             10);  // ... and at character 11 in Chinese
}

void TstFiveToneCodec::callEntryStored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("codeField");  // +0x04 onward, the rest of the 20 bytes 0
    // With own ID 12345, "11234" becomes the 10 digits "1123412345", stored after the repeat-tone
    // rule as 1E 23 41 23 45; with the separator 11 digits are stored and padded with E.
    QTest::newRow("ANI") << "ANI" << "11234" << 10 << QByteArray::fromHex("1E23412345");
    QTest::newRow("ANI with separator") << "ANI" << "11234D" << 11 << QByteArray::fromHex("1E234D12345E");
    // The count is the stored digit count: 8 for E1, the called ID and E, plus two for each
    // message character, so "AB" gives 12.
    QTest::newRow("message AB") << "Send" << "12345\u3000\u3000Information：AB" << 12
                                << QByteArray::fromHex("E1E2345E4142");
    QTest::newRow("message, called ID 2") << "Send" << "23456\u3000\u3000Information：" << 8
                                          << QByteArray::fromHex("E123456E");
    // An empty code cell on a PTT ID row stores E6 and the own ID: 7 digits, padded to E612345E.
    QTest::newRow("PTT ID") << "PTT ID" << "" << 7 << QByteArray::fromHex("E612345E");
    // Plain codes are stored without the repeat-tone rule (39 sevens stay sevens) and are cut to
    // the 40 digits that the 20 bytes hold.
    QTest::newRow("plain 39") << "" << QString(39, u'7') << 39
                              << QByteArray::fromHex(QByteArray(38, '7') + "7E");
    QTest::newRow("plain 3") << "" << "0A1" << 3 << QByteArray::fromHex("0A1E");
    QTest::newRow("plain beyond 40 is cut") << "" << QString(45, u'1') << 40
                                            << QByteArray::fromHex(QByteArray(40, '1'));
}

void TstFiveToneCodec::callEntryStored()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(int, count);
    QFETCH(QByteArray, codeField);
    MemoryImage image = Patterned();
    const MemoryImage before = image;
    const int entry = 42;
    const int base = CallEntryAddress(entry);
    FiveToneCallRow row = Row(kind, code, QStringLiteral("AB"));
    // CCITT is the 14th standard, code 13, and "100" is tone-length code 10; the bytes at +0x01
    // and +0x03 below check both.
    row.standard = QStringLiteral("CCITT");
    row.length = QStringLiteral("100");
    WriteCallEntry(image, entry, row, OwnId, English);

    QCOMPARE(int(image.byte(base + 0x02)), count);
    // Whatever the code does not use of the 20-byte field is zero.
    QCOMPARE(Bytes(image, base + 0x04, 20), codeField + QByteArray(20 - codeField.size(), '\0'));
    QCOMPARE(int(image.byte(base + 0x01)), 13);
    QCOMPARE(int(image.byte(base + 0x03)), 10);
    // Names occupy seven bytes at +0x18, padded with blanks.
    QCOMPARE(Bytes(image, base + 0x18, 7), QByteArray("AB     "));
    // The entry's first and last bytes are not written, so they keep the pattern.
    QCOMPARE(image.byte(base), before.byte(base));
    QCOMPARE(image.byte(base + 0x1F), before.byte(base + 0x1F));
    // The empty map keeps one bit per entry: entry 42 is bit 2 of map byte 5.
    const int mapByte = ImageMap::FiveToneEmptyMap + entry / 8;
    QVERIFY(!image.mapBit(ImageMap::FiveToneEmptyMap, entry));
    // Setting the entry's bit on both sides shows every other bit of that byte is unchanged.
    QCOMPARE(image.byte(mapByte) | (1 << (entry % 8)), before.byte(mapByte) | (1 << (entry % 8)));
    QVERIFY(OnlyChanged(before, image, base, 32, mapByte));
}

void TstFiveToneCodec::callEntryRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shownKind");
    QTest::addColumn<QString>("shownCode");
    const QString messageAb = QStringLiteral("12345\u3000\u3000Information：AB");
    // A 10-digit ANI reads back with the repeat tone in it, while the 11-digit forms show the code
    // as typed.
    QTest::newRow("ANI 10") << "ANI" << "11234" << "ANI" << "1E234";
    QTest::newRow("ANI 11") << "ANI" << "11234D" << "ANI" << "11234D";
    QTest::newRow("ANI 11, two repeats") << "ANI" << "11334D" << "ANI" << "11334D";
    QTest::newRow("message") << "Send" << messageAb << "Send" << messageAb;
    QTest::newRow("message, called ID 1") << "Send" << "11345\u3000\u3000Information：Z9"
                                          << "Send" << "11345\u3000\u3000Information：Z9";
    QTest::newRow("message 16") << "Send" << "12345\u3000\u3000Information：ABCDEFGHIJKLMNOP"
                                << "Send" << "12345\u3000\u3000Information：ABCDEFGHIJKLMNOP";
    QTest::newRow("PTT ID") << "PTT ID" << "" << "PTT ID" << "";
    QTest::newRow("plain") << "" << "1E2E3" << "" << "1E2E3";
    // Any code of the E1, five digits and E shape reads back as a message, whatever kind it was
    // written with.
    QTest::newRow("plain E1...E reads as message") << "" << "E123456E" << "Send"
                                                   << "23456\u3000\u3000Information：";
    QTest::newRow("E6 and another ID") << "" << "E654321" << "" << "E654321";
}

void TstFiveToneCodec::callEntryRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, shownKind);
    QFETCH(QString, shownCode);
    MemoryImage image;
    // A fresh image and a zero-argument Row, so only kind and code vary between rows.
    WriteCallEntry(image, 7, Row(kind, code), OwnId, English);
    FiveToneCallRow row;
    ReadCallEntry(image, 7, OwnId, English, row);
    QCOMPARE(row.kind, shownKind);
    QCOMPARE(row.code, shownCode);
}

void TstFiveToneCodec::callEntryReadForms()
{
    // The default image: entry 0 a plain code, the others empty.
    ImageState state;
    LoadDefaultImage(state);
    FiveToneCallRow row;
    ReadCallEntry(state.RadioImage, 0, OwnId, English, row);
    QCOMPARE(row.kind, QString());
    QCOMPARE(row.code, QStringLiteral("12345"));
    QCOMPARE(row.standard, QStringLiteral("ZVEI1"));
    QCOMPARE(row.length, QStringLiteral("70"));

    // Out-of-range standard and tone length.
    MemoryImage image;
    const int base = CallEntryAddress(3);
    // Standard code 14 is past the last one (13) and tone-length code 11 past the last (10); both
    // fall back, to ZVEI1 and to "30".
    image.setByte(base + 0x01, 14);
    image.setByte(base + 0x03, 11);
    ReadCallEntry(image, 3, OwnId, English, row);
    QCOMPARE(row.standard, QStringLiteral("ZVEI1"));
    QCOMPARE(row.length, QStringLiteral("30"));
    image.setByte(base + 0x03, 10);
    ReadCallEntry(image, 3, OwnId, English, row);
    QCOMPARE(row.length, QStringLiteral("100"));

    // A message is read in the language in use; its length rounds half to even.
    WriteCallEntry(image, 3, Row(QStringLiteral("Send"), MessageCellText("12345", "ABC", English)),
                   OwnId, English);
    ReadCallEntry(image, 3, OwnId, Chinese, row);
    QCOMPARE(row.kind, Chinese.send);
    QCOMPARE(row.code, MessageCellText("12345", "ABC", Chinese));
    // A count of 11 leaves 3 message digits, 1.5 characters; half to even gives 2, and 2.5 from a
    // count of 13 also gives 2.
    image.setByte(base + 0x02, 8 + 3);  // 1.5 characters: two
    ReadCallEntry(image, 3, OwnId, English, row);
    QCOMPARE(MessageOfCell(row.code, English), QStringLiteral("AB"));
    image.setByte(base + 0x02, 8 + 5);  // 2.5 characters: two
    ReadCallEntry(image, 3, OwnId, English, row);
    QCOMPARE(MessageOfCell(row.code, English), QStringLiteral("AB"));
    // A count of 255 is capped at the 16 characters the message bytes hold.
    image.setByte(base + 0x02, 255);  // never more than the 16 message bytes
    ReadCallEntry(image, 3, OwnId, English, row);
    QCOMPARE(MessageOfCell(row.code, English).size(), 16);
    // A plain count above 40 shows the 40 digits of the field.
    image.setByte(base + 0x04, 0x12);
    image.setByte(base + 0x02, 200);
    ReadCallEntry(image, 3, OwnId, English, row);
    QCOMPARE(row.code.size(), 40);
}

void TstFiveToneCodec::callEntryEmptyAndNames()
{
    MemoryImage image;
    // Empty columns 1 and 2 with a name: stored, and the entry marked empty.
    WriteCallEntry(image, 9, Row(QString(), QString(), QStringLiteral("AB")), OwnId, English);
    QVERIFY(image.mapBit(ImageMap::FiveToneEmptyMap, 9));
    QCOMPARE(Bytes(image, CallEntryAddress(9) + 0x18, 7), QByteArray("AB     "));
    // The row is pre-filled so the read shows what it resets: kind, code, standard (to ZVEI1) and
    // length (to 70), but not the name.
    FiveToneCallRow row = Row(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("kept"));
    row.standard = QStringLiteral("EEA");
    ReadCallEntry(image, 9, OwnId, English, row);
    QCOMPARE(row.kind, QString());
    QCOMPARE(row.code, QString());
    QCOMPARE(row.standard, QStringLiteral("ZVEI1"));
    QCOMPARE(row.length, QStringLiteral("70"));
    QCOMPARE(row.name, QStringLiteral("kept"));  // an empty entry reads no name

    // Names keep their blanks; one 0x00 among the seven bytes empties them.
    WriteCallEntry(image, 9, Row(QString(), QStringLiteral("1"), QStringLiteral("AB")), OwnId, English);
    ReadCallEntry(image, 9, OwnId, English, row);
    QCOMPARE(row.name, QStringLiteral("AB     "));
    // Byte +0x1B is the fourth of the seven name bytes.
    image.setByte(CallEntryAddress(9) + 0x1B, 0x00);
    ReadCallEntry(image, 9, OwnId, English, row);
    QCOMPARE(row.name, QString());
    // A row with no name clears all seven name bytes to zero rather than padding them with blanks.
    WriteCallEntry(image, 9, Row(QString(), QStringLiteral("1")), OwnId, English);
    QCOMPARE(Bytes(image, CallEntryAddress(9) + 0x18, 7), QByteArray(7, '\0'));
    // The empty map's bits beyond entry 99 stay.
    image.setByte(0x039C, 0xF0);
    WriteCallEntry(image, 99, Row(QString(), QStringLiteral("1")), OwnId, English);
    QCOMPARE(image.byte(0x039C), uint8_t(0xF0));
}

void TstFiveToneCodec::pttIdCodeAndOwnId()
{
    MemoryImage image = Patterned();
    const MemoryImage before = image;
    // The record's count goes to 0x0362 and its packed digits to 0x0364; 0x0363 is not written, so
    // it keeps the pattern.
    WritePttIdCode(image, ImageMap::FiveToneBotRecord, QStringLiteral("0A1"));
    QCOMPARE(image.byte(0x0362), uint8_t(3));
    QCOMPARE(Bytes(image, 0x0364, 12), QByteArray::fromHex("0A1E00000000000000000000"));
    QVERIFY(OnlyChanged(before, image, 0x0364, 12, 0x0362));
    QCOMPARE(ReadPttIdCode(image, ImageMap::FiveToneBotRecord), QStringLiteral("0A1"));
    // A stored count of 30 is capped at the 24 digits of the field at 0x0374.
    image.setByte(0x0372, 30);
    QCOMPARE(ReadPttIdCode(image, ImageMap::FiveToneEotRecord).size(), 24);
    WritePttIdCode(image, ImageMap::FiveToneEotRecord, QString());
    QCOMPARE(image.byte(0x0372), uint8_t(0));
    QCOMPARE(Bytes(image, 0x0374, 12), QByteArray(12, '\0'));

    // One digit per byte, in the order typed.
    WriteOwnId(image, QStringLiteral("54321"));
    QCOMPARE(Bytes(image, 0x0325, 5), QByteArray::fromHex("0504030201"));
    QCOMPARE(ReadOwnId(image), QStringLiteral("54321"));
    // A byte of 12 reads as the two characters "12", and "124321" is then cut to its first five.
    image.setByte(0x0325, 12);  // not a digit: the text is cut to five characters
    QCOMPARE(ReadOwnId(image), QStringLiteral("12432"));
}

void TstFiveToneCodec::infoCodeGroups()
{
    MemoryImage image = Patterned();
    const MemoryImage before = image;
    // One digit per byte here, unlike the packed fields: the count at 0x0502, then up to 12 digit
    // bytes from 0x0503.
    InfoCodeGroup::WriteId(image, 0, QStringLiteral("1A2"));
    QCOMPARE(image.byte(0x0502), uint8_t(3));
    QCOMPARE(Bytes(image, 0x0503, 12), QByteArray::fromHex("010A02000000000000000000"));
    QVERIFY(OnlyChanged(before, image, 0x0502, 13));
    QCOMPARE(InfoCodeGroup::ReadId(image, 0), QStringLiteral("1A2"));
    InfoCodeGroup::WriteId(image, 7, QStringLiteral("0123456789ABCDEF"));  // at most 12 digits
    // Group 7's count sits 7 × 32 = 0xE0 past group 0's; the 16 digits are cut to 12, so 0x05EF,
    // just past the digits, keeps its pattern.
    QCOMPARE(image.byte(0x05E2), uint8_t(12));
    QCOMPARE(image.byte(0x05EF), before.byte(0x05EF));
    image.setByte(0x05E3, 0x1F);  // a byte above 15 reads as two characters
    // "1F" and the next eleven stored digits make 13 characters, cut back to 12.
    QCOMPARE(InfoCodeGroup::ReadId(image, 7), QStringLiteral("1F123456789A"));

    InfoCodeGroup::WriteName(image, 2, QStringLiteral("AB CD"));
    QCOMPARE(Bytes(image, 0x0550, 7), QByteArray("AB CD  "));
    // Written names are padded with blanks, but reading drops every blank, the one inside the name
    // too.
    QCOMPARE(InfoCodeGroup::ReadName(image, 2), QStringLiteral("ABCD"));
    InfoCodeGroup::WriteName(image, 2, QString());
    QCOMPARE(Bytes(image, 0x0550, 7), QByteArray(7, '\0'));
    // A single zero byte among the seven makes the whole name read as empty.
    image.setSlice(0x0550, QByteArray("AB\0\0\0\0\0", 7));
    QCOMPARE(InfoCodeGroup::ReadName(image, 2), QString());
    QCOMPARE(image.byte(0x0557), before.byte(0x0557));
}

void TstFiveToneCodec::standardsAndLengths()
{
    // Fourteen standards with codes 0 to 13; 14 and 255 fall back to ZVEI1, and EURO SIGNAL is
    // code 10.
    QCOMPARE(StandardNames(), QStringList({"ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DVEI1", "PDVEI1", "CCIR1",
                                           "CCIR2", "PCCIR", "EEA", "EURO SIGNAL", "NATEL", "MODAL",
                                           "CCITT"}));
    QCOMPARE(StandardName(14), QStringLiteral("ZVEI1"));
    QCOMPARE(StandardName(255), QStringLiteral("ZVEI1"));
    QCOMPARE(StandardOf(QStringLiteral("EURO SIGNAL")), 10);
    // Tone-length codes 3 to 10 stand for 30 to 100 ms in steps of ten; a code outside that range,
    // such as 2 or 11, reads as "30".
    QCOMPARE(ToneLengthTexts(), QStringList({"30", "40", "50", "60", "70", "80", "90", "100"}));
    QCOMPARE(ToneLengthText(10), QStringLiteral("100"));
    QCOMPARE(ToneLengthText(11), QStringLiteral("30"));
    QCOMPARE(ToneLengthText(2), QStringLiteral("30"));
    QCOMPARE(ToneLengthCode(QStringLiteral("30")), 3);
    QCOMPARE(ToneLengthCode(QStringLiteral("100")), 10);
}

void TstFiveToneCodec::toneTable()
{
    // Twenty-three lines: a blank, the standard name, a blank, the header, sixteen tone lines with
    // the frequency right-aligned in four characters ("B  810"), the length, the group tone and
    // the repeat tone.
    const QStringList zvei1{"", "ZVEI1", "", "TONE FREQ(Hz)", "0 2400", "1 1060", "2 1160", "3 1270",
                            "4 1400", "5 1530", "6 1670", "7 1830", "8 2000", "9 2200", "A 2800",
                            "B  810", "C  970", "D  885", "E 2600", "F  680", "LENGTH(ms) 70",
                            "GROUP TONE A", "REPEAT TONE E"};
    QCOMPARE(ToneTableLines(0, Language::English), zvei1);
    // An unknown standard code such as 99 gives ZVEI1's table.
    QCOMPARE(ToneTableLines(99, Language::English), zvei1);

    // The Chinese table differs only in the header, the length label and the group and repeat tone
    // lines.
    QStringList chinese = zvei1;
    chinese[3] = QStringLiteral("音频(Hz)");
    chinese[20] = QStringLiteral("音长(ms) 70");
    chinese[21] = QStringLiteral("组音A");
    chinese[22] = QStringLiteral("重复音E");
    QCOMPARE(ToneTableLines(0, Language::Chinese), chinese);
}

void TstFiveToneCodec::toneTableVariants()
{
    const auto lines = [](int standard) { return ToneTableLines(standard, Language::English); };
    // Line index: 4 + digit for "0"-"9", 14 + letter for "A"-"F", 20 the length.
    QCOMPARE(lines(2).at(5), QStringLiteral("1  970"));
    QCOMPARE(lines(2).mid(15, 3), QStringList({"B", "C", "D"}));
    QCOMPARE(lines(2).at(19), QStringLiteral("F"));
    // A tone can show two frequencies separated by a slash, and some standards give decimals, as
    // in "0 979.8" for standard 10.
    QCOMPARE(lines(4).at(14), QStringLiteral("A 825/885"));
    QCOMPARE(lines(5).at(14), QStringLiteral("A 825"));
    QCOMPARE(lines(5).at(15), QStringLiteral("B  886"));
    QCOMPARE(lines(10).mid(14, 6), QStringList({"A", "B", "C", "D", "E 1062.9", "F"}));
    QCOMPARE(lines(10).at(4), QStringLiteral("0 979.8"));
    QCOMPARE(lines(11).at(5), QStringLiteral("1  631"));
    QCOMPARE(lines(12).mid(14, 6), QStringList({"A", "B", "C", "D", "E 487.5", "F"}));
    QCOMPARE(lines(12).at(13), QStringLiteral("9 1987.5"));
    QCOMPARE(lines(13).at(19), QStringLiteral("F 0.0"));
    QCOMPARE(lines(13).at(4), QStringLiteral("0 400.0"));
    // The length line follows the standard: 100 ms for 6, 8 and 10 (CCIR1, PCCIR, EURO SIGNAL), 40
    // ms for 9 and 12 (EEA, MODAL), and 70 ms for the rest.
    for (int s = 0; s < FiveToneStandardCount; ++s) {
        QCOMPARE(lines(s).size(), 23);
        QCOMPARE(lines(s).at(1), StandardName(s));
        const bool long100 = s == 6 || s == 8 || s == 10;
        const bool short40 = s == 9 || s == 12;
        QCOMPARE(lines(s).at(20), QStringLiteral("LENGTH(ms) ") + (long100 ? "100" : short40 ? "40" : "70"));
    }
}

// Runs the slots without a GUI application, since no codec call here needs a window.
QTEST_GUILESS_MAIN(TstFiveToneCodec)
#include "tst_fivetone_codec.moc"
