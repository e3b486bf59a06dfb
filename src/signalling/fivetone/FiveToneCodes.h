#pragma once
// The text forms of five-tone codes: the repeat-tone rule, the special calls (PTT ID, ANI,
// message) as the begin and end code boxes and the call-list grid hold them, and how a typed code
// is recognised as one of them.
#include <QString>

namespace FiveTone {

// Column 1 of a call-list row: empty for a plain code, these for the special calls; a message
// call shows MessageTexts::send.
inline const QString PttIdKind = QStringLiteral("PTT ID");
inline const QString AniKind = QStringLiteral("ANI");

// Texts 12014 "Send" and 12015 "Information：" in the language in use.
struct MessageTexts {
    QString send;
    QString information;
};

// A message call: a called ID of five of these characters and a message of up to 16 of those.
constexpr int CalledIdLength = 5;
constexpr int MessageLimit = 16;
inline const QString CalledIdCharacters = QStringLiteral("0123456789A");
inline const QString MessageCharacters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The gap between the called ID and the information text of a message cell: two ideographic
// spaces.
inline const QString MessageGap = QStringLiteral("\u3000\u3000");

// A tone equal to the tone before it becomes the repeat tone E. Scans positions 1 to `limit`
// (1-based); after a replacement the character behind the new E is not compared with it.
QString ApplyRepeatTone(const QString &text, int limit);
inline QString ApplyRepeatTone(const QString &text)
{
    return ApplyRepeatTone(text, int(text.size()));
}

// The repeat-tone rule of a begin or end code box: a message code ("E1" with "E" as eighth
// character) is scanned up to position 8 only, so its message digits stay; others in full.
QString RepeatToneOfCodeBox(const QString &text);

// The codes the composer puts into the begin or end code box.
// "E1", the called ID, "E", then each message character as two upper-case hexadecimal digits.
QString MessageCode(const QString &calledId, const QString &message);
// The called ID, the separator (empty for none) and the own ID.
QString AniCode(const QString &calledId, const QString &separator, const QString &ownId);
// "E6" and the own ID.
QString PttIdCode(const QString &ownId);

// Column 2 of a message row: the called ID, the gap, the information text and the message.
QString MessageCellText(const QString &calledId, const QString &message, const MessageTexts &texts);
// The message of such a cell: everything behind the called ID, the gap and the information text.
QString MessageOfCell(const QString &cell, const MessageTexts &texts);

// A begin or end code after the own ID changed from oldId to newId: an ANI code (10 or 11
// characters ending in the old ID) and a PTT-ID code ("E6" and the old ID) take the new ID.
QString ReplaceOwnId(const QString &code, const QString &oldId, const QString &newId);

// Columns 1 and 2 of a call-list row.
struct CallCells {
    QString kind;
    QString code;
};
// A code typed into column 2 of a row whose column 1 holds `kind`: a PTT-ID, ANI or message form
// becomes that call, a short "E1" text is dropped, and a plain code gets the repeat-tone rule.
CallCells RecogniseTypedCode(const QString &typed, const QString &kind, const QString &ownId,
                             const MessageTexts &texts);

}  // namespace FiveTone
