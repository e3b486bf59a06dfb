/*
 * Maps the five-tone dialog's values onto the memory image at ImageMap addresses, with
 * PackedFiveToneCode for the digit fields. Writing applies the repeat tones and E markers that
 * reading undoes. Reading recognises special calls by comparing the digits with the own ID, so a
 * write and a later read need the same own ID for PTT-ID and ANI rows to come back as such.
 */
#include "FiveToneRecords.h"

#include "FiveToneCodes.h"
#include "FiveToneStandard.h"
#include "ImageMap.h"
#include "MemoryImage.h"
#include "PackedDigits.h"

#include <algorithm>

namespace FiveTone {

namespace {

namespace F = FiveToneCallField;

constexpr int MessageDigits = 8;

PackedFiveToneCode CallCode(int entry)
{
    return {CallEntryAddress(entry) + F::Code, F::CodeBytes};
}

PackedFiveToneCode PttIdField(int record)
{
    return {record + FiveTonePttIdField::Code, FiveTonePttIdField::CodeBytes};
}

// A called ID as the radio keeps it, its repeat tones at positions 2 and 4 put back.
QString UndoCalledIdRepeats(QString id)
{
    // "1E3E5" gives "11335"; an E at any other position stays.
    if (id.size() > 1 && id.at(1) == u'E')
        id[1] = id.at(0);
    if (id.size() > 3 && id.at(3) == u'E')
        id[3] = id.at(2);
    return id;
}

// The count of message characters: half the digits behind the first eight, a half rounded to
// the even neighbour.
int MessageLength(int count)
{
    // Rounds half to even: 13 digits leave 5 behind the header and give 2, 15 leave 7 and give 4.
    // The clamp keeps the result between zero and F::MessageSize.
    const int twice = count - MessageDigits;
    int half = twice / 2;
    if (twice % 2 != 0 && half % 2 != 0)
        ++half;
    return std::clamp(half, 0, int(F::MessageSize));
}

uint8_t AnsiByte(QChar c)
{
    return c.unicode() <= 0xFF ? uint8_t(c.unicode()) : uint8_t('?');
}

}  // namespace

QString ReadOwnId(const MemoryImage &image)
{
    QString id;
    for (int j = 0; j < ImageMap::FiveToneOwnIdSize; ++j)
        id += QString::number(image.byte(ImageMap::FiveToneOwnId + j));
    return id.left(ImageMap::FiveToneOwnIdSize);
}

void WriteOwnId(MemoryImage &image, const QString &ownId)
{
    for (int j = 0; j < ImageMap::FiveToneOwnIdSize; ++j) {
        // Missing and non-digit characters are both stored as 0.
        const QChar c = j < ownId.size() ? ownId.at(j) : QChar(u'0');
        image.setByte(ImageMap::FiveToneOwnId + j, uint8_t(c.isDigit() ? c.digitValue() : 0));
    }
}

QString ReadPttIdCode(const MemoryImage &image, int record)
{
    return PttIdField(record).Read(image, image.byte(record + FiveTonePttIdField::Count));
}

void WritePttIdCode(MemoryImage &image, int record, const QString &code)
{
    // Write returns the number of digits it stored, which ReadPttIdCode later takes from the count
    // byte.
    const int n = PttIdField(record).Write(image, code);
    image.setByte(record + FiveTonePttIdField::Count, uint8_t(n));
}

int CallEntryAddress(int entry)
{
    return ImageMap::FiveToneCallEntry + ImageMap::FiveToneCallEntrySize * entry;
}

void ReadCallEntry(const MemoryImage &image, int entry, const QString &ownId,
                   const MessageTexts &texts, FiveToneCallRow &row)
{
    // Returns before the name is touched, so an empty entry keeps the row's previous name.
    if (image.mapBit(ImageMap::FiveToneEmptyMap, entry)) {
        row.kind.clear();
        row.code.clear();
        row.standard = StandardName(0);
        row.length = QStringLiteral("70");
        return;
    }
    const int base = CallEntryAddress(entry);
    row.standard = StandardName(image.byte(base + F::Standard));
    row.length = ToneLengthText(image.byte(base + F::ToneLength));

    const QString h = CallCode(entry).Digits(image);
    const int n = image.byte(base + F::Count);
    const auto digits = [&h](int from, int count) { return h.mid(from - 1, count); };  // 1-based
    // PTT-ID and ANI forms must end in the current own ID; codes with any other ID fall through to
    // the later forms.
    if (n == 7 && digits(1, 7) == PttIdCode(ownId)) {
        row.kind = PttIdKind;
        row.code.clear();
    } else if (n == 11 && digits(7, 5) == ownId) {
        row.kind = AniKind;
        // An 11-digit ANI keeps six digits in front of the own ID, with repeat tones at positions
        // 2 and 4 undone.
        row.code = UndoCalledIdRepeats(digits(1, 6));
    } else if (n == 10 && digits(6, 5) == ownId) {
        row.kind = AniKind;
        row.code = digits(1, 5);
    } else if (digits(1, 2) == QLatin1String("E1") && n > 7 && digits(8, 1) == QLatin1String("E")) {
        // A third digit E stands for a called ID starting with "1", as WriteCallEntry stores it:
        // "E1E2345E" gives "12345".
        const QString calledId = digits(3, 1) == QLatin1String("E")
            ? QStringLiteral("1") + digits(4, 4)
            : UndoCalledIdRepeats(digits(3, 5));
        QString message;
        const int length = MessageLength(n);
        for (int k = 0; k < length; ++k)
            message += QChar(image.byte(base + F::Message + k));
        row.kind = texts.send;
        row.code = MessageCellText(calledId, message, texts);
    } else {
        row.kind.clear();
        row.code = h.left(n);
    }

    QString name;
    bool hasZero = false;
    for (int k = 0; k < F::NameSize; ++k) {
        const uint8_t b = image.byte(base + F::Name + k);
        // One zero byte anywhere empties the name; otherwise all NameSize characters are kept,
        // padding included.
        hasZero = hasZero || b == 0x00;
        name += QChar(b);
    }
    row.name = hasZero ? QString() : name;
}

void WriteCallEntry(MemoryImage &image, int entry, const FiveToneCallRow &row, const QString &ownId,
                    const MessageTexts &texts)
{
    const int base = CallEntryAddress(entry);
    // StandardOf gives -1 for an unknown name, which is stored as 0, ZVEI1.
    image.setByte(base + F::Standard, uint8_t(std::max(0, StandardOf(row.standard))));
    image.setByte(base + F::ToneLength, uint8_t(ToneLengthCode(row.length)));
    // Cleared first so that a shorter code leaves no digits of the previous one.
    image.fill(base + F::Code, F::CodeBytes, 0x00);
    image.setMapBit(ImageMap::FiveToneEmptyMap, entry, row.kind.isEmpty() && row.code.isEmpty());

    const PackedFiveToneCode field = CallCode(entry);
    if (row.kind.isEmpty()) {
        image.setByte(base + F::Count, uint8_t(field.Write(image, row.code)));
    } else if (row.kind == PttIdKind) {
        field.Write(image, PttIdCode(ownId));
        image.setByte(base + F::Count, 7);
    } else if (row.kind == AniKind) {
        QString code = row.code + ownId;
        // Only the first two characters are compared: "11234" with own ID "67890" is stored as
        // "1E23467890".
        if (code.size() > 1 && code.at(1) == code.at(0))
            code[1] = u'E';
        image.setByte(base + F::Count, uint8_t(field.Write(image, code)));
    } else if (row.kind == texts.send) {
        const QString message = MessageOfCell(row.code, texts).left(F::MessageSize);
        QString calledId = row.code.left(CalledIdLength);
        // "12345" becomes the header "E1E2345E", whose eight digits fill MessageDigits / 2 bytes.
        if (calledId.startsWith(u'1'))
            calledId[0] = u'E';
        PackedFiveToneCode{base + F::Code, MessageDigits / 2}.Write(
            image, QStringLiteral("E1") + calledId + QStringLiteral("E"));
        for (int k = 0; k < message.size(); ++k)
            image.setByte(base + F::Message + k, AnsiByte(message.at(k)));
        // A three-character message gives count 14, which MessageLength turns back into 3.
        image.setByte(base + F::Count, uint8_t(MessageDigits + 2 * message.size()));
    }
    image.setSpacePaddedText(base + F::Name, F::NameSize, row.name);
}

}  // namespace FiveTone
